// One room without the frame, full screen or as a screensaver, driven as a user would.
#include "app/room_shell.h"
#include "dialogs/main_options.h"
#include "dialogs/option_scena.h"
#include "modal_driver.h"
#include "platform/command_ids.h"
#include "scene/scena_window.h"
#include "view/tick_control.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// Has to differ from 0, the code that the callback given to SetEnding exits with, or RunWhile
// could not tell the two outcomes apart.
constexpr int Ran = 77; // what a loop returns when nothing ended the program

// The mouse moved to at without a button held.
void MoveMouse(QWidget &widget, QPoint at)
{
    // Sent straight to the widget, so Qt does not fill in the global position; it is mapped here
    // for a handler that compares screen positions.
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// A character key, as the keyboard gives it.
void Type(QWidget &widget, const char *text)
{
    // The key code is 0 and the letter is in the text alone, so a handler finds it through text(),
    // not key().
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(text));
    QApplication::sendEvent(&widget, &press);
}

class RoomShellTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The shell goes before the check on open windows, so that whatever is still visible
        // afterwards is something it failed to close.
        shell.reset();
        // The counter outlives the shell; a test that fails while the room is paused would
        // otherwise leave the ticks suspended for the next one.
        SuspendTicks = 0;
        // No event loop runs between tests, so objects given to deleteLater would linger in
        // topLevelWidgets, which some tests count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "left open: " << w->metaObject()->className();
    }

    // Opens a shell in the given mode, which overrides whatever options.Shown held, and waits
    // until its room is on screen. A second call in one test replaces the first shell, so the
    // reference returned earlier must not be used after it.
    TScenaWindow &Open(KalvixOptions::Mode mode, KalvixOptions options = {})
    {
        options.Shown = mode;
        shell = std::make_unique<TRoomShell>(options);
        // An empty string means success; otherwise it is the message for the user.
        const QString error = shell->Show();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        TScenaWindow *room = shell->Room();
        QApplication::setActiveWindow(room);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(room));
        return *room;
    }

    // Runs the event loop while act does its part: the program's exit code when act (or what it
    // sets off) ended the program, Ran when the loop was still running after waitMs.
    int RunWhile(const std::function<void()> &act, int waitMs = 300)
    {
        QEventLoop loop;
        // Set anew on each call, because the callback refers to the loop of this call, which is
        // gone once the function returns.
        shell->SetEnding([&loop] { loop.exit(0); });
        // Queued rather than called directly: an exit before exec has started would be lost. The
        // loop is also the context of both timers, so an early end cancels the one still waiting.
        QTimer::singleShot(0, &loop, act);
        QTimer::singleShot(waitMs, &loop, [&loop] { loop.exit(Ran); });
        return loop.exec();
    }

    std::unique_ptr<TRoomShell> shell;
};

TEST_F(RoomShellTest, FullScreenIsOneRoomFillingTheScreenWithWhatWasAskedFor)
{
    KalvixOptions options;
    options.StartFigures = std::vector<int>{0, 1, 2};
    options.Rooms.ShowRate = true;
    options.Rooms.Picture = QImage(20, 10, QImage::Format_RGB32);
    options.Rooms.Picture.fill(Qt::magenta);
    options.Rooms.Fit = PictureFit::Stretch; // hung as it is, whatever the screen's shape
    TScenaWindow &room = Open(KalvixOptions::Mode::FullScreen, options);

    EXPECT_TRUE(room.isWindow());
    EXPECT_TRUE(room.isFullScreen());
    EXPECT_EQ(room.geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 2) << "the room and its context menu";
    EXPECT_EQ(room.Figures.Count, 4) << "the crystal and the three asked for";
    EXPECT_EQ(room.WallBitmap, options.Rooms.Picture);
    EXPECT_NE(room.Readout(), nullptr);

    // The room's own timer moves it.
    room.Figures.Select(0);
    const Tochka before = room.Figures.GetCurrent()->Center();
    EXPECT_EQ(RunWhile([] {}, 200), Ran);
    room.Figures.Select(0);
    EXPECT_NE(room.Figures.GetCurrent()->Center().x, before.x);
}

// --delay sets the period of the normal speed, and only of it: the speed keys still give their
// own ticks per second, and back at the normal speed the delay's period is the timer's again,
// shorter than the platform's 10 ms where it asks for that.
TEST_F(RoomShellTest, TheDelayIsThePeriodOfTheNormalSpeed)
{
    const struct {
        std::optional<int> delayMs;
        int normal; // the timer's period at the normal speed, then at 50 ticks a second
        int atFifty;
    } cases[] = {{std::nullopt, 10, 20}, {3, 3, 20}, {1, 1, 20}, {40, 40, 20}, {1000, 1000, 20}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.delayMs.value_or(-1));
        KalvixOptions options;
        options.TickPeriodMs = c.delayMs;
        Open(KalvixOptions::Mode::Screensaver, options);
        EXPECT_EQ(shell->Timer().Period(), c.normal);
        TickControl::Instance().SetTicksPerSecond(50);
        EXPECT_EQ(shell->Timer().Period(), c.atFifty);
        TickControl::Instance().SetTicksPerSecond(TickControl::NormalSpeed);
        EXPECT_EQ(shell->Timer().Period(), c.normal);
        shell.reset();
    }
}

