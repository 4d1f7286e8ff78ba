/*
 * Saves or copies the frame a room shows. Saving takes the frame, asks for a path, writes the PNG
 * and reports a failure. Two function-local statics last between calls: the question that replaces
 * the dialog, and the folder of the last successful write, from which the next suggestion starts.
 */
#include "view/frame_picture.h"

#include "platform/base_demo_window.h"
#include "view/room_view.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

PicturePathQuestion &Question()
{
    static PicturePathQuestion question;
    return question;
}

QString &LastFolder()
{
    static QString folder;
    return folder;
}

QString FileDialog(QWidget *parent, const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить картинку"), suggested,
                                        QStringLiteral("Картинки PNG (*.png)"));
}

} // namespace

void SetPicturePathQuestion(PicturePathQuestion question)
{
    Question() = std::move(question);
}

QString AskPicturePath(QWidget *parent, const QString &suggested)
{
    // An empty std::function tests false, which selects the dialog.
    return Question() ? Question()(parent, suggested) : FileDialog(parent, suggested);
}

QString SuggestedPicturePath(int roomNumber)
{
    QString folder = LastFolder();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The remembered folder may have been removed since the last save, so it is checked on every
    // call.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    if (!QFileInfo(folder).isDir()) // a home that is not there: the folder the program runs in
        folder = QDir::currentPath();
    return QDir(folder).filePath(QStringLiteral("комната-%1.png").arg(roomNumber));
}

QString WritePicture(const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return QStringLiteral("в комнате ещё нет кадра");
    // QSaveFile writes to a temporary file and puts it in place of the target at commit(), so
    // every earlier return leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, "PNG");
    if (!writer.write(picture)) {
        file.cancelWriting();
        return writer.errorString();
    }
    // Writing can still fail here, when buffered data is flushed or the file renamed, so success
    // is known only now.
    if (!file.commit())
        return file.errorString();
    // Reached only after a complete write: a cancelled or failed save does not change the next
    // suggestion.
    LastFolder() = QFileInfo(path).absolutePath();
    return {};
}

void SavePictureOf(TMoveToLineToWindow &room)
{
    const QImage picture = room.ShownFrame();
    SuspendTicks = 1;
    const QString path = AskPicturePath(&room, SuggestedPicturePath(room.RoomNumber));
    SuspendTicks = 0;
    if (path.isEmpty())
        return;
    const QString error = WritePicture(picture, path);
    if (error.isEmpty())
        return;
    SuspendTicks = 1;
    QMessageBox::warning(&room, QStringLiteral("Картинка не сохранена"),
                         QStringLiteral("Не удалось записать картинку в файл «%1»: %2.\n\n"
                                        "Файл, если он уже был, остался прежним.")
                             .arg(QDir::toNativeSeparators(path), error));
    SuspendTicks = 0;
}

void CopyPictureOf(TMoveToLineToWindow &room)
{
    // Without a clipboard the command does nothing and shows no message.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(room.ShownFrame());
}
