/*
 * Exercises the client area that holds the rooms: passing timer ticks on, opening, numbering and
 * closing documents, laying them out, the exit question and the start of the timer. Tests send
 * commands or ticks straight to the client and then read window geometry or a log that recording
 * documents write to. SuspendTicks and the failure count of WindowTimer are shared by the whole
 * process, so the fixture resets both. Closed documents are deleted later by an event, which the
 * tests deliver by hand before looking at what remains.
 */
#include "app/kalvix_window.h"
#include "modal_driver.h"
#include "platform/command_ids.h"
#include "platform/tdialog.h"
#include "recording_window.h"
#include "scene/scena_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class ClientTest : public ::testing::Test {
protected:
    // SetupWindow is left out, so the timer does not run and a test decides itself when a tick
    // happens.
    void SetUp() override
    {
        SuspendTicks = 0;
        client = std::make_unique<TKalvixWindow>();
        client->resize(900, 600);
        client->show();
    }

    void TearDown() override
    {
        // The client goes first, while the log its recording windows write to still exists; left
        // to the destructor, log would be destroyed before client, being declared after it.
        client.reset();
        // Drops failures a test asked for but did not use up; they would otherwise hit the next
        // test that starts a timer.
        WindowTimer::FailNextStarts(0);
        SuspendTicks = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "left open: " << w->metaObject()->className();
    }

    // The name serves twice, as the window title and as the prefix of the log entries: "first"
    // logs "first:tick". The set lists commands handed on to the recording window, none by
    // default.
    QMdiSubWindow *AddRecording(const std::string &name, std::set<int> commands = {})
    {
        return client->AddDocument(new RecordingWindow(name, log, std::move(commands)),
                                   QString::fromStdString(name), QIcon());
    }

    std::unique_ptr<TKalvixWindow> client;
    Log log;
};

TEST_F(ClientTest, SuspendTicksIsClearedByConstruction)
{
    SuspendTicks = 1;
    // A second client is built while the first still lives, and no tick or set-up call follows, so
    // the constructor alone must clear the counter.
    TKalvixWindow other;
    EXPECT_EQ(SuspendTicks, 0);
}

TEST_F(ClientTest, TicksReachDocumentsInOpeningOrder)
{
    QMdiSubWindow *first = AddRecording("first");
    AddRecording("second");
    AddRecording("third");
    // The first one opened is now the active and topmost one; the order must not follow that.
    client->setActiveSubWindow(first);
    first->raise();
    client->EvTimer(TKalvixWindow::TimerId);
    client->EvTimer(TKalvixWindow::TimerId);
    // Two ticks give two full rounds in the same order, which also shows that the first round did
    // not reorder the documents.
    EXPECT_EQ(log, (Log{"first:tick", "second:tick", "third:tick", "first:tick", "second:tick",
                        "third:tick"}));
}

TEST_F(ClientTest, SuspendedTicksReachNoDocument)
{
    AddRecording("first");
    AddRecording("second");
    SuspendTicks = 1;
    client->EvTimer(TKalvixWindow::TimerId);
    EXPECT_TRUE(log.empty());
    SuspendTicks = 0;
    client->EvTimer(TKalvixWindow::TimerId);
    // One round only: the tick that came while suspended is dropped, not made up for later.
    EXPECT_EQ(log, (Log{"first:tick", "second:tick"}));
}

TEST_F(ClientTest, ClosedDocumentLeavesTheTickOrder)
{
    QMdiSubWindow *first = AddRecording("first");
    AddRecording("second");
    first->close();
    // Closing only queues the deletion, and no event loop runs here, so the event is delivered by
    // hand. Then the tick meets a document that is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    client->EvTimer(TKalvixWindow::TimerId);
    EXPECT_EQ(log, (Log{"second:tick"}));
}