TEST_F(RoomShellTest, FullScreenEndsAtEscapeOnly)
{
    // The same room takes all three inputs: the key and the mouse move each have to leave it
    // running for the full wait before Escape ends it with 0.
    TScenaWindow &room = Open(KalvixOptions::Mode::FullScreen);
    EXPECT_EQ(RunWhile([&room] { QTest::keyClick(&room, Qt::Key_A); }), Ran);
    EXPECT_EQ(RunWhile([&room] { QTest::mouseMove(&room, QPoint(400, 400)); }), Ran);
    EXPECT_EQ(RunWhile([&room] { QTest::keyClick(&room, Qt::Key_Escape); }), 0);
}

// The room keeps its rules: 'з' pauses, the right button adds, a click picks.
TEST_F(RoomShellTest, FullScreenKeepsTheRoomsOwnRules)
{
    TScenaWindow &room = Open(KalvixOptions::Mode::FullScreen);
    Type(room, "з");
    EXPECT_EQ(room.Paused, 1);
    EXPECT_EQ(SuspendTicks, 1);
    Type(room, "з");
    EXPECT_EQ(SuspendTicks, 0);

    // Made before the click, since Ran is read straight after it: the dialog has to open and be
    // rejected while the click is being handled.
    ModalDriver addFigure([](QWidget *dialog) {
        EXPECT_NE(qobject_cast<MainOptions *>(dialog), nullptr);
        qobject_cast<QDialog *>(dialog)->reject();
    });
    QTest::mouseClick(&room, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(addFigure.Ran());
}

TEST_F(RoomShellTest, TheMenuKeyOpensTheScenePopupWithExit)
{
    TScenaWindow &room = Open(KalvixOptions::Mode::FullScreen);
    QMenu *menu = shell->SceneMenu();
    ASSERT_NE(menu, nullptr);
    for (const QKeySequence &key :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        SCOPED_TRACE(key.toString().toStdString());
        QTest::keySequence(&room, key);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        menu->hide();
    }

    QStringList items;
    QList<bool> enabled;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        items << action->text();
        enabled << action->isEnabled();
    }
    EXPECT_EQ(items,
              (QStringList{"&Открыть сцену", "&Добавить Фигуру", "&Пауза\tз", "&Опции", "В&ыход"}));
    EXPECT_EQ(enabled, (QList<bool>{false, true, true, true, true})) << "no frame to open rooms in";

    const auto item = [menu](int id) {
        for (QAction *action : menu->actions())
            if (action->data() == id)
                return action;
        return static_cast<QAction *>(nullptr);
    };
    ModalDriver options([](QWidget *dialog) {
        EXPECT_NE(qobject_cast<OptionScena *>(dialog), nullptr);
        qobject_cast<QDialog *>(dialog)->reject();
    });
    item(CM_SCENE_OPTIONS)->trigger();
    EXPECT_TRUE(options.Ran());
    EXPECT_EQ(RunWhile([&] { item(CM_EXIT)->trigger(); }), 0);
}

// One thing a user may do and whether it ends the screensaver. The name becomes part of the test's
// name, so it may hold letters and digits but no spaces.
struct Touch {
    const char *name;
    std::function<void(QWidget &)> act;
    bool ends;
};

class ScreensaverTouch : public RoomShellTest, public ::testing::WithParamInterface<Touch> {};

TEST_P(ScreensaverTouch, EndsAtTheFirstTouchOfTheUser)
{
    TScenaWindow &room = Open(KalvixOptions::Mode::Screensaver);
    EXPECT_EQ(room.geometry(), QGuiApplication::primaryScreen()->geometry());
    // The two mouse cases are measured from here: (300, 340) is 40 pixels away and ends the
    // program, (306, 305) is 6 and 5 pixels off and does not.
    MoveMouse(room, QPoint(300, 300)); // where the mouse is when it starts
    const int code = RunWhile([&room] { GetParam().act(room); });
    EXPECT_EQ(code, GetParam().ends ? 0 : Ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog of the room's opens";
}

// The pause key and the right button are here because a full-screen room acts on them itself; in a
// screensaver they have to end the program instead.
INSTANTIATE_TEST_SUITE_P(
    Input, ScreensaverTouch,
    ::testing::Values(
        Touch{"Key", [](QWidget &w) { QTest::keyClick(&w, Qt::Key_Space); }, true},
        Touch{"PauseKey", [](QWidget &w) { Type(w, "з"); }, true},
        Touch{"LeftButton", [](QWidget &w) { QTest::mouseClick(&w, Qt::LeftButton); }, true},
        Touch{"RightButton", [](QWidget &w) { QTest::mouseClick(&w, Qt::RightButton); }, true},
        Touch{"MouseFarAway", [](QWidget &w) { MoveMouse(w, QPoint(300, 340)); }, true},
        Touch{"MouseAFewPixels", [](QWidget &w) { MoveMouse(w, QPoint(306, 305)); }, false},
        Touch{"Nothing", [](QWidget &) {}, false}),
    [](const auto &test) { return std::string(test.param.name); });

// Only X11 has windows of other programs to draw into; no window opens then.
TEST_F(RoomShellTest, AWindowToDrawIntoNeedsX11)
{
    KalvixOptions options;
    options.Shown = KalvixOptions::Mode::Screensaver;
    options.WindowId = 0x2a00007;
    // Made directly because Open expects Show to succeed and a room to exist.
    TRoomShell saver(options);
    EXPECT_EQ(saver.Show().toStdString(),
              "--window-id 0x2a00007 needs the X11 platform (xcb), not 'offscreen'.");
    EXPECT_EQ(saver.Room(), nullptr);
    // Holds only if earlier tests left no windows behind, which TearDown sees to.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

} // namespace
