#include "app/kalvix_app.h"
#include "app/kalvix_window.h"
#include "app/mdi_frame.h"
#include "app/window_menu.h"
#include "menu_text.h"
#include "modal_driver.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"
#include "platform/tdialog.h"
#include "qt_test_application.h"
#include "recording_window.h"
#include "view/room_view.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The compiled-in resources taken out of the program and put back: a build without them. The
// resource macros declare their functions where they are used, so they stand outside any
// namespace.
void DropResources()
{
    Q_CLEANUP_RESOURCE(kalvix_resources);
}

void RestoreResources()
{
    Q_INIT_RESOURCE(kalvix_resources);
}

namespace {

[[maybe_unused]] const bool usesProgramApp = RunTestsUnder<TKalvixApp>();

using Log = std::vector<std::string>;

// The application object is Qt's application for the whole program; every test gets a new
// main window from it.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App().InitMainWindow();
        frame = App().MainWindow();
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

    static TKalvixApp &App() { return TestApplication<TKalvixApp>(); }
    TMDIFrame *frame = nullptr;
    TKalvixWindow *client = nullptr;
    Log log;
};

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
    EXPECT_EQ(titles, (Log{"&Файл", "&Сцена", "&Вид", "&Окна", "Спр&авка"}));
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
            if (IsDocumentEntry(action)) {
                entries.push_back(action->text().toStdString());
                checked.push_back(action->isChecked());
            }
        }
        EXPECT_EQ(entries, (Log{"&1 Случайные столкновения различных тел (1)",
                                "&2 Случайные столкновения различных тел (2)"}));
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

struct PickCase {
    std::string Name;
    std::function<void(TKalvixWindow &, QMdiSubWindow &first)> Before;
    Qt::WindowStates State; // of the first room once its entry is chosen
};

void PrintTo(const PickCase &c, std::ostream *os)
{
    *os << c.Name;
}

class WindowListTest : public FrameTest, public ::testing::WithParamInterface<PickCase> {};