TEST_F(ClientTest, TheTimerDrivesEveryDocument)
{
    AddRecording("first");
    AddRecording("second");
    client->SetupWindow();
    EXPECT_TRUE(client->Timer.IsActive());
    EXPECT_EQ(client->Timer.Period(), WindowTimer::MinimumPeriod);
    // Runs the event loop until two rounds of two documents are logged, or fails on timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() >= 4; }));
    // Stopping the timer first keeps the log from growing while it is checked.
    client->CleanupWindow();
    EXPECT_FALSE(client->Timer.IsActive());
    // Takes the entries in pairs, at 0, 2 and so on; the bound i + 1 < size keeps log[i + 1]
    // inside the log.
    for (std::size_t i = 0; i + 1 < log.size(); i += 2)
        EXPECT_EQ((Log{log[i], log[i + 1]}), (Log{"first:tick", "second:tick"})) << i;
}

TEST_F(ClientTest, OpenSceneAddsAnActiveSceneDocument)
{
    client->Command(CM_OPEN_SCENE);
    client->Command(CM_OPEN_SCENE);
    const QList<QMdiSubWindow *> documents = client->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(documents.size(), 2);
    int number = 0;
    for (QMdiSubWindow *document : documents) {
        auto *scene = qobject_cast<TScenaWindow *>(document->widget());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->Figures.Count, 1) << "the scene's own set-up has run";
        // Counts up with the creation order, so the first room must read "(1)" and the second
        // "(2)".
        EXPECT_EQ(document->windowTitle().toStdString(),
                  "Случайные столкновения различных тел (" + std::to_string(++number) + ")");
        EXPECT_FALSE(document->windowIcon().isNull());
        EXPECT_TRUE(document->testAttribute(Qt::WA_DeleteOnClose));
    }
    EXPECT_EQ(client->currentSubWindow(), documents.last());
}

// A room keeps the number it opened with: closing one renumbers none, and the next one opened
// takes the next number, also after every room was closed.
TEST_F(ClientTest, RoomsAreNumberedInOpeningOrder)
{
    const auto captions = [this] {
        Log found;
        for (const QMdiSubWindow *document : client->subWindowList(QMdiArea::CreationOrder))
            found.push_back(document->windowTitle().toStdString());
        return found;
    };
    const std::string caption = "Случайные столкновения различных тел";
    for (int i = 0; i < 3; ++i)
        client->Command(CM_OPEN_SCENE);
    // Index 1 is the room numbered 2. The numbers 1 and 3 stay and the new room gets 4, so the
    // number cannot come from counting the open rooms, which would give 3 again.
    client->subWindowList(QMdiArea::CreationOrder).at(1)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    client->Command(CM_OPEN_SCENE);
    EXPECT_EQ(captions(), (Log{caption + " (1)", caption + " (3)", caption + " (4)"}));

    client->Command(CM_CLOSE_CHILDREN);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    client->Command(CM_OPEN_SCENE);
    EXPECT_EQ(captions(), (Log{caption + " (5)"}));
}

TEST_F(ClientTest, ClientHandlesOpenSceneAndTheWindowCommands)
{
    const std::vector<std::pair<int, bool>> cases = {
        {CM_OPEN_SCENE, true},    {CM_CASCADE_CHILDREN, true}, {CM_TILE_CHILDREN, true},
        {CM_ARRANGE_ICONS, true}, {CM_CLOSE_CHILDREN, true},   {CM_EXIT, false},
        {CM_ADD_FIGURE, false},   {CM_SCENE_OPTIONS, false},
    };
    // The three false entries are commands the client must report as not its own, though they are
    // part of the same set of ids.
    for (const auto &[id, handled] : cases)
        EXPECT_EQ(client->HasCommand(id), handled) << id;
}

