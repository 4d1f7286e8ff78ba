#include "dialogs/option_scena.h"

#include "dialogs/control_ids.h"
#include "dialogs/quotient_shown_as.h"
#include "dialogs/truncated_product.h"
#include "platform/edit_text.h"

#include <QLineEdit>
#include <algorithm>
#include <climits>

namespace {

constexpr int kTextLimit = 3;

// Depth is typed in tens; a text set by the program may read as more than ten times fits.
int DepthFromTens(int tens)
{
    return static_cast<int>(std::clamp(static_cast<long long>(tens) * 10,
                                       static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

} // namespace

OptionScena::OptionScena(QWidget *parent, int longZ, double transparency, double brightness)
    : TDialog(parent, QStringLiteral("IDD_OScena")),
      DepthEdit(Edit(OptionScenaIds::Depth, kTextLimit)),
      TransparencyEdit(Edit(OptionScenaIds::Transparency, kTextLimit)),
      BrightnessEdit(Edit(OptionScenaIds::Brightness, kTextLimit)), LongZ(longZ),
      Transparency(transparency), Brightness(brightness)
{
}

void OptionScena::SetupWindow()
{
    TDialog::SetupWindow();
    ShowInteger(DepthEdit, LongZ / 10);
    ShowInteger(TransparencyEdit, TruncatedProduct(Transparency, 100));
    ShowInteger(BrightnessEdit, TruncatedProduct(Brightness, 100));
}

void OptionScena::CmOk()
{
    LongZ = DepthFromTens(ReadInteger(DepthEdit));
    // Stored so that the next opening shows what was typed, not one less.
    Transparency = QuotientShownAs(ReadInteger(TransparencyEdit), 100);
    Brightness = QuotientShownAs(ReadInteger(BrightnessEdit), 100);
    TDialog::CmOk();
}
