/*
 * Turns JSON dialog templates from the resources into DialogTemplate values and maps their dialog
 * units to pixels. Loading goes from a name, through a folder search, to the parser, which takes a
 * template whole or not at all. Layout is a second chain: the font made from the family and point
 * size is measured for base units, and these scale each rectangle. The font steps need a running
 * QGuiApplication; no results are kept between calls.
 */
#include "platform/dialog_template.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <algorithm>
#include <array>
#include <climits>
#include <utility>

namespace {

constexpr auto kTemplateFolder = ":/dialogs";
constexpr int kFallbackDpi = 96;

// The original fonts are not installed; these have the same metrics and carry Cyrillic.
constexpr std::array<std::pair<const char *, const char *>, 2> kFontStandIns{{
    {"times new roman", "Liberation Serif"},
    {"ms sans serif", "Liberation Sans"},
}};

// a * b / c rounded half away from zero, for c > 0; saturates instead of overflowing.
int MulDiv(int a, int b, int c)
{
    // The product is formed in 64 bits, where two ints cannot overflow. Adding half of c with the
    // product's sign offsets the truncating division: 5 * 6 / 4 gives 32 / 4 = 8, and -5 * 6 / 4
    // gives -32 / 4 = -8.
    const long long p = static_cast<long long>(a) * b;
    const long long q = p >= 0 ? (p + c / 2) / c : (p - c / 2) / c;
    return static_cast<int>(std::clamp<long long>(q, INT_MIN, INT_MAX));
}

std::optional<ControlKind> KindFromName(const QString &name)
{
    static const std::array<std::pair<const char *, ControlKind>, 6> kinds{{
        {"button", ControlKind::PushButton},
        {"static", ControlKind::Static},
        {"groupbox", ControlKind::GroupBox},
        {"edit", ControlKind::Edit},
        {"listbox", ControlKind::ListBox},
        {"etchedframe", ControlKind::EtchedFrame},
    }};
    // The match is case-sensitive, unlike style flags, which are lower-cased as they are read.
    for (const auto &[text, kind] : kinds) {
        if (name == QLatin1String(text))
            return kind;
    }
    return std::nullopt;
}

QRect UnitsOf(const QJsonObject &o)
{
    // A coordinate that is missing or not a whole number reads as 0 and does not reject the
    // template.
    return {o.value("x").toInt(), o.value("y").toInt(), o.value("w").toInt(), o.value("h").toInt()};
}

QStringList StyleOf(const QJsonObject &o)
{
    QStringList flags;
    // Lower-cased because Has compares flags exactly. A missing style leaves the list empty.
    for (const QJsonValue &v : o.value("style").toArray())
        flags.append(v.toString().toLower());
    return flags;
}

std::optional<DialogControl> ParseControl(const QJsonObject &o)
{
    const std::optional<ControlKind> kind = KindFromName(o.value("kind").toString());
    // Kind and id are the only required members; a control without them makes ParseDialogTemplate
    // reject the whole template.
    if (!kind || !o.value("id").isDouble())
        return std::nullopt;
    DialogControl c;
    c.Id = o.value("id").toInt();
    c.Kind = *kind;
    c.Text = o.value("text").toString();
    c.Units = UnitsOf(o);
    c.Style = StyleOf(o);
    return c;
}

int LogicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return kFallbackDpi;
    const double dpi = screen->logicalDotsPerInchY();
    // A NaN resolution fails both comparisons, so it takes the fallback as well.
    return dpi >= 1.0 && dpi <= 10000.0 ? qRound(dpi) : kFallbackDpi;
}

bool RowsOverlap(const QRect &a, const QRect &b)
{
    // Rows are half-open, so rectangles that merely touch do not overlap: with tops 0 and 8 and
    // heights of 8, the second test is 8 < 8.
    return a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
}

// The first x past the rectangle (QRect::right() is the last one inside it).
int RightEdge(const QRect &r)
{
    return r.left() + r.width();
}