TEST_F(ClientTest, CloseAllClosesEveryDocumentWithoutAsking)
{
    AddRecording("first");
    AddRecording("second");
    // Here the driver is a detector: were a question to appear, it would be closed so that the
    // test does not hang, and Ran() would then report it.
    ModalDriver unexpected([](QWidget *modal) { modal->close(); });
    client->Command(CM_CLOSE_CHILDREN);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(unexpected.Ran()) << "no question before closing the documents";
    EXPECT_TRUE(client->subWindowList().isEmpty());
    // A tick after the deletion must reach none of the closed documents.
    client->EvTimer(TKalvixWindow::TimerId);
    EXPECT_TRUE(log.empty());
}

// Columns in opening order; maximised windows come back to normal to take their column.
TEST_F(ClientTest, ColumnsAreFullHeightSideBySide)
{
    AddRecording("first");
    QMdiSubWindow *second = AddRecording("second");
    AddRecording("third");
    second->showMaximized();
    client->Command(CM_TILE_CHILDREN);
    const QList<QMdiSubWindow *> documents = client->subWindowList(QMdiArea::CreationOrder);
    // A third of the width each, the last one taking what the division leaves.
    const QSize area = client->viewport()->size();
    // Integer division rounds down, so the last column takes the rest: a width of 900 gives 300
    // each, while 902 would give 300, 300 and 302.
    const int third = area.width() / 3;
    const std::vector<QRect> expected = {
        QRect(0, 0, third, area.height()), QRect(third, 0, third, area.height()),
        QRect(2 * third, 0, area.width() - 2 * third, area.height())};
    ASSERT_EQ(documents.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(documents[i]->isMaximized()) << i;
        EXPECT_EQ(documents[i]->geometry(), expected[static_cast<std::size_t>(i)]) << i;
    }
    // Whatever the rule, the columns tile the area: no gap, no overlap, the full height.
    int next = 0;
    for (const QMdiSubWindow *document : documents) {
        EXPECT_EQ(document->geometry().left(), next);
        EXPECT_EQ(document->geometry().top(), 0);
        EXPECT_EQ(document->geometry().height(), area.height());
        EXPECT_GT(document->geometry().width(), 0);
        // QRect::right() is the last column inside the rectangle, so a window from 0 with width
        // 300 ends at 299 and its neighbour must start at 300.
        next = document->geometry().right() + 1;
    }
    EXPECT_EQ(next, area.width());
}

// The columns leave the bottom row to the minimised windows.
TEST_F(ClientTest, ColumnsStopAboveMinimisedWindows)
{
    AddRecording("first");
    QMdiSubWindow *second = AddRecording("second");
    QMdiSubWindow *third = AddRecording("third");
    second->showMinimized();
    client->Command(CM_TILE_CHILDREN);
    const QRect area = client->viewport()->rect();
    EXPECT_EQ(second->geometry().bottom(), area.bottom());
    EXPECT_EQ(second->geometry().left(), 0);
    const QList<QMdiSubWindow *> documents = client->subWindowList(QMdiArea::CreationOrder);
    // The last pixel row above the minimised window. Rows count from 0, so the column height is
    // one more: with the icon's top at 570 the columns end at row 569 and are 570 high.
    const int columnsBottom = second->geometry().top() - 1;
    EXPECT_EQ(documents[0]->geometry(), QRect(0, 0, area.width() / 2, columnsBottom + 1));
    EXPECT_EQ(third->geometry(),
              QRect(area.width() / 2, 0, area.width() - area.width() / 2, columnsBottom + 1));
}

TEST_F(ClientTest, ArrangeIconsLinesUpMinimisedWindowsAtTheBottom)
{
    QMdiSubWindow *first = AddRecording("first");
    QMdiSubWindow *second = AddRecording("second");
    QMdiSubWindow *normal = AddRecording("normal");
    first->showMinimized();
    second->showMinimized();
    // Both icons are moved off the bottom row, so that lining them up is the work of the command
    // and not where minimising had put them.
    first->move(300, 40);
    second->move(20, 200);
    const QRect normalBefore = normal->geometry();
    client->Command(CM_ARRANGE_ICONS);
    const int bottom = client->viewport()->rect().bottom();
    // The +1 is there because bottom is the last row inside: with bottom 599 and a height of 30
    // the icon starts at 570. The second icon follows directly after the width of the first.
    EXPECT_EQ(first->geometry().topLeft(), QPoint(0, bottom - first->height() + 1));
    EXPECT_EQ(second->geometry().topLeft(), QPoint(first->width(), bottom - second->height() + 1));
    EXPECT_EQ(normal->geometry(), normalBefore);
}

