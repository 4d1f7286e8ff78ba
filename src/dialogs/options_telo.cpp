/*
 * Carries one figure's motion, size and colour into a dialog's edits and back. SetupWindow fills
 * the edits from the figure, and CmOk writes them straight into the same figure, so it must
 * outlive the dialog's use of it. Deletion takes a separate path through Command: it raises a flag
 * and closes, leaving the figure untouched.
 */
#include "dialogs/options_telo.h"

#include "dialogs/control_ids.h"
#include "dialogs/quotient_shown_as.h"
#include "dialogs/truncated_product.h"
#include "platform/edit_text.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {

constexpr int kTextLimit = 3;

// Speeds show as tenths without their sign: the edits take digits only.
int SpeedTenths(double speed)
{
    return TruncatedProduct(std::fabs(speed), 10);
}

// A typed speed keeps the direction of the old one; a speed of 0 or less counts as negative.
// Its magnitude shows as the tenths typed when the dialog opens again.
double TypedSpeed(int tenths, double old)
{
    const double magnitude = QuotientShownAs(tenths, 10);
    // With 25 typed, an old speed of 1.0 gives 2.5 and an old speed of -1.0 or 0 gives -2.5.
    // Typing 0 therefore forgets a positive direction.
    return old > 0 ? magnitude : -magnitude;
}

} // namespace

OptionsTelo::OptionsTelo(QWidget *parent, Figue *figure)
    : TDialog(parent, QStringLiteral("OPTIONS_TELO")), Figure(figure)
{
    // Index i means x, y, z for speed, spin and centre but red, green, blue for colour;
    // SetupWindow and CmOk rely on that order.
    for (std::size_t i = 0; i < 3; ++i) {
        SpeedEdit[i] = Edit(OptionsTeloIds::Speed[i], kTextLimit);
        SpinEdit[i] = Edit(OptionsTeloIds::Spin[i], kTextLimit);
        ColourEdit[i] = Edit(OptionsTeloIds::Colour[i], kTextLimit);
        CentreText[i] = ControlAs<QLabel>(OptionsTeloIds::Centre[i]);
    }
    SizeEdit = Edit(OptionsTeloIds::Size, kTextLimit);
}

void OptionsTelo::SetupWindow()
{
    TDialog::SetupWindow();
    if (!Figure)
        return;
    const Figue &f = *Figure;
    ShowInteger(SpeedEdit[0], SpeedTenths(f.Velocity.x));
    ShowInteger(SpeedEdit[1], SpeedTenths(f.Velocity.y));
    ShowInteger(SpeedEdit[2], SpeedTenths(f.Velocity.z));
    ShowInteger(SizeEdit, f.SizeTenths);
    ShowInteger(SpinEdit[0], TruncToInt(f.Spin.x));
    ShowInteger(SpinEdit[1], TruncToInt(f.Spin.y));
    ShowInteger(SpinEdit[2], TruncToInt(f.Spin.z));
    const Telo &body = Figure->GetTelo();
    ShowInteger(ColourEdit[0], body.Red);
    ShowInteger(ColourEdit[1], body.Green);
    ShowInteger(ColourEdit[2], body.Blue);

    // Shown only, never read back; a body without a View reads as 0, 0, 0.
    const Tochka centre = f.Center();
    const std::array<QString, 3> labels{
        QStringLiteral("x= ") + WriteInteger(TruncToInt(centre.x)),
        QStringLiteral("y=") + WriteInteger(TruncToInt(centre.y)),
        QStringLiteral("z=") + WriteInteger(TruncToInt(centre.z)),
    };
    for (std::size_t i = 0; i < 3; ++i) {
        if (CentreText[i])
            CentreText[i]->setText(labels[i]);
    }
}

void OptionsTelo::Command(int id)
{
    if (id == OptionsTeloIds::Delete)
        CmDelete();
    else
        TDialog::Command(id);
}

void OptionsTelo::CmOk()
{
    if (Figure) {
        Figue &f = *Figure;
        // Each axis takes its sign from its own old value, read before the assignment replaces it.
        f.Velocity.x = TypedSpeed(ReadInteger(SpeedEdit[0]), f.Velocity.x);
        f.Velocity.y = TypedSpeed(ReadInteger(SpeedEdit[1]), f.Velocity.y);
        f.Velocity.z = TypedSpeed(ReadInteger(SpeedEdit[2]), f.Velocity.z);
        // Only the number is stored; no vertex is scaled here.
        f.SizeTenths = ReadInteger(SizeEdit);
        f.Spin.x = ReadInteger(SpinEdit[0]);
        f.Spin.y = ReadInteger(SpinEdit[1]);
        f.Spin.z = ReadInteger(SpinEdit[2]);
        Telo &body = f.GetTelo();
        body.Red = ReadInteger(ColourEdit[0]);
        body.Green = ReadInteger(ColourEdit[1]);
        body.Blue = ReadInteger(ColourEdit[2]);
    }
    TDialog::CmOk();
}

void OptionsTelo::CmDelete()
{
    // Tells the caller this close from an ordinary OK.
    DeleteRequested = 1;
    TDialog::CmOk(); // closes as OK without reading the edits
}
