/*
 * Opens the body dialog on a figure and checks both what it shows and what it writes back. The
 * fixture fills the figure with one worked example; most tests take a snapshot of its changeable
 * values, run the dialog, and compare a second snapshot with the expected one. Speeds are shown in
 * tenths without a sign, so the direction has to come from the speed the figure already had.
 * Agreeing by button or Enter writes the edits into the figure. Delete also ends with IDOK, but it
 * sets DeleteRequested and leaves the figure as it was, as cancelling does.
 */
#include "dialog_driver.h"
#include "dialogs/control_ids.h"
#include "dialogs/options_telo.h"
#include "platform/command_ids.h"

#include <QLabel>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>

namespace {

// Two distinct vertices, so that the figure's diameter pair is two slots whose midpoint the
// tests move wherever they want the centre.
void TwoVertices(Telo &body)
{
    // The list must exist before Add can fill it, and SetCentre later writes to exactly these two
    // slots, 0 and 1.
    body.View = std::make_shared<Spisok>(2);
    body.View->Add(-1, 0, 0).Add(1, 0, 0);
    body.Faces = std::make_shared<Grani>(0);
}

// What the dialog may change in a figure.
struct Values {
    // The speed with its sign, in whole units: -2.5 here is 25 in the edit.
    Tochka velocity;
    Tochka spin;
    int red = 0;
    int green = 0;
    int blue = 0;
    // Held in tenths and shown unchanged, so 10 appears as 10, unlike the speeds.
    int size = 0;
};

// Returns copies, so a snapshot taken before the dialog opens stays as it was while the dialog
// changes the figure. The list in the return fills Values by position and must follow its order of
// fields; the compiler would not notice two colours swapped.
Values ValuesOf(Figue &f)
{
    const Telo &b = f.GetTelo();
    return {f.Velocity, f.Spin, b.Red, b.Green, b.Blue, f.SizeTenths};
}

// Doubles may differ by a few units in the last place, because a speed comes back from a whole
// number of tenths; colours and size must match exactly. A NaN on either side fails, since NaN
// equals nothing.
void ExpectSame(const Values &actual, const Values &expected)
{
    EXPECT_DOUBLE_EQ(actual.velocity.x, expected.velocity.x);
    EXPECT_DOUBLE_EQ(actual.velocity.y, expected.velocity.y);
    EXPECT_DOUBLE_EQ(actual.velocity.z, expected.velocity.z);
    EXPECT_DOUBLE_EQ(actual.spin.x, expected.spin.x);
    EXPECT_DOUBLE_EQ(actual.spin.y, expected.spin.y);
    EXPECT_DOUBLE_EQ(actual.spin.z, expected.spin.z);
    EXPECT_EQ(actual.red, expected.red);
    EXPECT_EQ(actual.green, expected.green);
    EXPECT_EQ(actual.blue, expected.blue);
    EXPECT_EQ(actual.size, expected.size);
}

QString LabelOf(const TDialog &d, int id)
{
    const auto *label = d.ControlAs<QLabel>(id);
    // A missing label yields a text with its id, so the caller's comparison fails with a readable
    // message instead of following a null pointer.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(id);
}

// The figure of the worked example.
class OptionsTeloTest : public ::testing::Test {
protected:
    OptionsTeloTest() : figure(TwoVertices, "Кристал")
    {
        // The three speeds include both signs, so a dialog that dropped or swapped a direction
        // would be noticed. The other numbers differ from axis to axis and colour to colour, which
        // shows up edits that are mixed up.
        figure.Velocity = {-2.5, 1.5, 3.5};
        figure.Spin = {4, 7, 2};
        Telo &body = figure.GetTelo();
        body.Red = 120;
        body.Green = 200;
        body.Blue = 35;
        figure.SizeTenths = 10;
        SetCentre({350.7, 120.2, -49.9});
    }

    // Puts both vertices at one point, so their midpoint is that point: 350.7 and 350.7 give a
    // centre of 350.7. It needs the two slots made by TwoVertices.
    void SetCentre(Tochka c)
    {
        figure.GetTelo().View->Get(0) = c;
        figure.GetTelo().View->Get(1) = c;
    }

    Figue figure;
};

} // namespace