TEST_F(ClientTest, CascadeSpreadsTheDocuments)
{
    for (const char *name : {"first", "second", "third"})
        AddRecording(name)->move(0, 0);
    // All three were put at (0, 0), so three different corners can only come from this command.
    // The set would fold equal corners into one.
    client->Command(CM_CASCADE_CHILDREN);
    std::set<std::pair<int, int>> corners;
    for (QMdiSubWindow *document : client->subWindowList())
        corners.insert({document->x(), document->y()});
    EXPECT_EQ(corners.size(), 3u);
}

// The title bar as the frame shows it: the room's top edge inside its document window.
int TitleBarOf(const QMdiSubWindow &document)
{
    return document.widget()->y();
}

// A cascade of windows (bottom to top) over area: one size, all inside the area, the first at
// its top left, each one title bar right and down from the one before, a new run on the top or
// the left edge only where that step would leave the area, no window on another; every room
// keeps two fifths of the area each way and has its picture made for its size.
void ExpectCascade(const std::vector<QMdiSubWindow *> &windows, const QRect &area)
{
    ASSERT_FALSE(windows.empty());
    // Measured on the first window, since its height depends on the style in use. A height of 0
    // would make the step below compare a window with its predecessor's own place, hence the
    // assertion.
    const int titleBar = TitleBarOf(*windows.front());
    ASSERT_GT(titleBar, 0);
    EXPECT_EQ(windows.front()->pos(), area.topLeft());
    const QSize size = windows.front()->size();
    std::set<std::pair<int, int>> corners;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const QMdiSubWindow &window = *windows[i];
        EXPECT_TRUE(corners.insert({window.x(), window.y()}).second) << i << " lies on another";
        EXPECT_EQ(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), 0) << i;
        EXPECT_EQ(window.size(), size) << i;
        EXPECT_TRUE(area.contains(window.geometry())) << i;
        const QSize room = window.widget()->size();
        // Two fifths, written as a product to avoid rounding: in an area 900 wide and 600 high a
        // room needs at least 360 by 240.
        EXPECT_GE(room.width() * 5, area.width() * 2) << i << ": room " << room.width();
        EXPECT_GE(room.height() * 5, area.height() * 2) << i << ": room " << room.height();
        // Recording windows are no scenes and have no picture, so the cast gives null and the
        // check is skipped for them.
        if (const auto *scene = qobject_cast<const TScenaWindow *>(window.widget())) {
            EXPECT_EQ(scene->RoomBitmap.size(), room) << i;
        }
        if (i == 0)
            continue;
        // Where this window belongs if the run goes on: the one before, moved by one title bar
        // each way. Only when that place sticks out of the area may the window start on the top or
        // left edge.
        const QRect stepped = windows[i - 1]->geometry().translated(titleBar, titleBar);
        if (area.contains(stepped))
            EXPECT_EQ(window.geometry(), stepped) << i;
        else
            EXPECT_TRUE(window.y() == area.top() || window.x() == area.left()) << i;
    }
}

std::vector<QMdiSubWindow *> ShownWindows(const QMdiArea &area)
{
    std::vector<QMdiSubWindow *> windows;
    // Stacking order runs from bottom to top, the order ExpectCascade needs; minimised windows
    // take no part in a cascade.
    for (QMdiSubWindow *document : area.subWindowList(QMdiArea::StackingOrder)) {
        if (!document->isMinimized())
            windows.push_back(document);
    }
    return windows;
}