// The first room picked from the list is active and shown: an icon comes back as the window it
// was, a maximised room stays maximised.
TEST_P(WindowListTest, PickedRoomIsActiveAndShown)
{
    ActionOf(CM_OPEN_SCENE)->trigger();
    ActionOf(CM_OPEN_SCENE)->trigger();
    QMdiSubWindow *first = client->subWindowList(QMdiArea::CreationOrder).first();
    const QRect normal = first->geometry();
    GetParam().Before(*client, *first);
    OpenEveryPopup();
    QAction *entry = nullptr;
    for (QAction *action : Popup("&Окна")->actions()) {
        if (action->text().startsWith(QStringLiteral("&1 ")))
            entry = action;
    }
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(client->currentSubWindow(), first);
    EXPECT_EQ(first->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), GetParam().State);
    if (GetParam().State == Qt::WindowNoState) {
        EXPECT_EQ(first->geometry(), normal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, WindowListTest,
    ::testing::Values(
        PickCase{"Normal", [](TKalvixWindow &, QMdiSubWindow &) {}, Qt::WindowNoState},
        PickCase{"Minimised", [](TKalvixWindow &, QMdiSubWindow &first) { first.showMinimized(); },
                 Qt::WindowNoState},
        PickCase{"Maximised",
                 [](TKalvixWindow &client, QMdiSubWindow &first) {
                     client.setActiveSubWindow(&first);
                     first.showMaximized();
                 },
                 Qt::WindowMaximized}),
    [](const ::testing::TestParamInfo<PickCase> &c) { return c.param.Name; });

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

// A build whose resources do not load stops at the start with a message naming them, instead of
// running without a menu bar, pictures or dialogs.
TEST_F(FrameTest, RunStopsAtTheStartWhenTheResourcesDoNotLoad)
{
    DropResources();
    const auto restore = qScopeGuard([] { RestoreResources(); });
    QObject guard; // should Run go on into its event loop, it ends there at once
    QTimer::singleShot(0, &guard, [] { QCoreApplication::exit(0); });
    testing::internal::CaptureStderr();
    const int status = App().Run();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_THAT(errors, ::testing::HasSubstr("kalvix: resource :/menus/100.json is missing\n"));
    EXPECT_EQ(App().MainWindow(), frame) << "no window of its own opened";
}

// A maximised room follows its frame, resized by the window system (a window manager, or a user
// with xdotool) from huge straight to a pixel, where the frame has no height left for its
// client, and back: the room's pictures are never larger than the frame shows.
TEST_F(FrameTest, AMaximisedRoomFollowsTheFrameDownToAPixel)
{
    ActionOf(CM_OPEN_SCENE)->trigger();
    QMdiSubWindow *document = client->activeSubWindow();
    ASSERT_NE(document, nullptr);
    document->showMaximized();
    auto *room = qobject_cast<TMoveToLineToWindow *>(document->widget());
    ASSERT_NE(room, nullptr);
    for (const QSize size : {QSize(3000, 2000), QSize(1, 1), QSize(700, 10), QSize(500, 400),
                             QSize(2000, 3000), QSize(640, 480)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height());
        frame->windowHandle()->resize(size);
        QCoreApplication::processEvents();
        ASSERT_EQ(frame->size(), size) << "the frame has the window system's size";
        const QRect shown = room->rect().translated(room->mapTo(frame, QPoint())) & frame->rect();
        EXPECT_EQ(room->BackBitmap.size(), shown.size());
        EXPECT_EQ(room->RoomBitmap.size(), shown.size());
    }
}

// The original platform's document keys: Ctrl+F6 and Ctrl+Shift+F6 go round the rooms in the
// order they were opened, Ctrl+F4 closes the active room and nothing else.
class FrameKeysTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        for (int i = 0; i < 3; ++i)
            ActionOf(CM_OPEN_SCENE)->trigger();
        rooms = client->subWindowList(QMdiArea::CreationOrder);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }

    // A key as the user presses it: to whatever has the keyboard in the frame.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) const
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : frame, key, modifiers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int Active() const { return static_cast<int>(rooms.indexOf(client->activeSubWindow())); }

    QList<QMdiSubWindow *> rooms;
};

TEST_F(FrameKeysTest, CtrlF6GoesRoundTheRooms)
{
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized" : "side by side");
        if (maximized)
            client->activeSubWindow()->showMaximized();
        client->setActiveSubWindow(rooms[2]);
        const struct {
            Qt::KeyboardModifiers modifiers;
            int active;
        } presses[] = {{Qt::ControlModifier, 0},
                       {Qt::ControlModifier, 1},
                       {Qt::ControlModifier, 2},
                       {Qt::ControlModifier | Qt::ShiftModifier, 1},
                       {Qt::ControlModifier | Qt::ShiftModifier, 0},
                       {Qt::ControlModifier | Qt::ShiftModifier, 2}};
        for (const auto &p : presses) {
            Press(Qt::Key_F6, p.modifiers);
            EXPECT_EQ(Active(), p.active);
        }
        EXPECT_EQ(client->activeSubWindow()->isMaximized(), maximized);
    }
}

TEST_F(FrameKeysTest, CtrlF4ClosesTheActiveRoomOnly)
{
    ModalDriver unexpected([](QWidget *modal) { Answer(modal, IDCANCEL); });
    client->setActiveSubWindow(rooms[1]);
    Press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(client->subWindowList(QMdiArea::CreationOrder), (QList{rooms[0], rooms[2]}));
    client->activeSubWindow()->showMaximized();
    for (int left = 1; left >= 0; --left) {
        Press(Qt::Key_F4, Qt::ControlModifier);
        EXPECT_EQ(client->subWindowList().size(), left);
    }
    Press(Qt::Key_F4, Qt::ControlModifier); // no room left: nothing to close
    EXPECT_FALSE(unexpected.Ran()) << "the exit question";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(client->Timer.IsActive());
}

