/*
 * Opens the scene dialog with known numbers, drives it as a user would, and checks the texts shown
 * and the numbers held after it closes. The callback given to RunModal works on the open dialog
 * and ends it by button, key or close; the test then reads LongZ, Transparency and Brightness from
 * the same object. Depth is shown in tens and the other two in hundredths, cut to whole numbers,
 * so OK can store a slightly different value from the one given. Cancelling keeps the given
 * values.
 */
#include "dialog_driver.h"
#include "dialogs/control_ids.h"
#include "dialogs/option_scena.h"
#include "platform/command_ids.h"

#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

namespace {

// A new scene's values; the transparency is held in single precision.
constexpr int kDepth = 500;
// Widened to double this is about 0.30000001, which lies further from 0.30 than EXPECT_DOUBLE_EQ
// allows. A later match with 0.30 therefore shows that OK stored a new value and did not leave
// this one in place.
constexpr double kTransparency = 0.3f;
constexpr double kBrightness = 0.99;

} // namespace

TEST(OptionScena, ANewScenesValuesShowTruncated)
{
    OptionScena dialog(nullptr, kDepth, kTransparency, kBrightness);
    RunModal(dialog, [](TDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Опции сцены"));
        EXPECT_EQ(TextOf(d, OptionScenaIds::Depth), QStringLiteral("50"));
        EXPECT_EQ(TextOf(d, OptionScenaIds::Transparency), QStringLiteral("30"));
        EXPECT_EQ(TextOf(d, OptionScenaIds::Brightness),
                  QStringLiteral("98")); // 0.99 * 100 is just below 99
        Click(d, IDCANCEL);
    });
}

TEST(OptionScena, OkWithoutChangesStoresWhatWasShown)
{
    OptionScena dialog(nullptr, kDepth, kTransparency, kBrightness);
    EXPECT_EQ(RunModal(dialog, [](TDialog &d) { Click(d, IDOK); }), IDOK);
    EXPECT_EQ(dialog.LongZ, 500);
    EXPECT_DOUBLE_EQ(dialog.Transparency, 0.30);
    // The 98 that was shown goes back as 98 hundredths, so the first OK loses one hundredth of
    // 0.99.
    EXPECT_DOUBLE_EQ(dialog.Brightness, 0.98);
}

// Each opening shows what the last OK stored, so OK without changes must store a value that
// shows the same again.
TEST(OptionScena, OkWithoutChangesKeepsWhatItShowsEveryTime)
{
    int longZ = kDepth;
    double transparency = kTransparency;
    double brightness = kBrightness;
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        OptionScena dialog(nullptr, longZ, transparency, brightness);
        RunModal(dialog, [](TDialog &d) {
            EXPECT_EQ(TextOf(d, OptionScenaIds::Depth), QStringLiteral("50"));
            EXPECT_EQ(TextOf(d, OptionScenaIds::Transparency), QStringLiteral("30"));
            EXPECT_EQ(TextOf(d, OptionScenaIds::Brightness), QStringLiteral("98"));
            Click(d, IDOK);
        });
        // The stored values feed the next opening. If 98 were stored as a double just under 0.98,
        // the second opening would show 97.
        longZ = dialog.LongZ;
        transparency = dialog.Transparency;
        brightness = dialog.Brightness;
        EXPECT_EQ(longZ, 500);
        EXPECT_DOUBLE_EQ(transparency, 0.30);
        EXPECT_DOUBLE_EQ(brightness, 0.98);
    }
}

TEST(OptionScena, ATypedPercentageReopensAsTyped)
{
    // 30, 43 and 87 hundredths as plain products with 0.01 lie just below what was typed.
    for (int id : {OptionScenaIds::Transparency, OptionScenaIds::Brightness}) {
        for (const char *typed : {"30", "43", "87", "100"}) {
            SCOPED_TRACE(testing::Message() << id << ": " << typed);
            OptionScena first(nullptr, kDepth, kTransparency, kBrightness);
            RunModal(first, [id, typed](TDialog &d) {
                TypeInto(d, id, QString::fromLatin1(typed));
                Click(d, IDOK);
            });
            // The second dialog starts from what the first stored, so the check covers the way
            // from text to double and back. A result a hair under 0.43 would reopen as 42.
            OptionScena again(nullptr, first.LongZ, first.Transparency, first.Brightness);
            RunModal(again, [id, typed](TDialog &d) {
                EXPECT_EQ(TextOf(d, id), QString::fromLatin1(typed));
                Click(d, IDCANCEL);
            });
        }
    }
}