struct CascadeCase {
    QSize Client;
    int Rooms;
};

// GoogleTest finds this overload by the type of its argument and uses it to show the case in a
// failure message, such as "900x600 3".
void PrintTo(const CascadeCase &c, std::ostream *os)
{
    *os << c.Client.width() << "x" << c.Client.height() << " " << c.Rooms;
}

class CascadeTest : public ClientTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(CascadeTest, RoomsKeepAUsableSize)
{
    client->resize(GetParam().Client);
    for (int i = 0; i < GetParam().Rooms; ++i)
        client->Command(CM_OPEN_SCENE);
    client->Command(CM_CASCADE_CHILDREN);
    const std::vector<QMdiSubWindow *> windows = ShownWindows(*client);
    // Must hold before back() is used below, and shows that no room was lost or minimised on the
    // way.
    ASSERT_EQ(windows.size(), static_cast<std::size_t>(GetParam().Rooms));
    ExpectCascade(windows, client->viewport()->rect());
    EXPECT_EQ(client->currentSubWindow(), windows.back()) << "the front room stays active";
}

std::vector<CascadeCase> CascadeCases()
{
    std::vector<CascadeCase> cases;
    for (const QSize &client : {QSize(900, 600), QSize(640, 480), QSize(1400, 1000)}) {
        for (int rooms = 1; rooms <= 10; ++rooms)
            cases.push_back({client, rooms});
        // Each client size gets eleven cases, 33 in all. Fifty rooms press hardest on the rules
        // that no two share a corner and that each stays usable.
        cases.push_back({client, 50});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Frames, CascadeTest, ::testing::ValuesIn(CascadeCases()),
                         [](const ::testing::TestParamInfo<CascadeCase> &c) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, as in "900x600_10".
                             return std::to_string(c.param.Client.width()) + "x" +
                                    std::to_string(c.param.Client.height()) + "_" +
                                    std::to_string(c.param.Rooms);
                         });

// A maximised room is cascaded as a normal one; the minimised ones keep their row at the
// bottom and the cascade stops above it.
TEST_F(ClientTest, CascadeRestoresMaximisedAndLeavesTheIcons)
{
    for (const char *name : {"first", "second", "third", "fourth"})
        AddRecording(name);
    const QList<QMdiSubWindow *> documents = client->subWindowList(QMdiArea::CreationOrder);
    documents[1]->showMinimized();
    documents[2]->showMaximized();
    client->Command(CM_CASCADE_CHILDREN);
    const QRect area = client->viewport()->rect();
    const QRect icon = documents[1]->geometry();
    EXPECT_TRUE(documents[1]->isMinimized());
    EXPECT_EQ(icon.bottomLeft(), area.bottomLeft());
    const std::vector<QMdiSubWindow *> windows = ShownWindows(*client);
    ASSERT_EQ(windows.size(), 3u);
    // This QRect constructor takes the bottom right corner as a point inside the rectangle, so the
    // row just above the icons is the last one the cascade may use.
    ExpectCascade(windows, QRect(area.topLeft(), QPoint(area.right(), icon.top() - 1)));
}

// Worked out: 900 x 600 gives 675 x 450. For 500 x 360 three quarters are 375 x 270, raised to 400
// x 300. For 450 x 280 the minimum of 400 x 300 is too high, so the height is cut to 280.
struct OpeningCase {
    QSize Client;
    QSize Room; // three quarters of the client, at least 400 x 300, at most the client
};

void PrintTo(const OpeningCase &c, std::ostream *os)
{
    *os << c.Client.width() << "x" << c.Client.height();
}

class OpeningTest : public ClientTest, public ::testing::WithParamInterface<OpeningCase> {};

