#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A dialog template as the resources hold it: every position and size in dialog units, which
// depend on the template's font (see DialogBaseUnits).
enum class ControlKind { PushButton, Static, GroupBox, Edit, ListBox, EtchedFrame };

struct DialogControl {
    int Id = 0;
    ControlKind Kind = ControlKind::Static;
    QString Text;
    QRect Units;       // x, y, w, h in dialog units
    QStringList Style; // lower-case flags: "center", "right", "number", "border", "tabstop", ...

    bool Has(const QString &flag) const { return Style.contains(flag); }
};

struct DialogTemplate {
    QString Name;
    QString Caption;
    QString FontFamily;
    int PointSize = 8;
    QRect Units; // position relative to the parent's client area, size of the client area
    QStringList Style;
    std::vector<DialogControl> Controls; // in template order, which is also the tab order

    bool Has(const QString &flag) const { return Style.contains(flag); }
};

// What names a control for a screen reader, from the template's geometry: the text of the
// nearest static to its left whose rows overlap its own, else the title of the smallest group
// box around it; without the trailing ':' a label ends with. Empty when there is neither.
QString LabelFor(const DialogTemplate &t, const DialogControl &control);

// Parses one template; nullopt when the text is not a template.
std::optional<DialogTemplate> ParseDialogTemplate(const QByteArray &json);

// The file that holds the template of that name in a folder of templates, the name compared
// without regard to case; empty when there is none.
QString DialogTemplateFile(const QString &name, const QString &folder);

// The template of that name from :/dialogs/, the name compared without regard to case.
std::optional<DialogTemplate> LoadDialogTemplate(const QString &name);

// Horizontal unit: a quarter of the average character width; vertical: an eighth of the height.
struct DialogBaseUnits {
    int X = 1; // average character width in pixels
    int Y = 1; // character height in pixels
};

// The font a template names, with its family replaced by the metric-compatible one installed
// here, sized in pixels from the point size at the screen's logical resolution.
QFont TemplateFont(const QString &family, int pointSize);

DialogBaseUnits BaseUnitsOf(const QFont &font);

// x and w times X / 4, y and h times Y / 8, each rounded to the nearest pixel.
QRect MapDialogRect(const QRect &units, DialogBaseUnits base);