long long Area(const QRect &r)
{
    return static_cast<long long>(r.width()) * r.height();
}

QString WithoutTrailingColon(QString text)
{
    // Trimmed again after the colon goes, so that "Name : " ends as "Name".
    text = text.trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

} // namespace

QString LabelFor(const DialogTemplate &t, const DialogControl &control)
{
    const QRect &at = control.Units;
    const DialogControl *label = nullptr;
    const DialogControl *group = nullptr;
    for (const DialogControl &c : t.Controls) {
        const QRect &r = c.Units;
        if (c.Kind == ControlKind::Static && RightEdge(r) <= at.left() && RowsOverlap(r, at)) {
            // The furthest right edge is the nearest label; on a tie the earlier control in the
            // template stays.
            if (!label || RightEdge(r) > RightEdge(label->Units))
                label = &c;
        } else if (c.Kind == ControlKind::GroupBox && r.contains(at)) {
            if (!group || Area(r) < Area(group->Units))
                group = &c;
        }
    }
    if (label)
        return WithoutTrailingColon(label->Text);
    return group ? WithoutTrailingColon(group->Text) : QString();
}

std::optional<DialogTemplate> ParseDialogTemplate(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonObject font = o.value("font").toObject();

    DialogTemplate t;
    t.Name = o.value("name").toString();
    t.Caption = o.value("caption").toString();
    t.FontFamily = font.value("family").toString();
    // Passing the current value as the default keeps the struct's point size when the font gives
    // none.
    t.PointSize = font.value("pointSize").toInt(t.PointSize);
    t.Units = UnitsOf(o);
    t.Style = StyleOf(o);
    for (const QJsonValue &v : o.value("controls").toArray()) {
        std::optional<DialogControl> c = ParseControl(v.toObject());
        if (!c)
            return std::nullopt;
        t.Controls.push_back(std::move(*c));
    }
    return t;
}

QString DialogTemplateFile(const QString &name, const QString &folder)
{
    const QDir templates(folder);
    for (const QString &file : templates.entryList({"*.json"}, QDir::Files)) {
        // Only the last suffix is dropped, so "a.b.json" answers to the name "a.b".
        if (QFileInfo(file).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return templates.filePath(file);
    }
    return {};
}

std::optional<DialogTemplate> LoadDialogTemplate(const QString &name)
{
    const QString path = DialogTemplateFile(name, QString::fromLatin1(kTemplateFolder));
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseDialogTemplate(f.readAll());
}

QFont TemplateFont(const QString &family, int pointSize)
{
    QString screenFamily = family;
    for (const auto &[original, standIn] : kFontStandIns) {
        if (family.compare(QLatin1String(original), Qt::CaseInsensitive) == 0)
            screenFamily = QString::fromLatin1(standIn);
    }
    QFont font(screenFamily);
    // Whole pixels, as the original platform sizes a font from points.
    font.setPixelSize(std::max(1, MulDiv(pointSize, LogicalDpi(), 72)));
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont &font)
{
    const QFontMetrics metrics(font);
    // Dividing by 26 gives twice the mean, and adding 1 before halving rounds it: a run of 340
    // pixels gives 13, then 14 / 2 = 7.
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The mean width of the 52 letters, rounded to whole pixels.
    return {std::max(1, (width / 26 + 1) / 2), std::max(1, metrics.height())};
}

QRect MapDialogRect(const QRect &units, DialogBaseUnits base)
{
    // Each value is rounded by itself, so a mapped right edge can differ from the mapped sum: with
    // X = 6, x = 1 and w = 1 each become 2, ending at 4, while 2 units map to 3.
    return {MulDiv(units.x(), base.X, 4), MulDiv(units.y(), base.Y, 8),
            MulDiv(units.width(), base.X, 4), MulDiv(units.height(), base.Y, 8)};
}
