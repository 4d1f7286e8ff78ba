#include "app/kalvix_app.h"
#include "app/kalvix_window.h"
#include "app/mdi_frame.h"
#include "modal_driver.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"
#include "platform/tdialog.h"
#include "recording_window.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The application object is Qt's application for the whole program; every test gets a new
// main window from it.
class FrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "mdi_frame_test";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<TKalvixApp>(argc, argv);
    }
    static void TearDownTestSuite() { app.reset(); }

    void SetUp() override
    {
        app->InitMainWindow();
        frame = app->MainWindow();
        ASSERT_NE(frame, nullptr);
        client = frame->Client();
        frame->Create();
        frame->show();
    }

    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != frame) {
                EXPECT_FALSE(w->isVisible()) << "left open: " << w->metaObject()->className();
            }
        }
    }

    QMenu *Popup(const std::string &title) const
    {
        for (QAction *action : frame->menuBar()->actions()) {
            if (action->text().toStdString() == title)
                return action->menu();
        }
        return nullptr;
    }

    // Opens and closes every popup, as a user looking through the menu would.
    void OpenEveryPopup() const
    {
        for (QAction *action : frame->menuBar()->actions()) {
            action->menu()->popup(QPoint(0, 0));
            action->menu()->hide();
        }
    }

    QAction *ActionOf(int id) const
    {
        for (QAction *title : frame->menuBar()->actions()) {
            for (QAction *action : title->menu()->actions()) {
                if (CommandIdOf(action) == id)
                    return action;
            }
        }
        return nullptr;
    }

    std::map<int, bool> EnabledItems() const
    {
        std::map<int, bool> enabled;
        for (int id : {CM_EXIT, CM_OPEN_SCENE, CM_ADD_FIGURE, CM_SCENE_OPTIONS, CM_CASCADE_CHILDREN,
                       CM_TILE_CHILDREN, CM_ARRANGE_ICONS, CM_CLOSE_CHILDREN})
            enabled[id] = ActionOf(id)->isEnabled();
        return enabled;
    }

    static std::unique_ptr<TKalvixApp> app;
    TMDIFrame *frame = nullptr;
    TKalvixWindow *client = nullptr;
    Log log;
};

std::unique_ptr<TKalvixApp> FrameTest::app;

void Answer(QWidget *modal, int id)
{
    auto *dialog = qobject_cast<TDialog *>(modal);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->windowTitle().toStdString(), "Выход");
    dialog->ControlAs<QPushButton>(id)->click();
}