TEST(OptionScena, OpensReadyToTypeOverTheDepth)
{
    OptionScena dialog(nullptr, kDepth, kTransparency, kBrightness);
    RunModal(dialog, [](TDialog &d) {
        // The edit holds 50 at first. Getting 3, and not 350 or 503, means that the old text was
        // selected and the key replaced it.
        TypeAtFocus(d, QStringLiteral("3"));
        EXPECT_EQ(TextOf(d, OptionScenaIds::Depth), QStringLiteral("3"));
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.LongZ, 30); // the caller raises it to 200
    EXPECT_DOUBLE_EQ(dialog.Transparency, 0.30);
}

// One text typed into one edit, with all three values expected afterwards. The two edits left
// alone go through OK as well, so they are expected as 500, 0.30 or 0.98, not as the exact
// starting doubles.
struct TypedCase {
    const char *name;
    int id;
    const char *typed;
    int longZ;
    double transparency;
    double brightness;
};

// Parameterised tests print the case by its name.
void PrintTo(const TypedCase &c, std::ostream *os)
{
    *os << c.name;
}

class OptionScenaTyped : public ::testing::TestWithParam<TypedCase> {};

TEST_P(OptionScenaTyped, StoresTheTypedValueConverted)
{
    const TypedCase &c = GetParam();
    OptionScena dialog(nullptr, kDepth, kTransparency, kBrightness);
    const int result = RunModal(dialog, [&c](TDialog &d) {
        TypeInto(d, c.id, QString::fromLatin1(c.typed));
        // Return stands in for a click on OK and must give the same result and the same stored
        // values.
        PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.LongZ, c.longZ);
    EXPECT_DOUBLE_EQ(dialog.Transparency, c.transparency);
    EXPECT_DOUBLE_EQ(dialog.Brightness, c.brightness);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, OptionScenaTyped,
    ::testing::Values(
        TypedCase{"DepthFive", OptionScenaIds::Depth, "5", 50, 0.30, 0.98},
        TypedCase{"DepthLargest", OptionScenaIds::Depth, "999", 9990, 0.30, 0.98},
        TypedCase{"DepthEmpty", OptionScenaIds::Depth, "", 0, 0.30, 0.98},
        TypedCase{"TransparencyFull", OptionScenaIds::Transparency, "100", 500, 1.0, 0.98},
        TypedCase{"TransparencyNone", OptionScenaIds::Transparency, "0", 500, 0.0, 0.98},
        TypedCase{"BrightnessAboveFull", OptionScenaIds::Brightness, "150", 500, 0.30, 1.5},
        TypedCase{"BrightnessLargest", OptionScenaIds::Brightness, "999", 500, 0.30, 9.99}),
    [](const ::testing::TestParamInfo<TypedCase> &p) { return p.param.name; });

TEST(OptionScena, CancelHandsBackExactlyTheValuesGiven)
{
    const std::array<std::function<void(TDialog &)>, 3> cancels{
        [](TDialog &d) { Click(d, IDCANCEL); },
        [](TDialog &d) { PressKey(d, Qt::Key_Escape); },
        [](TDialog &d) { d.close(); },
    };
    for (std::size_t i = 0; i < cancels.size(); ++i) {
        SCOPED_TRACE(i);
        // These numbers would not survive being shown and read back: 1234 would return as 1230 and
        // 0.987654321 as 0.98. The exact comparisons below therefore catch a cancel that stores
        // the edits, even unchanged ones.
        OptionScena dialog(nullptr, 1234, kTransparency, 0.987654321);
        const int result = RunModal(dialog, [&cancel = cancels[i]](TDialog &d) {
            TypeInto(d, OptionScenaIds::Depth, QStringLiteral("7"));
            TypeInto(d, OptionScenaIds::Transparency, QStringLiteral("7"));
            TypeInto(d, OptionScenaIds::Brightness, QStringLiteral("7"));
            cancel(d);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dialog.LongZ, 1234);
        EXPECT_EQ(dialog.Transparency, kTransparency);
        EXPECT_EQ(dialog.Brightness, 0.987654321);
    }
}

TEST(OptionScena, ValuesOutsideTheIntRangeShowSafely)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Converting NaN or -1e300 straight to int is undefined in C++, so such values need a range
    // check first. NaN is expected to show as 0.
    OptionScena dialog(nullptr, INT_MIN, nan, -1e300);
    RunModal(dialog, [](TDialog &d) {
        EXPECT_EQ(TextOf(d, OptionScenaIds::Depth),
                  QStringLiteral("-21")); // -214748364, cut to three
        EXPECT_EQ(TextOf(d, OptionScenaIds::Transparency), QStringLiteral("0"));
        Click(d, IDCANCEL);
    });
}

TEST(OptionScena, ADepthTooLargeForTenTimesSaturates)
{
    OptionScena dialog(nullptr, kDepth, kTransparency, kBrightness);
    RunModal(dialog, [](TDialog &d) {
        // Only the program can put such a text there: the user types three digits at most.
        auto *edit = d.ControlAs<QLineEdit>(OptionScenaIds::Depth);
        // QLineEdit cuts the text given to setText to its maximum length, so the limit has to be
        // raised first. Otherwise only 999 would arrive and LongZ would be 9990.
        edit->setMaxLength(20);
        edit->setText(QStringLiteral("999999999999"));
        Click(d, IDOK);
    });
    // The typed number is beyond an int even before the factor of ten, and the result must stop at
    // the largest int instead of wrapping round.
    EXPECT_EQ(dialog.LongZ, INT_MAX);
}