// The room's system menu names its key, also where the desktop hides shortcuts in context menus.
TEST_F(FrameKeysTest, SystemMenuShowsCtrlF4OnClose)
{
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    const auto restore = qScopeGuard(
        [] { QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, false); });
    const std::string ctrlF4 =
        QKeySequence(Qt::CTRL | Qt::Key_F4).toString(QKeySequence::NativeText).toStdString();
    for (QMdiSubWindow *room : rooms) {
        const QList<QAction *> items = room->systemMenu()->actions();
        const auto close = std::find_if(items.begin(), items.end(), [](const QAction *a) {
            return a->text() == QMdiSubWindow::tr("&Close");
        });
        ASSERT_NE(close, items.end());
        EXPECT_EQ(ShownText(*close).section(QLatin1Char('\t'), 1).toStdString(), ctrlF4);
    }
}

std::string KeyText(QKeyCombination key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText).toStdString();
}

// The window menu shows the document keys on items of their own, between its first and its
// last command; the open documents follow.
TEST_F(FrameKeysTest, WindowMenuShowsTheDocumentKeys)
{
    QMenu *windows = Popup("&Окна");
    ASSERT_NE(windows, nullptr);
    OpenEveryPopup();
    Log shown;
    for (const QAction *action : windows->actions())
        shown.push_back(action->isSeparator() ? "-" : ShownText(action).toStdString());
    const std::string caption = "Случайные столкновения различных тел";
    EXPECT_EQ(shown,
              (Log{"&Каскадом", "К&олонки", "&Arrange Icons", "-",
                   "Сл&едующее окно\t" + KeyText(Qt::CTRL | Qt::Key_F6),
                   "&Предыдущее окно\t" + KeyText(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
                   "&Закрыть окно\t" + KeyText(Qt::CTRL | Qt::Key_F4), "Закрыть  В&се", "-",
                   "&1 " + caption + " (1)", "&2 " + caption + " (2)", "&3 " + caption + " (3)"}));
}

// The items do what their keys do, and closing through the menu asks nothing.
TEST_F(FrameKeysTest, DocumentKeyItemsGoRoundAndClose)
{
    const QList<QAction *> &items = client->DocumentKeys();
    ASSERT_EQ(items.size(), 3);
    client->setActiveSubWindow(rooms[2]);
    items[0]->trigger();
    EXPECT_EQ(Active(), 0);
    items[1]->trigger();
    EXPECT_EQ(Active(), 2);
    items[1]->trigger();
    EXPECT_EQ(Active(), 1);
    ModalDriver unexpected([](QWidget *modal) { Answer(modal, IDCANCEL); });
    items[2]->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(client->subWindowList(QMdiArea::CreationOrder), (QList{rooms[0], rooms[2]}));
    EXPECT_FALSE(unexpected.Ran());
    EXPECT_TRUE(frame->isVisible());
}

// The letter after '&', lower case; none for a text without one.
std::optional<QChar> Mnemonic(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i; // "&&" is a plain '&'
    }
    return std::nullopt;
}

// Each Alt letter of the bar picks one popup; an item the frame adds to the menu of the
// resource takes a letter that no other item of its popup has. (The resource's «Сцена» gives
// its own «&Открыть сцену» and «&Опции» the same one.)
TEST_F(FrameKeysTest, AltLettersOfTheAddedItemsDoNotClash)
{
    OpenEveryPopup(); // the window menu lists its documents, numbered
    const auto clashes = [](const QList<QAction *> &actions, bool addedOnly) {
        std::map<QChar, std::vector<const QAction *>> byLetter;
        for (const QAction *action : actions) {
            if (const std::optional<QChar> letter = Mnemonic(action->text()))
                byLetter[*letter].push_back(action);
        }
        Log found;
        for (const auto &[letter, holders] : byLetter) {
            const bool added = std::any_of(holders.begin(), holders.end(),
                                           [](const QAction *a) { return CommandIdOf(a) == 0; });
            if (holders.size() > 1 && (added || !addedOnly))
                found.push_back(QString(letter).toStdString());
        }
        return found;
    };
    EXPECT_EQ(clashes(frame->menuBar()->actions(), false), Log{}) << "the menu bar";
    for (const QAction *title : frame->menuBar()->actions())
        EXPECT_EQ(clashes(title->menu()->actions(), true), Log{}) << title->text().toStdString();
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

// The session end the way Qt brings it for the session manager, once every program has
// answered: a quit request to the application, which closes its windows. Runs the event loop
// until the request has been handled, whether or not a window refused it.
void RequestQuitAsTheSessionDoes()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            QCoreApplication::quit();
            QCoreApplication::exit(0); // the loop ends also when the quit was refused
        },
        Qt::QueuedConnection);
    QApplication::exec();
}