// Each new room opens wholly inside the client, one title bar right and down from the one
// opened before it, and where that would leave the client starts a new run on its top or left
// edge. No room opens on another until every run has been used and the rooms start again at
// the top left.
TEST_P(OpeningTest, NewRoomsOpenInsideOneTitleBarOn)
{
    client->resize(GetParam().Client);
    const QRect area = client->viewport()->rect();
    // The expected room sizes are worked out from the client size, so they hold only if the
    // viewport fills the client completely.
    ASSERT_EQ(area.size(), GetParam().Client);
    int startsAgain = 0;
    std::set<std::pair<int, int>> corners;
    bool cycled = false;
    for (int i = 0; i < 12; ++i) {
        client->Command(CM_OPEN_SCENE);
        const QList<QMdiSubWindow *> documents = client->subWindowList(QMdiArea::CreationOrder);
        const QMdiSubWindow &room = *documents.last();
        EXPECT_EQ(room.size(), GetParam().Room) << i;
        EXPECT_TRUE(area.contains(room.geometry())) << i;
        // The insertion stands first in the condition so that the corner is recorded on every
        // pass. The first repeated corner must be the top left one; later repeats belong to the
        // next time round and are not checked again.
        if (!corners.insert({room.x(), room.y()}).second && !cycled) {
            EXPECT_EQ(room.pos(), area.topLeft()) << i << " lies on another";
            cycled = true; // from here on the runs come round again
        }
        if (i == 0) {
            EXPECT_EQ(room.pos(), area.topLeft());
            continue;
        }
        // The room opened just before this one. The first pass has left the loop body by now, so
        // there are at least two documents.
        const QMdiSubWindow &before = *documents[documents.size() - 2];
        const int titleBar = TitleBarOf(before);
        const QRect stepped(before.pos() + QPoint(titleBar, titleBar), room.size());
        if (area.contains(stepped)) {
            EXPECT_EQ(room.pos(), stepped.topLeft()) << i;
        } else {
            EXPECT_TRUE(room.y() == area.top() || room.x() == area.left()) << i;
            ++startsAgain;
        }
    }
    // Makes sure the branch for a new run was really taken; otherwise its check could pass without
    // ever being tried.
    EXPECT_GT(startsAgain, 0) << "twelve rooms run past the client";
}

INSTANTIATE_TEST_SUITE_P(Frames, OpeningTest,
                         ::testing::Values(OpeningCase{QSize(900, 600), QSize(675, 450)},
                                           OpeningCase{QSize(640, 480), QSize(480, 360)},
                                           OpeningCase{QSize(1400, 1000), QSize(1050, 750)},
                                           OpeningCase{QSize(500, 360), QSize(400, 300)},
                                           OpeningCase{QSize(450, 280), QSize(400, 280)}),
                         [](const ::testing::TestParamInfo<OpeningCase> &c) {
                             return std::to_string(c.param.Client.width()) + "x" +
                                    std::to_string(c.param.Client.height());
                         });

struct QuestionCase {
    std::string Name;
    // Called while the question is open; it has to close the dialog, or CanClose would not return.
    std::function<void(TDialog &)> Answer;
    bool Closes;
};

