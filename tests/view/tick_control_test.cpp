// The speed setting and the step, and the rate readout that shows the setting.
#include "platform/base_demo_window.h"
#include "view/rate_readout.h"
#include "view/room_view.h"
#include "view/tick_control.h"
#include "view_test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class TickControlTest : public ::testing::Test {
protected:
    ~TickControlTest() override
    {
        TickControl::Instance().SetTicksPerSecond(TickControl::NormalSpeed);
        SuspendTicks = 0;
    }
    TickControl &control = TickControl::Instance();
};

// Fastest first: + walks up the list, − down, each stopping at its end without a change.
TEST_F(TickControlTest, TheKeysWalkTheSettingsAndStopAtTheEnds)
{
    QSignalSpy changes(&control, &TickControl::SpeedChanged);
    std::vector<int> down;
    while (control.Slower())
        down.push_back(control.TicksPerSecond());
    EXPECT_EQ(down, (std::vector<int>{50, 25, 10, 1}));
    EXPECT_FALSE(control.Slower());
    std::vector<int> up;
    while (control.Faster())
        up.push_back(control.TicksPerSecond());
    EXPECT_EQ(up, (std::vector<int>{10, 25, 50, 100}));
    EXPECT_EQ(changes.count(), 8);

    control.SetTicksPerSecond(33);  // not a setting
    control.SetTicksPerSecond(100); // no change
    EXPECT_EQ(changes.count(), 8);
    for (const auto &[speed, period] :
         std::vector<std::pair<int, int>>{{100, 10}, {50, 20}, {25, 40}, {10, 100}, {1, 1000}})
        EXPECT_EQ(TickControl::PeriodMs(speed), period) << speed;
}

// A step is asked for only while the user's pause holds the rooms: not while they run, nor
// while a dialog suspends them.
TEST_F(TickControlTest, AStepOnlyWhilePaused)
{
    QSignalSpy steps(&control, &TickControl::StepRequested);
    EXPECT_FALSE(control.Step());
    SuspendTicks = 1;
    EXPECT_TRUE(control.Step());
    EXPECT_EQ(steps.count(), 1);
}

TEST(RateReadoutSetting, TheSettingStandsBesideTheMeasuredRateInEveryForm)
{
    const struct {
        std::optional<double> rate;
        RateForm form;
        const char *text;
    } cases[] = {
        {24.2, RateForm::Full, "Тактов в секунду: 24 из 25   Фигур: 7"},
        {24.2, RateForm::Short, "Тактов/с: 24 из 25   Фигур: 7"},
        {24.2, RateForm::Abbreviated, "24 из 25 т/с · 7 ф."},
        {24.2, RateForm::Bare, "24/25 · 7"},
        {std::nullopt, RateForm::Full, "Тактов в секунду: — из 25   Фигур: 7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RateText(c.rate, 7, c.form, 25).toStdString(), c.text);
    }
}

// At the normal speed the room's label is what it always was; another setting is shown in it,
// in the narrow forms too, and the label follows the setting.
TEST_F(TickControlTest, TheRoomsLabelShowsASettingOffTheNormalSpeed)
{
    const struct {
        int width, speed;
        const char *text;
    } cases[] = {
        {700, 100, "Тактов в секунду: —   Фигур: 0"},
        {700, 25, "Тактов в секунду: — из 25   Фигур: 0"},
        {200, 10, "Тактов/с: — из 10   Фигур: 0"},
        {60, 1, "—/1 · 0"},
        {700, 100, "Тактов в секунду: —   Фигур: 0"},
    };
    TMoveToLineToWindow view;
    view.SetShowRate(true, [] { return qint64{0}; });
    view.SetupWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        control.SetTicksPerSecond(c.speed);
        view.RebuildView(c.width, 400);
        view.ComposeFrame();
        EXPECT_EQ(view.Readout()->LabelText().toStdString(), c.text);
    }
}

} // namespace