enum class CloseBy { ExitCommand, CloseBox, SessionQuit };

// The session's question, answered or not asked, and then a close: a yes is for the close the
// session's end brings. When none follows before the event loop runs on (the session was
// cancelled after all), or once it served a close, every later close asks again; the
// session's own quit request comes after the loop has run on and still finds it.
struct SessionEndCase {
    std::string Name;
    std::optional<int> SessionAnswer; // none: the session asks nothing
    bool LoopRunsOn;                  // between the answer and the close
    bool EarlierClose;                // the answer serves a close first, then the frame reopens
    CloseBy Close;
    bool AskedAgain; // the exit question comes up on that close (and is refused)
    bool Closes;
};

void PrintTo(const SessionEndCase &c, std::ostream *os)
{
    *os << c.Name;
}

class SessionEndTest : public FrameTest, public ::testing::WithParamInterface<SessionEndCase> {
protected:
    void Request(CloseBy close)
    {
        switch (close) {
        case CloseBy::ExitCommand:
            ActionOf(CM_EXIT)->trigger();
            break;
        case CloseBy::CloseBox:
            frame->close();
            break;
        case CloseBy::SessionQuit:
            RequestQuitAsTheSessionDoes();
            break;
        }
    }
};

TEST_P(SessionEndTest, TheSessionsAnswerServesTheCloseItBrings)
{
    const SessionEndCase &c = GetParam();
    if (c.SessionAnswer) {
        const int answer = *c.SessionAnswer;
        ModalDriver session([answer](QWidget *modal) { Answer(modal, answer); });
        EXPECT_EQ(frame->QueryEndSession(), answer == IDOK);
        EXPECT_TRUE(session.Ran());
        EXPECT_TRUE(frame->isVisible()) << "the question alone closes nothing";
    }
    if (c.LoopRunsOn)
        QCoreApplication::processEvents();
    if (c.EarlierClose) {
        frame->close();
        ASSERT_FALSE(frame->isVisible());
        frame->show();
    }

    ModalDriver asked([](QWidget *modal) { Answer(modal, IDCANCEL); });
    Request(c.Close);
    EXPECT_EQ(asked.Ran(), c.AskedAgain);
    EXPECT_EQ(frame->isVisible(), !c.Closes);
    if (!c.EarlierClose) {
        EXPECT_EQ(client->Timer.IsActive(), !c.Closes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SessionEndTest,
    ::testing::Values(SessionEndCase{"RefusedKeepsAsking", IDCANCEL, false, false,
                                     CloseBy::CloseBox, true, false},
                      SessionEndCase{"AgreedClosesWithoutAskingAgain", IDOK, false, false,
                                     CloseBy::CloseBox, false, true},
                      SessionEndCase{"AgreedWithoutACloseExpiresForTheExitCommand", IDOK, true,
                                     false, CloseBy::ExitCommand, true, false},
                      SessionEndCase{"AgreedWithoutACloseExpiresForTheCloseBox", IDOK, true, false,
                                     CloseBy::CloseBox, true, false},
                      SessionEndCase{"AgreedServesOneClose", IDOK, false, true, CloseBy::CloseBox,
                                     true, false},
                      SessionEndCase{"QuitWithoutAQuestionAsks", std::nullopt, false, false,
                                     CloseBy::SessionQuit, true, false},
                      SessionEndCase{"QuitUsesTheAgreedAnswer", IDOK, true, false,
                                     CloseBy::SessionQuit, false, true}),
    [](const ::testing::TestParamInfo<SessionEndCase> &c) { return c.param.Name; });

} // namespace
