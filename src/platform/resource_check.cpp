/*
 * Pairs file paths with check functions in one list, then runs the whole list, so a single run
 * reports all failures instead of stopping at the first. A check receives a file's bytes and
 * returns an empty string for success, or else the rest of a sentence that CheckResources begins
 * with the path. The JSON checks ask JsonError first, because the template parsers answer failure
 * with an empty optional that carries neither cause nor position.
 */
#include "platform/resource_check.h"

#include "platform/device_context.h"
#include "platform/dialog_template.h"
#include "platform/menu_resource.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSize>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Why the JSON text does not parse; empty when it does.
QString JsonError(const QByteArray &text)
{
    // The parsed document is dropped; only the error record matters here. Empty text counts as an
    // error too, so an empty JSON file is reported rather than passed on to the template parsers.
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::NoError)
        return {};
    return QStringLiteral("does not parse: %1 at offset %2")
        .arg(error.errorString())
        .arg(error.offset);
}

// Each check says why the resource fails, nothing when it loads.
QString MenuProblem(const QByteArray &text)
{
    if (const QString error = JsonError(text); !error.isEmpty())
        return error;
    const std::optional<MenuTemplate> menu = ParseMenuTemplate(text);
    if (!menu)
        return QStringLiteral("is not a menu: each popup needs a text and items, each item an id "
                              "and a text or to be a separator");
    if (menu->Popups.empty())
        return QStringLiteral("is a menu without popups");
    return {};
}

// Beyond what parsing asks for, a dialog needs a size and controls with sizes, which parsing
// leaves at 0 and none when their fields are missing.
QString DialogProblem(const QByteArray &text)
{
    if (const QString error = JsonError(text); !error.isEmpty())
        return error;
    const std::optional<DialogTemplate> t = ParseDialogTemplate(text);
    if (!t)
        return QStringLiteral("is not a dialog template: each control needs an id and a kind");
    if (t->Units.width() <= 0 || t->Units.height() <= 0)
        return QStringLiteral("is a dialog template without a size (w and h)");
    if (t->Controls.empty())
        return QStringLiteral("is a dialog template without controls");
    // Stops at the first control without a size, so a template with several is reported one
    // control at a time. Both sides must be positive: 40 x 0 fails.
    for (const DialogControl &c : t->Controls) {
        if (c.Units.width() <= 0 || c.Units.height() <= 0)
            return QStringLiteral("is a dialog template whose control %1 has no size (w and h)")
                .arg(c.Id);
    }
    return {};
}

// An empty file and undecodable bytes both give a null image; the data's length only chooses the
// wording. The size must match exactly: 250 x 199 where {250, 200} is asked for fails.
QString PictureProblem(const QByteArray &data, QSize size)
{
    const QImage picture = BitmapFromData(data);
    if (picture.isNull())
        return data.isEmpty() ? QStringLiteral("does not load: the file is empty")
                              : QStringLiteral("does not load: not a picture");
    if (picture.size() != size)
        return QStringLiteral("is %1 x %2 pixels, not %3 x %4")
            .arg(picture.width())
            .arg(picture.height())
            .arg(size.width())
            .arg(size.height());
    return {};
}

// Read as QIcon reads an icon's file.
QString IconProblem(QByteArray data)
{
    // QBuffer keeps a pointer to the array it is given, so the data is taken by value and must
    // outlive the reader.
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    if (reader.read().isNull())
        return QStringLiteral("does not load: %1").arg(reader.errorString());
    return {};
}

// Any failure to open counts as missing, while an empty file opens and leaves the verdict to its
// check.
QString Problem(const QString &path, const std::function<QString(const QByteArray &)> &check)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("is missing");
    return check(file.readAll());
}

// An icon's pictures: every size in its folder, or else its one picture (named, to say it is
// missing).
QStringList IconFiles(const QDir &at, int id)
{
    // A folder that does not exist lists no files, just like an empty one, so both fall back to
    // the single picture. For id 7, icons/7/ holding two files gives two paths; otherwise the
    // result is icons/7.png. Files are not filtered by extension, so a stray one must decode as
    // well.
    const QDir sizes(at.filePath(QStringLiteral("icons/%1").arg(id)));
    QStringList files;
    for (const QString &name : sizes.entryList(QDir::Files))
        files << sizes.filePath(name);
    if (files.isEmpty())
        files << at.filePath(QStringLiteral("icons/%1.png").arg(id));
    return files;
}

} // namespace

bool CheckResources(const QString &root, const std::vector<int> &icons)
{
    const QDir at(root);
    const auto picture = [](QSize size) {
        // The size is captured by value because the check runs long after this call has returned.
        return [size](const QByteArray &data) { return PictureProblem(data, size); };
    };
    struct Needed {
        QString path;
        std::function<QString(const QByteArray &)> check;
    };
    std::vector<Needed> needed = {
        {at.filePath(QStringLiteral("menus/100.json")), MenuProblem},
        {at.filePath(QStringLiteral("bitmaps/1002.bmp")), picture({250, 200})},
        {at.filePath(QStringLiteral("bitmaps/1003.bmp")), picture({250, 100})},
        {at.filePath(QStringLiteral("bitmaps/1004.bmp")), picture({394, 278})},
    };
    for (const int id : icons) {
        for (const QString &file : IconFiles(at, id))
            needed.push_back({file, IconProblem});
    }
    const QString dialogs = at.filePath(QStringLiteral("dialogs"));
    for (const char *name : {"ADD_FIGUE", "IDD_OSCENA", "OPTIONS_TELO", "PROBA"}) {
        const QString templateName = QString::fromLatin1(name);
        QString file = DialogTemplateFile(templateName, dialogs); // found as the dialogs find it
        if (file.isEmpty())
            file = QDir(dialogs).filePath(templateName + QStringLiteral(".json")); // to name it
        needed.push_back({file, DialogProblem});
    }

    QTextStream err(stderr);
    bool loaded = true;
    for (const Needed &n : needed) {
        const QString problem = Problem(n.path, n.check);
        if (problem.isEmpty())
            continue;
        // Qt::endl flushes, so each line is out before the next resource is tried.
        err << "kalvix: resource " << n.path << ' ' << problem << Qt::endl;
        loaded = false;
    }
    return loaded;
}