TEST_F(OptionsTeloTest, ShowsTheFigureUnderItsName)
{
    OptionsTelo dialog(nullptr, &figure);
    // The caption is set from outside before the dialog runs; the title check below relies on this
    // call.
    dialog.SetCaption(QString::fromStdString(figure.Name));
    const int result = RunModal(dialog, [](TDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Кристал"));
        // In the order of OptionsTeloIds::Edits: three speeds, three spins, three colours, then
        // the size. The first speed, -2.5, is expected as 25, with no minus.
        const std::array<const char *, 10> shown{"25", "15",  "35",  "4",  "7",
                                                 "2",  "120", "200", "35", "10"};
        for (std::size_t i = 0; i < OptionsTeloIds::Edits.size(); ++i)
            EXPECT_EQ(TextOf(d, OptionsTeloIds::Edits[i]), QString::fromLatin1(shown[i]))
                << OptionsTeloIds::Edits[i];
        // Centres are cut toward zero, not rounded: 350.7 gives 350, and -49.9 gives -49 where
        // rounding down would give -50. The space after "x=" belongs to the first label only.
        EXPECT_EQ(LabelOf(d, OptionsTeloIds::Centre[0]), QStringLiteral("x= 350"));
        EXPECT_EQ(LabelOf(d, OptionsTeloIds::Centre[1]), QStringLiteral("y=120"));
        EXPECT_EQ(LabelOf(d, OptionsTeloIds::Centre[2]), QStringLiteral("z=-49"));
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(OptionsTeloTest, TheFieldsNameTheControls)
{
    // The dialog is never run here, so these checks hold right after construction: the pointers
    // are set and DeleteRequested starts at 0.
    OptionsTelo dialog(nullptr, &figure);
    EXPECT_EQ(dialog.Figure, &figure);
    EXPECT_EQ(dialog.DeleteRequested, 0);
    // Listed in the same order as OptionsTeloIds::Edits, because the loop below pairs the two by
    // index.
    const std::array<QLineEdit *, 10> edits{
        dialog.SpeedEdit[0],  dialog.SpeedEdit[1], dialog.SpeedEdit[2],  dialog.SpinEdit[0],
        dialog.SpinEdit[1],   dialog.SpinEdit[2],  dialog.ColourEdit[0], dialog.ColourEdit[1],
        dialog.ColourEdit[2], dialog.SizeEdit};
    for (std::size_t i = 0; i < edits.size(); ++i)
        EXPECT_EQ(edits[i], dialog.Control(OptionsTeloIds::Edits[i])) << OptionsTeloIds::Edits[i];
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.CentreText[i], dialog.Control(OptionsTeloIds::Centre[i]));
}

TEST_F(OptionsTeloTest, AgreeingWithoutChangesKeepsEveryValueAndDirection)
{
    // The edit for x shows 25 without a sign, so getting -2.5 back depends on the dialog reading
    // the old direction before it overwrites the speed.
    const Values before = ValuesOf(figure);
    OptionsTelo dialog(nullptr, &figure);
    EXPECT_EQ(RunModal(dialog, [](TDialog &d) { Click(d, IDOK); }), IDOK);
    ExpectSame(ValuesOf(figure), before);
    EXPECT_EQ(dialog.DeleteRequested, 0);
}

TEST_F(OptionsTeloTest, ATypedSpeedReopensAsTypedWithItsDirection)
{
    // 4.3 and 8.1 as plain products with 0.1 lie just below 43 and 81 tenths.
    struct Case {
        int id;
        const char *typed;
        double speed; // to within a few ulps, signed as the old speed: x is -2.5, y is 1.5
    };
    const Case cases[] = {{OptionsTeloIds::Speed[0], "43", -4.3},
                          {OptionsTeloIds::Speed[0], "81", -8.1},
                          {OptionsTeloIds::Speed[1], "43", 4.3},
                          {OptionsTeloIds::Speed[1], "81", 8.1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << ": " << c.typed);
        // The figure is shared by all cases and each OK changes it, so the speeds are put back
        // first. Otherwise a case would start from the speed and direction left by the one before.
        figure.Velocity = {-2.5, 1.5, 3.5};
        OptionsTelo typing(nullptr, &figure);
        RunModal(typing, [&c](TDialog &d) {
            TypeInto(d, c.id, QString::fromLatin1(c.typed));
            Click(d, IDOK);
        });
        // Reopened twice: agreeing without changes must keep it too.
        for (int opening = 1; opening <= 2; ++opening) {
            // Each new dialog reads the figure that the last OK wrote, so an error of one tenth
            // would show at once: 4.3 stored a hair low would appear as 42.
            OptionsTelo again(nullptr, &figure);
            RunModal(again, [&c](TDialog &d) {
                EXPECT_EQ(TextOf(d, c.id), QString::fromLatin1(c.typed));
                Click(d, IDOK);
            });
            // The table edits only the x and y speeds, so any id other than the first speed means
            // y.
            const double stored =
                c.id == OptionsTeloIds::Speed[0] ? figure.Velocity.x : figure.Velocity.y;
            EXPECT_DOUBLE_EQ(stored, c.speed);
        }
    }
}

TEST_F(OptionsTeloTest, OpensReadyToTypeOverTheFirstSpeed)
{
    const Values before = ValuesOf(figure);
    OptionsTelo dialog(nullptr, &figure);
    RunModal(dialog, [](TDialog &d) {
        // The edit holds 25 at first, so a lone 3 means the old text was selected and replaced.
        // Read as tenths with the old minus it becomes -0.3, the only change expected.
        TypeAtFocus(d, QStringLiteral("3"));
        EXPECT_EQ(TextOf(d, OptionsTeloIds::Speed[0]), QStringLiteral("3"));
        Click(d, IDOK);
    });
    Values expected = before;
    expected.velocity.x = -0.3;
    ExpectSame(ValuesOf(figure), expected);
}

struct TypedCase {
    const char *name;
    int id;
    const char *typed;
    std::function<void(Figue &)> before; // changes the worked example first; may be empty
    std::function<void(Values &)> after; // what the figure then holds besides the rest
    bool byEnter = false;                // Enter in the edit instead of "Согласен"
};

// Parameterised tests print the case by its name.
void PrintTo(const TypedCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class OptionsTeloTyped : public OptionsTeloTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(OptionsTeloTyped, StoresTheTypedValueAndNothingElse)
{
    const TypedCase &c = GetParam();
    if (c.before)
        c.before(figure);
    // Taken after the case has prepared the figure and before the dialog opens, so every value
    // that the case does not name in "after" must stay the same.
    Values expected = ValuesOf(figure);
    c.after(expected);

    OptionsTelo dialog(nullptr, &figure);
    const int result = RunModal(dialog, [&c](TDialog &d) {
        TypeInto(d, c.id, QString::fromLatin1(c.typed));
        if (c.byEnter)
            PressKey(d, Qt::Key_Return);
        else
            Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ExpectSame(ValuesOf(figure), expected);
    EXPECT_EQ(dialog.DeleteRequested, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, OptionsTeloTyped,
    ::testing::Values(
        TypedCase{"ZeroStopsANegativeSpeed",
                  OptionsTeloIds::Speed[0],
                  "0",
                  {},
                  [](Values &v) { v.velocity.x = 0; }},
        TypedCase{"ZeroStopsAPositiveSpeed",
                  OptionsTeloIds::Speed[1],
                  "0",
                  {},
                  [](Values &v) { v.velocity.y = 0; }},
        TypedCase{"ThirtyOnAStoppedAxisGoesNegative", OptionsTeloIds::Speed[1], "30",
                  [](Figue &f) { f.Velocity.y = 0; }, [](Values &v) { v.velocity.y = -3.0; }},
        TypedCase{"APositiveSpeedStaysPositive",
                  OptionsTeloIds::Speed[2],
                  "12",
                  {},
                  [](Values &v) { v.velocity.z = 1.2; }},
        TypedCase{"ANegativeSpeedStaysNegative",
                  OptionsTeloIds::Speed[0],
                  "7",
                  {},
                  [](Values &v) { v.velocity.x = -0.7; }},
        TypedCase{"SizeFive", OptionsTeloIds::Size, "5", {}, [](Values &v) { v.size = 5; }},
        TypedCase{"SizeZero", OptionsTeloIds::Size, "0", {}, [](Values &v) { v.size = 0; }},
        TypedCase{"Spin", OptionsTeloIds::Spin[1], "45", {}, [](Values &v) { v.spin.y = 45; }},
        TypedCase{"ColourIsNotLimited",
                  OptionsTeloIds::Colour[1],
                  "999",
                  {},
                  [](Values &v) { v.green = 999; }},
        TypedCase{"AnEmptyEditReadsZero",
                  OptionsTeloIds::Colour[0],
                  "",
                  {},
                  [](Values &v) { v.red = 0; }},
        TypedCase{"EnterAgreesToo",
                  OptionsTeloIds::Spin[2],
                  "9",
                  {},
                  [](Values &v) { v.spin.z = 9; },
                  true}),
    [](const ::testing::TestParamInfo<TypedCase> &p) { return p.param.name; });

// Changes one edit in each group to a number the worked example does not have: 25 to 0, 4 to 99,
// 120 to 999 and 10 to 0. If any of them reached the figure, ExpectSame would fail.
void EditSeveral(TDialog &d)
{
    TypeInto(d, OptionsTeloIds::Speed[0], QStringLiteral("0"));
    TypeInto(d, OptionsTeloIds::Spin[0], QStringLiteral("99"));
    TypeInto(d, OptionsTeloIds::Colour[0], QStringLiteral("999"));
    TypeInto(d, OptionsTeloIds::Size, QStringLiteral("0"));
}

TEST_F(OptionsTeloTest, DeleteKeepsNoneOfTheEdits)
{
    const Values before = ValuesOf(figure);
    OptionsTelo dialog(nullptr, &figure);
    const int result = RunModal(dialog, [](TDialog &d) {
        EditSeveral(d);
        Click(d, OptionsTeloIds::Delete);
    });
    // The result alone cannot tell Delete from agreeing, as both give IDOK. A caller has to look
    // at DeleteRequested as well.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.DeleteRequested, 1);
    ExpectSame(ValuesOf(figure), before);
}

TEST_F(OptionsTeloTest, CancellingInAnyWayChangesNothing)
{
    const std::array<std::function<void(TDialog &)>, 3> cancels{
        [](TDialog &d) { Click(d, IDCANCEL); },
        [](TDialog &d) { PressKey(d, Qt::Key_Escape); },
        [](TDialog &d) { d.close(); },
    };
    // One snapshot serves all three ways of cancelling, because none of them may change the
    // figure; a change made by an earlier one would still be caught later.
    const Values before = ValuesOf(figure);
    for (std::size_t i = 0; i < cancels.size(); ++i) {
        SCOPED_TRACE(i);
        OptionsTelo dialog(nullptr, &figure);
        const int result = RunModal(dialog, [&cancel = cancels[i]](TDialog &d) {
            EditSeveral(d);
            cancel(d);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dialog.DeleteRequested, 0);
        ExpectSame(ValuesOf(figure), before);
    }
}

TEST_F(OptionsTeloTest, EveryEditTakesAtMostThreeDigits)
{
    OptionsTelo dialog(nullptr, &figure);
    RunModal(dialog, [](TDialog &d) {
        for (int id : OptionsTeloIds::Edits) {
            // The letter and the minus are refused and the digits after the third are dropped, so
            // 1, 2 and 3 remain. With no minus accepted, a user cannot type a direction.
            TypeInto(d, id, QStringLiteral("1a2-345"));
            EXPECT_EQ(TextOf(d, id), QStringLiteral("123")) << id;
        }
        Click(d, IDCANCEL);
    });
}

TEST_F(OptionsTeloTest, ValuesOutsideTheIntRangeShowSafely)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Covers NaN and both ends of the range; a plain conversion of these to int would be
    // undefined.
    figure.Velocity = {nan, 1e300, -1e300};
    figure.Spin = {nan, 0, 0};
    SetCentre({1e300, nan, -1e300});
    OptionsTelo dialog(nullptr, &figure);
    RunModal(dialog, [](TDialog &d) {
        EXPECT_EQ(TextOf(d, OptionsTeloIds::Speed[0]), QStringLiteral("0"));
        EXPECT_EQ(TextOf(d, OptionsTeloIds::Spin[0]), QStringLiteral("0"));
        // Numbers too large for an int stop at its limits, and NaN becomes 0. The labels show all
        // the digits, unlike the edits with their three.
        EXPECT_EQ(LabelOf(d, OptionsTeloIds::Centre[0]), QStringLiteral("x= 2147483647"));
        EXPECT_EQ(LabelOf(d, OptionsTeloIds::Centre[1]), QStringLiteral("y=0"));
        EXPECT_EQ(LabelOf(d, OptionsTeloIds::Centre[2]), QStringLiteral("z=-2147483648"));
        // This test agrees instead of cancelling, so that the texts are written back over the NaN
        // values and the checks below can look at the result.
        Click(d, IDOK);
    });
    // A NaN speed counts as not positive; nothing NaN is left behind.
    EXPECT_EQ(figure.Velocity.x, 0.0);
    EXPECT_FALSE(std::isnan(figure.Spin.x));
}