TEST_F(FrameTest, MainWindowIsTheCaptionedFrameAroundTheClient)
{
    EXPECT_EQ(frame->windowTitle().toStdString(), "Компьютерная графика");
    EXPECT_FALSE(frame->windowIcon().isNull());
    // Drawn from the application's SVG at every size the icon theme installs.
    QList<QSize> iconSizes = frame->windowIcon().availableSizes();
    std::sort(iconSizes.begin(), iconSizes.end(),
              [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(
        iconSizes,
        (QList<QSize>{
            {16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    EXPECT_EQ(frame->centralWidget(), client);
    EXPECT_TRUE(client->subWindowList().isEmpty()) << "the frame opens with no scene";
    EXPECT_TRUE(client->Timer.IsActive());
    Log titles;
    for (QAction *action : frame->menuBar()->actions())
        titles.push_back(action->text().toStdString());
    EXPECT_EQ(titles, (Log{"&Файл", "&Сцена", "&Окна"}));
}

TEST_F(FrameTest, SceneCommandsAreEnabledExactlyWhileASceneIsActive)
{
    const std::map<int, bool> withoutScene = {
        {CM_EXIT, true},           {CM_OPEN_SCENE, true},       {CM_ADD_FIGURE, false},
        {CM_SCENE_OPTIONS, false}, {CM_CASCADE_CHILDREN, true}, {CM_TILE_CHILDREN, true},
        {CM_ARRANGE_ICONS, true},  {CM_CLOSE_CHILDREN, true}};
    std::map<int, bool> withScene = withoutScene;
    withScene[CM_ADD_FIGURE] = true;
    withScene[CM_SCENE_OPTIONS] = true;

    EXPECT_FALSE(ActionOf(CM_ADD_FIGURE)->isEnabled()) << "grayed in the resource";
    OpenEveryPopup();
    EXPECT_EQ(EnabledItems(), withoutScene);

    ActionOf(CM_OPEN_SCENE)->trigger();
    ASSERT_EQ(client->subWindowList().size(), 1);
    OpenEveryPopup();
    EXPECT_EQ(EnabledItems(), withScene);

    ActionOf(CM_CLOSE_CHILDREN)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OpenEveryPopup();
    EXPECT_EQ(EnabledItems(), withoutScene);
}

// A command goes to the active document first, then the client, then the application.
TEST_F(FrameTest, CommandsGoToTheFirstHandlerOnTheRoute)
{
    client->AddDocument(new RecordingWindow("inactive", log, {CM_ADD_FIGURE}), "inactive", QIcon());
    client->AddDocument(new RecordingWindow("active", log, {CM_ADD_FIGURE, CM_OPEN_SCENE}),
                        "active", QIcon());
    OpenEveryPopup();
    ActionOf(CM_ADD_FIGURE)->trigger();
    ActionOf(CM_OPEN_SCENE)->trigger();
    EXPECT_EQ(log, (Log{"active:204", "active:203"}));
    EXPECT_EQ(client->subWindowList().size(), 2) << "the client did not open a scene";
}

TEST_F(FrameTest, WindowMenuListsTheOpenScenes)
{
    ActionOf(CM_OPEN_SCENE)->trigger();
    ActionOf(CM_OPEN_SCENE)->trigger();
    const QList<QMdiSubWindow *> documents = client->subWindowList(QMdiArea::CreationOrder);
    QMenu *windows = Popup("&Окна");
    ASSERT_NE(windows, nullptr);
    for (int opening = 0; opening < 2; ++opening) {
        OpenEveryPopup();
        Log entries;
        std::vector<bool> checked;
        for (QAction *action : windows->actions()) {
            if (CommandIdOf(action) == 0 && !action->isSeparator()) {
                entries.push_back(action->text().toStdString());
                checked.push_back(action->isChecked());
            }
        }
        EXPECT_EQ(entries, (Log{"&1 Случайные столкновения различных тел",
                                "&2 Случайные столкновения различных тел"}));
        EXPECT_EQ(checked, (std::vector<bool>{false, true}));
    }
    // choosing an entry activates its scene
    QAction *firstEntry = nullptr;
    for (QAction *action : windows->actions()) {
        if (action->text().startsWith(QStringLiteral("&1 ")))
            firstEntry = action;
    }
    ASSERT_NE(firstEntry, nullptr);
    firstEntry->trigger();
    EXPECT_EQ(client->currentSubWindow(), documents.first());
}

TEST_F(FrameTest, CloseAllKeepsTheFrame)
{
    ActionOf(CM_OPEN_SCENE)->trigger();
    ActionOf(CM_OPEN_SCENE)->trigger();
    ModalDriver unexpected([](QWidget *modal) { modal->close(); });
    ActionOf(CM_CLOSE_CHILDREN)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(unexpected.Ran());
    EXPECT_TRUE(client->subWindowList().isEmpty());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(client->Timer.IsActive());
}

struct CloseCase {
    std::string Name;
    std::function<void(TMDIFrame &, QAction *exit)> Request;
    int Answer;
};

void PrintTo(const CloseCase &c, std::ostream *os)
{
    *os << c.Name;
}

class FrameCloseTest : public FrameTest, public ::testing::WithParamInterface<CloseCase> {};

// The exit question runs on the exit command and on the close box; only OK closes the frame,
// stopping the timer, and the animation runs again after either answer.
TEST_P(FrameCloseTest, ExitQuestionDecides)
{
    ActionOf(CM_OPEN_SCENE)->trigger();
    int suspendedMeanwhile = -1;
    ModalDriver driver([&](QWidget *modal) {
        suspendedMeanwhile = SuspendTicks;
        Answer(modal, GetParam().Answer);
    });
    OpenEveryPopup();
    GetParam().Request(*frame, ActionOf(CM_EXIT));
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(suspendedMeanwhile, 1);
    EXPECT_EQ(SuspendTicks, 0);
    const bool closed = GetParam().Answer == IDOK;
    EXPECT_EQ(frame->isVisible(), !closed);
    EXPECT_EQ(client->Timer.IsActive(), !closed);
    EXPECT_EQ(client->subWindowList().size(), 1) << "the scenes are not asked";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FrameCloseTest,
    ::testing::Values(
        CloseCase{"ExitCommandOk", [](TMDIFrame &, QAction *exit) { exit->trigger(); }, IDOK},
        CloseCase{"ExitCommandCancel", [](TMDIFrame &, QAction *exit) { exit->trigger(); },
                  IDCANCEL},
        CloseCase{"CloseBoxOk", [](TMDIFrame &f, QAction *) { f.close(); }, IDOK},
        CloseCase{"CloseBoxCancel", [](TMDIFrame &f, QAction *) { f.close(); }, IDCANCEL}),
    [](const ::testing::TestParamInfo<CloseCase> &c) { return c.param.Name; });

TEST_F(FrameTest, RefusedSessionEndKeepsAsking)
{
    ModalDriver refuse([](QWidget *modal) { Answer(modal, IDCANCEL); });
    EXPECT_FALSE(frame->QueryEndSession());
    EXPECT_TRUE(refuse.Ran());
    EXPECT_TRUE(frame->isVisible());

    ModalDriver askedAgain([](QWidget *modal) { Answer(modal, IDCANCEL); });
    frame->close();
    EXPECT_TRUE(askedAgain.Ran());
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(FrameTest, AgreedSessionEndClosesWithoutAskingAgain)
{
    ModalDriver agree([](QWidget *modal) { Answer(modal, IDOK); });
    EXPECT_TRUE(frame->QueryEndSession());
    EXPECT_TRUE(agree.Ran());

    ModalDriver unexpected([](QWidget *modal) { Answer(modal, IDCANCEL); });
    frame->close();
    EXPECT_FALSE(unexpected.Ran());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(client->Timer.IsActive());
}

} // namespace
