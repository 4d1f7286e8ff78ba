// Time under control in the frame: «Шаг» and its keys, «Скорость» and its keys, the items'
// places in the menu, and what the timer and the rate readout make of a setting.
#include "app/kalvix_app.h"
#include "app/kalvix_window.h"
#include "app/mdi_frame.h"
#include "body/body_transforms.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"
#include "qt_test_application.h"
#include "scene/scena_window.h"
#include "scene/start_figures.h"
#include "view/pause_mark.h"
#include "view/tick_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

[[maybe_unused]] const bool usesProgramApp = RunTestsUnder<TKalvixApp>();

// A figure's whole state, as a tick leaves it.
struct FigureState {
    std::vector<Tochka> Points;
    Tochka Velocity;

    bool operator==(const FigureState &) const = default;
};

std::vector<FigureState> StateOf(TScenaWindow &room)
{
    std::vector<FigureState> state;
    for (int i = 0; i < room.Figures.Count; ++i) {
        room.Figures.Select(i);
        const Figue *f = room.Figures.GetCurrent();
        FigureState s{{}, f->Velocity};
        for (int v = 0; v < f->Body.View->Capacity(); ++v)
            s.Points.push_back(f->Body.View->Get(v));
        state.push_back(std::move(s));
    }
    return state;
}

void Press(QWidget &w, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&w, &press);
}

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SuspendTicks = 0;
        App().InitMainWindow();
        frame = App().MainWindow();
        frame->Create();
        frame->show();
        client = frame->Client();
    }

    void TearDown() override
    {
        TickControl::Instance().SetTicksPerSecond(TickControl::NormalSpeed);
        SetPlacementClock({});
        client->closeAllSubWindows();
        SuspendTicks = 0;
        frame->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Two rooms that start alike: the clock counts from the same second for each.
    TScenaWindow *OpenRoom(std::int64_t second)
    {
        SetPlacementClock(CountingClock(second));
        TScenaWindow *room = client->OpenScene();
        AddStartFigures(*room, {0, 1, 2, 3, 4, 5, 0, 1});
        SetPlacementClock({});
        return room;
    }

    QMenu *Popup(const QString &title) const
    {
        for (QAction *action : frame->menuBar()->actions()) {
            if (action->text() == title)
                return action->menu();
        }
        return nullptr;
    }

    static TKalvixApp &App() { return TestApplication<TKalvixApp>(); }
    TMDIFrame *frame = nullptr;
    TKalvixWindow *client = nullptr;
};

// A step is the tick the timer does not give: the same figures after n steps, by the menu or
// by either key, as after n ticks, and the rooms stay paused.
TEST_F(TimeTest, NStepsGiveTheFigureStatesOfNTicks)
{
    constexpr int n = 120;
    TScenaWindow *ticked = OpenRoom(1766400000);
    for (int i = 0; i < n; ++i)
        client->EvTimer(TKalvixWindow::TimerId);
    const std::vector<FigureState> afterTicks = StateOf(*ticked);
    client->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    TScenaWindow *stepped = OpenRoom(1766400000);
    ASSERT_FALSE(client->HasCommand(CM_STEP)) << "no step while the rooms run";
    stepped->Command(CM_PAUSE);
    ASSERT_TRUE(AnimationPaused());
    for (int i = 0; i < n; ++i) {
        client->EvTimer(TKalvixWindow::TimerId); // the timer goes on, and moves nothing
        switch (i % 3) {
        case 0:
            ASSERT_TRUE(client->HasCommand(CM_STEP));
            client->Command(CM_STEP);
            break;
        case 1:
            Press(*stepped, Qt::Key_Period, QStringLiteral("."));
            break;
        default:
            Press(*stepped, Qt::Key_Right, QString());
            break;
        }
    }
    EXPECT_TRUE(StateOf(*stepped) == afterTicks);
    EXPECT_TRUE(AnimationPaused()) << "the rooms stay paused";
}

// Every open room takes the step, the one opened first first; a room whose own flag is clear
// does not resume the others by its '.', as a character key of it would.
TEST_F(TimeTest, AStepReachesEveryRoomAndKeepsThePause)
{
    TScenaWindow *first = OpenRoom(10);
    TScenaWindow *second = OpenRoom(20);
    Press(*first, Qt::Key_unknown, QStringLiteral("з"));
    ASSERT_EQ(SuspendTicks, 1);
    const std::vector<FigureState> firstBefore = StateOf(*first);
    const std::vector<FigureState> secondBefore = StateOf(*second);
    ASSERT_EQ(second->Paused, 0);
    Press(*second, Qt::Key_Period, QStringLiteral("."));
    EXPECT_EQ(SuspendTicks, 1) << "the step is no character key";
    EXPECT_FALSE(StateOf(*first) == firstBefore);
    EXPECT_FALSE(StateOf(*second) == secondBefore);

    Press(*second, Qt::Key_A, QStringLiteral("a")); // an ordinary key still resumes, as before
    EXPECT_EQ(SuspendTicks, 0);
    const std::vector<FigureState> running = StateOf(*first);
    Press(*second, Qt::Key_Period, QStringLiteral("."));
    Press(*second, Qt::Key_Right, QString());
    EXPECT_TRUE(StateOf(*first) == running) << "while running, '.' and Right step nothing";
    EXPECT_EQ(SuspendTicks, 0);
}

