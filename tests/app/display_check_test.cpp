/*
 * Feeds a table of start-up settings to MissingDisplay and compares the message it returns, where
 * an empty one lets the program start. The X server is replaced by a function passed in, so no
 * case depends on the machine running the tests. A second test covers the step before that:
 * CurrentDisplayEnvironment picking the platform and display options out of an argument list.
 */
#include "app/display_check.h"
#include "case_names.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct DisplayCase {
    const char *name;
    // Filled by position in the table below, so the order of the fields in DisplayEnvironment
    // matters: all are given as plain strings, and swapping two would still compile while shifting
    // every case. An empty {} leaves them all unset.
    DisplayEnvironment environment;
    const char *missing; // what MissingDisplay says; empty when the program may start
};

// The X server of this test answers at ":57" alone.
bool OnlyDisplay57(const QString &name)
{
    // The match is exact, so the ":9" used by some cases counts as a display that does not answer.
    return name == QLatin1String(":57");
}

class MissingDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(MissingDisplayTest, NamesWhatThePlatformLacks)
{
    // Both sides compare as text, and an expected "" demands an empty message. For "wayland;xcb"
    // with only DISPLAY=":57" the second entry is usable, so nothing is reported; with neither
    // variable set, both reasons come back in list order, joined by "; ".
    EXPECT_EQ(MissingDisplay(GetParam().environment, OnlyDisplay57).toStdString(),
              GetParam().missing);
}

// The fields in order: -platform, -display, QT_QPA_PLATFORM, XDG_SESSION_TYPE, DISPLAY,
// WAYLAND_DISPLAY.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingDisplayTest,
    ::testing::Values(
        DisplayCase{"NothingSet", {}, "DISPLAY is not set"},
        DisplayCase{"DisplayAnswers", {"", "", "", "", ":57", ""}, ""},
        DisplayCase{"DisplayDoesNotAnswer", {"", "", "", "", ":9", ""}, "cannot open DISPLAY ':9'"},
        DisplayCase{"DisplayOptionBeforeTheVariable", {"", ":57", "", "", ":9", ""}, ""},
        DisplayCase{"DisplayOptionDoesNotAnswer",
                    {"", ":9", "", "", ":57", ""},
                    "cannot open the display ':9' of -display"},
        DisplayCase{"OffscreenNeedsNone", {"", "", "offscreen", "", "", ""}, ""},
        DisplayCase{"AnyOtherPlatformIsQtsToJudge", {"", "", "no-such-platform", "", "", ""}, ""},
        DisplayCase{"XcbWithItsOptions", {"", "", "xcb:nograb", "", "", ""}, "DISPLAY is not set"},
        DisplayCase{"OptionBeforeTheVariable", {"offscreen", "", "xcb", "", "", ""}, ""},
        DisplayCase{"OptionAsksForXcb", {"xcb", "", "offscreen", "", "", ""}, "DISPLAY is not set"},
        DisplayCase{
            "WaylandUnset", {"", "", "wayland", "", ":57", ""}, "WAYLAND_DISPLAY is not set"},
        DisplayCase{"WaylandSet", {"", "", "wayland", "", "", "wayland-0"}, ""},
        DisplayCase{
            "WaylandEgl", {"wayland-egl", "", "", "", "", ""}, "WAYLAND_DISPLAY is not set"},
        DisplayCase{"ListTriedInTurn", {"", "", "wayland;xcb", "", ":57", ""}, ""},
        DisplayCase{"ListWithNeither",
                    {"", "", "wayland;xcb", "", "", ""},
                    "WAYLAND_DISPLAY is not set; DISPLAY is not set"},
        DisplayCase{"ListEndingInOffscreen", {"", "", "xcb;offscreen", "", "", ""}, ""},
        // Qt's default tries Wayland first in a Wayland session, and X11 after it
        DisplayCase{"WaylandSessionWithNeither",
                    {"", "", "", "wayland", "", ""},
                    "WAYLAND_DISPLAY is not set; DISPLAY is not set"},
        DisplayCase{"WaylandSessionWithX", {"", "", "", "wayland", ":57", ""}, ""},
        DisplayCase{"WaylandDisplayAlone", {"", "", "", "", "", "wayland-1"}, ""},
        DisplayCase{"X11SessionWithoutDisplay", {"", "", "", "x11", "", ""}, "DISPLAY is not set"}),
    ByName());

TEST(CurrentDisplayEnvironment, TakesQtsOptionsWithOneDashOrTwo)
{
    // "--count" and its value come first to show that arguments of other kinds are passed over
    // without upsetting the search for the two options.
    const DisplayEnvironment one = CurrentDisplayEnvironment(
        {"kalvix", "--count", "3", "-platform", "offscreen", "-display", ":4"});
    EXPECT_EQ(one.PlatformArgument.toStdString(), "offscreen");
    EXPECT_EQ(one.DisplayArgument.toStdString(), ":4");
    const DisplayEnvironment two =
        CurrentDisplayEnvironment({"kalvix", "--platform", "xcb", "--display", ":5"});
    EXPECT_EQ(two.PlatformArgument.toStdString(), "xcb");
    EXPECT_EQ(two.DisplayArgument.toStdString(), ":5");
    // the program's name is no option, and an option without a value is Qt's to refuse
    EXPECT_TRUE(CurrentDisplayEnvironment({"-platform"}).PlatformArgument.isEmpty());
    // The option is the last argument, so there is no value after it to read; the field must stay
    // empty.
    EXPECT_TRUE(CurrentDisplayEnvironment({"kalvix", "-platform"}).PlatformArgument.isEmpty());
}

} // namespace
