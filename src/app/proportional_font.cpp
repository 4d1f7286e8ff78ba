#include "app/proportional_font.h"

#include <QFontInfo>
#include <QStringList>

QFont ProportionalFont(const QFont &font)
{
    if (!QFontInfo(font).fixedPitch())
        return font;
    QFont proportional = font;
    // The package depends on the first two; the others are common elsewhere.
    proportional.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Noto Sans"), QStringLiteral("FreeSans")});
    proportional.setStyleHint(QFont::SansSerif);
    return proportional;
}