// Each setting is the timer period of its rate; + and − go up and down the list and stop at
// its ends, where they are ordinary keys again.
TEST_F(TimeTest, TheSpeedSetsTheTimerPeriod)
{
    TScenaWindow *room = OpenRoom(5);
    ASSERT_EQ(client->Timer.Period(), 10) << "the 1 ms asked for is raised to 10";
    const struct {
        int speed, period;
    } settings[] = {{50, 20}, {25, 40}, {10, 100}, {1, 1000}, {100, 10}};
    for (const auto &s : settings) {
        SCOPED_TRACE(s.speed);
        TickControl::Instance().SetTicksPerSecond(s.speed);
        EXPECT_EQ(client->Timer.Period(), s.period);
        EXPECT_TRUE(client->Timer.IsActive());
    }

    const struct {
        const char *key;
        int speed;
        int suspended; // a key that changes the speed leaves the suspension as it was
    } keys[] = {{"−", 50, 1}, {"-", 25, 1}, {"-", 10, 1}, {"-", 1, 1},   {"-", 1, 0},
                {"+", 10, 1}, {"+", 25, 1}, {"+", 50, 1}, {"+", 100, 1}, {"+", 100, 0}};
    for (const auto &k : keys) {
        SCOPED_TRACE(k.key);
        SuspendTicks = 1; // as a dialog elsewhere might leave it
        Press(*room, Qt::Key_unknown, QString::fromUtf8(k.key));
        EXPECT_EQ(TickControl::Instance().TicksPerSecond(), k.speed);
        EXPECT_EQ(client->Timer.Period(), TickControl::PeriodMs(k.speed));
        EXPECT_EQ(SuspendTicks, k.suspended);
    }
    SuspendTicks = 0;
}

// «Шаг», «Скорость» and «Начать заново» come after «Пауза» and before «Опции»; the picture's
// items before «Выход», which stays last. Step is there only while the rooms stand still.
TEST_F(TimeTest, TheItemsTakeTheirPlacesAndFollowTheRooms)
{
    QStringList scene;
    for (const QAction *a : Popup(QStringLiteral("&Сцена"))->actions())
        scene << a->text();
    EXPECT_EQ(scene, (QStringList{"&Открыть сцену", "&Добавить Фигуру", "&Пауза\tз", "&Шаг\t. →",
                                  "Ско&рость\t+ −", "&Начать заново", "&Опции"}));
    QStringList file;
    for (const QAction *a : Popup(QStringLiteral("&Файл"))->actions())
        file << a->text();
    EXPECT_EQ(file, (QStringList{"Со&хранить картинку…\tCtrl+S", "Ко&пировать картинку\tCtrl+C", "",
                                 "В&ыход"}));

    QMenu *scenePopup = Popup(QStringLiteral("&Сцена"));
    const auto enabled = [&](int id) {
        scenePopup->popup(QPoint(0, 0));
        scenePopup->hide();
        for (QAction *a : scenePopup->actions()) {
            if (CommandIdOf(a) == id)
                return a->isEnabled();
        }
        return false;
    };
    EXPECT_FALSE(enabled(CM_STEP));
    EXPECT_FALSE(enabled(CM_RESTART)) << "no room to start again";
    TScenaWindow *room = OpenRoom(5);
    EXPECT_FALSE(enabled(CM_STEP));
    EXPECT_TRUE(enabled(CM_RESTART));
    room->Command(CM_PAUSE);
    EXPECT_TRUE(enabled(CM_STEP));

    // The radio items follow the setting, which the keys change too.
    QMenu *speed = nullptr;
    for (QAction *a : scenePopup->actions())
        speed = a->menu() ? a->menu() : speed;
    ASSERT_NE(speed, nullptr);
    Press(*room, Qt::Key_Minus, QStringLiteral("-"));
    QStringList checked;
    for (const QAction *a : speed->actions()) {
        if (a->isChecked())
            checked << a->text();
    }
    EXPECT_EQ(checked, QStringList{"&50 тактов в секунду"});
    speed->actions().at(3)->trigger();
    EXPECT_EQ(TickControl::Instance().TicksPerSecond(), 10);
    EXPECT_EQ(client->Timer.Period(), 100);
}

} // namespace