void PrintTo(const QuestionCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ExitQuestionTest : public ClientTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(ExitQuestionTest, AnswerDecidesAndTicksResume)
{
    // Starting at 1 and ending at 0 shows that the answer clears the counter whatever it was
    // before, also when the program stays open.
    SuspendTicks = 1; // a paused scene: the question resumes the animation all the same
    int suspendedMeanwhile = -1;
    std::string caption;
    ModalDriver driver([&](QWidget *modal) {
        suspendedMeanwhile = SuspendTicks;
        caption = modal->windowTitle().toStdString();
        auto *dialog = qobject_cast<TDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        GetParam().Answer(*dialog);
    });
    EXPECT_EQ(client->CanClose(), GetParam().Closes);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(caption, "Выход");
    EXPECT_EQ(suspendedMeanwhile, 1);
    EXPECT_EQ(SuspendTicks, 0);
}

void Click(TDialog &dialog, int id)
{
    auto *button = dialog.ControlAs<QPushButton>(id);
    ASSERT_NE(button, nullptr);
    button->click();
}

// Only the OK button lets the client close. Escape and closing the dialog itself must count as
// Cancel.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExitQuestionTest,
    ::testing::Values(QuestionCase{"Ok", [](TDialog &d) { Click(d, IDOK); }, true},
                      QuestionCase{"Cancel", [](TDialog &d) { Click(d, IDCANCEL); }, false},
                      QuestionCase{"Escape",
                                   [](TDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
                      QuestionCase{"CloseBox", [](TDialog &d) { d.close(); }, false}),
    [](const ::testing::TestParamInfo<QuestionCase> &c) { return c.param.Name; });

// Timer start-up: Retry asks for the timer again; after Cancel it is asked for once more and
// the program then ends with exit code 0 whether or not that last request succeeded.
struct TimerCase {
    std::string Name;
    // How many requests in a row fail, counted from the first one. With 3 in RetryThenCancel, the
    // first request, the retry and the last one after Cancel all fail, so no timer runs. With 1 in
    // CancelLastRequestSucceeds only the first fails: the timer ends up running, yet the program
    // quits.
    int FailingStarts;
    std::vector<QMessageBox::StandardButton> Answers;
    bool Running;
    bool Quits;
};

void PrintTo(const TimerCase &c, std::ostream *os)
{
    *os << c.Name;
}

class TimerStartTest : public ClientTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerStartTest, RetryCancelLoop)
{
    const TimerCase &c = GetParam();
    WindowTimer::FailNextStarts(c.FailingStarts);
    std::size_t answered = 0;
    std::vector<std::string> texts;
    ModalDriver driver(
        [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            texts.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
            EXPECT_EQ(box->standardButtons(), QMessageBox::Retry | QMessageBox::Cancel);
            // Stops the next line from reading past the list of answers when more boxes appear
            // than the case allows for.
            ASSERT_LT(answered, c.Answers.size()) << "more boxes than expected";
            box->button(c.Answers[answered++])->click();
        },
        ModalDriver::Every);
    client->SetupWindow();
    EXPECT_EQ(answered, c.Answers.size());
    // Builds a list of as many equal texts as there are answers, so a case without answers expects
    // no box at all.
    EXPECT_EQ(texts, Log(c.Answers.size(), "Kalvix|Could not Create Timer"));
    EXPECT_EQ(client->Timer.IsActive(), c.Running);

    // Every failing request was made: the next one succeeds.
    WindowTimer probe;
    // Fails if the client made fewer requests than there were failures to use up, because a
    // left-over failure would then hit this one.
    EXPECT_TRUE(probe.Start(0, 10));

    // A quit request, if any, was queued ahead of this fallback.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(5); });
    fallback.start(200);
    // Returns 0 when a quit was asked for; otherwise the loop runs until the fallback ends it with
    // 5 after 200 milliseconds, so a case without a quit cannot hang.
    EXPECT_EQ(QCoreApplication::exec(), c.Quits ? 0 : 5);
}

using B = QMessageBox::StandardButton;

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerStartTest,
    ::testing::Values(TimerCase{"Started", 0, {}, true, false},
                      TimerCase{"RetryThenStarted", 1, {B::Retry}, true, false},
                      TimerCase{"RetryTwice", 2, {B::Retry, B::Retry}, true, false},
                      TimerCase{"CancelLastRequestSucceeds", 1, {B::Cancel}, true, true},
                      TimerCase{"CancelLastRequestFails", 2, {B::Cancel}, false, true},
                      TimerCase{"RetryThenCancel", 3, {B::Retry, B::Cancel}, false, true}),
    [](const ::testing::TestParamInfo<TimerCase> &c) { return c.param.Name; });

} // namespace
