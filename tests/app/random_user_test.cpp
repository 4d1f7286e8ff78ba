// A randomized user on the whole program off screen: rooms opened and closed, figures added and
// deleted, clicks anywhere, every dialog with random values, resizes from nothing to very large,
// keys, the window commands and the exit question, with ticks in between. After every action
// the program must agree with a small model of what the user did.
//
// Replay a failing seed with KALVIX_RANDOM_USER_SEED=<seed>; KALVIX_RANDOM_USER_ACTIONS=<n>
// sets the number of actions per seed.
#include "app/kalvix_app.h"
#include "app/kalvix_window.h"
#include "app/mdi_frame.h"
#include "app/window_menu.h"
#include "body/body_transforms.h"
#include "dialogs/control_ids.h"
#include "dialogs/main_options.h"
#include "dialogs/option_scena.h"
#include "dialogs/options_telo.h"
#include "geometry/truncate.h"
#include "platform/base_demo_window.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"
#include "platform/tdialog.h"
#include "qt_test_application.h"
#include "scene/scena_window.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int SmallestDepth = 200;
constexpr char32_t PauseKey = U'\u0437';
// The tallest room a window here can give is about two million units (700 units a pixel, 3000
// pixels); a body this far out has run away.
constexpr double RunawayDistance = 1e7;

#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultActions = 500; // the sanitizers make every action several times slower
#else
constexpr int DefaultActions = 1000;
#endif

int ActionsPerSeed()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KALVIX_RANDOM_USER_ACTIONS", &ok);
    return ok && n > 0 ? n : DefaultActions;
}

std::vector<std::uint32_t> Seeds()
{
    bool ok = false;
    const int replay = qEnvironmentVariableIntValue("KALVIX_RANDOM_USER_SEED", &ok);
    if (ok)
        return {static_cast<std::uint32_t>(replay)};
    return {1, 2, 3, 4, 1234, 20261222, 777, 31337};
}

// One Qt application, the program's own, for every seed.
[[maybe_unused]] const bool usesProgramApp = RunTestsUnder<TKalvixApp>();

// What the user knows of one room: it holds the figures added less those deleted, and its
// pause follows the pause key and the clicks.
struct RoomModel {
    QPointer<QMdiSubWindow> Document;
    QPointer<TScenaWindow> Room;
    int Figures = 1; // every room starts with its crystal
    int Paused = 0;
    int LongZ = 500;
};

// Reads an edit as the program reads a digits-only text: empty reads as 0.
int TypedNumber(const QLineEdit *edit)
{
    const QString text = edit ? edit->text() : QString();
    return text.isEmpty() ? 0 : text.toInt();
}

bool Finite(Tochka p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The first place where a figure's coordinates are not all finite, or empty.
std::string NonFinite(const Figue &f)
{
    if (!Finite(f.Velocity) || !Finite(f.Spin))
        return "velocity or spin";
    for (const Spisok *points : {f.Body.View.get(), f.Body.Model.get()}) {
        for (int i = 0; points && i < points->Capacity(); ++i) {
            if (!Finite(points->Get(i)))
                return "point " + std::to_string(i);
        }
    }
    return {};
}

std::vector<Figue *> FiguresOf(TScenaWindow &room)
{
    std::vector<Figue *> figures;
    for (int i = 0; i < room.Figures.Count; ++i) {
        room.Figures.Select(i);
        figures.push_back(room.Figures.GetCurrent());
    }
    return figures;
}

// Is the click inside some body's square, as the room tests it: centre +- the truncated
// radius, in room units, every bound excluded.
bool ClickHitsABody(TScenaWindow &room, QPoint click)
{
    const double mx = click.x() * room.Scale;
    const double my = click.y() * room.Scale;
    for (Figue *f : FiguresOf(room)) {
        const int r = TruncToInt(f->Radius());
        const Tochka p = f->Center();
        if (p.x - r < mx && mx < p.x + r && p.y - r < my && my < p.y + r)
            return true;
    }
    return false;
}

class RandomUser {
public:
    RandomUser(TKalvixApp &application, std::uint32_t seed)
        : app(application), random(seed), seedUsed(seed)
    {
    }

    // Plays n actions; false at the first disagreement with the model, which is reported.
    bool Play(int n);

private:
    // Random choices.
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <class T> const T &Pick(const std::vector<T> &items)
    {
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }

    void StartSession();
    void Act();
    void Note(const std::string &what);

    // The actions.
    void OpenRoom();
    void AddFromMenu();
    void RightClick();
    void LeftClick();
    void SceneOptions();
    void Key();
    void Resize();
    void WindowCommand();
    void CloseOne();
    void CloseAll();
    void Activate();
    void ExitQuestion();
    void Ticks(int n);

    // Helpers the actions share.
    bool Choose(int id);
    RoomModel *ActiveRoom();
    RoomModel *AnyRoom();
    void Click(TScenaWindow &room, QPoint at, Qt::MouseButton button);
    void FillEdit(QLineEdit *edit);
    int ButtonForEnter(TDialog &dialog, const std::vector<int> &buttons);
    int CloseDialog(TDialog &dialog, const std::vector<int> &buttons);
    void AddFigureDialog(RoomModel &room, bool fromMenu);
    void ExpectFrozen(const char *dialog);
    void Settle();

    // The checks.
    bool Check();
    void Fail(const std::string &what);

    TKalvixApp &app;
    std::minstd_rand random;
    std::uint32_t seedUsed;
    TMDIFrame *frame = nullptr;
    TKalvixWindow *client = nullptr;
    std::vector<RoomModel> rooms;
    int suspendTicks = 0;
    int action = 0;
    std::deque<std::string> recent; // the last actions, for the report
    std::vector<std::string> failures;
    std::map<std::string, long> tally; // what the run did, printed at its end
};

void RandomUser::Note(const std::string &what)
{
    recent.push_back(std::to_string(action) + ": " + what);
    if (recent.size() > 12)
        recent.pop_front();
}

void RandomUser::Fail(const std::string &what)
{
    failures.push_back(what);
}

void RandomUser::StartSession()
{
    app.InitMainWindow(); // a previous frame goes, with its rooms
    frame = app.MainWindow();
    client = frame->Client();
    frame->Create();
    client->Timer.Stop(); // ticks come from the user's script, so a seed replays exactly
    frame->show();
    rooms.clear();
    suspendTicks = 0;
    Settle();
}

bool RandomUser::Play(int n)
{
    SetPlacementClock([next = std::int64_t{seedUsed} * 10000]() mutable { return next++; });
    StartSession();
    for (action = 1; action <= n; ++action) {
        Act();
        Ticks(Below(4));
        if (!Check())
            break;
    }
    SetPlacementClock({});
    std::cout << "random user: seed " << seedUsed << " did";
    for (const auto &[what, times] : tally)
        std::cout << " " << times << " " << what << ";";
    std::cout << std::endl;
    if (failures.empty())
        return true;
    std::ostringstream report;
    report << "seed " << seedUsed << ", action " << action << " of " << n
           << " (replay: KALVIX_RANDOM_USER_SEED=" << seedUsed << ")\n";
    for (const std::string &f : failures)
        report << "  " << f << "\n";
    report << "last actions:\n";
    for (const std::string &r : recent)
        report << "  " << r << "\n";
    ADD_FAILURE() << report.str();
    return false;
}

void RandomUser::Act()
{
    // Weights: the actions that open dialogs and resize are the ones most likely to go wrong.
    const int roll = Below(100);
    if (rooms.empty() && roll < 60)
        return OpenRoom();
    if (roll < 5)
        return OpenRoom();
    if (roll < 17)
        return AddFromMenu();
    if (roll < 27)
        return RightClick();
    if (roll < 47)
        return LeftClick();
    if (roll < 53)
        return SceneOptions();
    if (roll < 64)
        return Key();
    if (roll < 77)
        return Resize();
    if (roll < 83)
        return WindowCommand();
    if (roll < 87)
        return Activate();
    if (roll < 89)
        return CloseOne();
    if (roll < 90)
        return CloseAll();
    if (roll < 91)
        return ExitQuestion();
    Note("ticks");
    Ticks(1 + Below(20));
}

void RandomUser::Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void RandomUser::Ticks(int n)
{
    // While the ticks are suspended nothing may move.
    std::vector<Tochka> before;
    if (suspendTicks != 0) {
        for (RoomModel &r : rooms) {
            for (Figue *f : r.Room ? FiguresOf(*r.Room) : std::vector<Figue *>{})
                before.push_back(f->Center());
        }
    }
    for (int i = 0; i < n; ++i)
        client->EvTimer(TKalvixWindow::TimerId);
    tally["ticks"] += n;
    if (suspendTicks != 0) {
        std::vector<Tochka> after;
        for (RoomModel &r : rooms) {
            for (Figue *f : r.Room ? FiguresOf(*r.Room) : std::vector<Figue *>{})
                after.push_back(f->Center());
        }
        if (n > 0 && !(before == after))
            Fail("a figure moved while the ticks were suspended");
    }
}

// The user opens the popup (which enables its items from the active window), then chooses the
// item if it is enabled. False when it is grayed.
bool RandomUser::Choose(int id)
{
    for (QAction *title : frame->menuBar()->actions()) {
        QMenu *popup = title->menu();
        for (QAction *item : popup ? popup->actions() : QList<QAction *>{}) {
            if (CommandIdOf(item) != id)
                continue;
            popup->popup(QPoint(0, 0));
            popup->hide();
            if (!item->isEnabled())
                return false;
            item->trigger();
            return true;
        }
    }
    Fail("no menu item " + std::to_string(id));
    return false;
}

RoomModel *RandomUser::ActiveRoom()
{
    QMdiSubWindow *current = client->currentSubWindow();
    for (RoomModel &r : rooms) {
        if (current && r.Document == current)
            return &r;
    }
    return nullptr;
}

RoomModel *RandomUser::AnyRoom()
{
    return rooms.empty() ? nullptr
                         : &rooms[static_cast<std::size_t>(Below(static_cast<int>(rooms.size())))];
}

void RandomUser::Click(TScenaWindow &room, QPoint at, Qt::MouseButton button)
{
    const QPointF p(at);
    QMouseEvent press(QEvent::MouseButtonPress, p, room.mapToGlobal(p), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&room, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, room.mapToGlobal(p), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&room, &release);
}

// Runs act on the next modal dialog from inside its own event loop; whatever act does, the
// dialog is closed afterwards so that a broken close path fails instead of hanging.
class WhenDialogOpens {
public:
    explicit WhenDialogOpens(std::function<void(TDialog &)> action) : act(std::move(action))
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { Look(); });
        timer.start(0);
    }

    bool Opened() const { return opened; }
    bool LeftOpen() const { return leftOpen; }

private:
    void Look()
    {
        auto *dialog = qobject_cast<TDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer.stop();
        opened = true;
        const QPointer<TDialog> alive(dialog);
        act(*dialog);
        if (alive && alive->isVisible()) {
            leftOpen = true;
            alive->done(-1);
        }
    }

    std::function<void(TDialog &)> act;
    QTimer timer;
    bool opened = false;
    bool leftOpen = false;
};

// While any dialog is open the ticks are suspended, and a tick moves nothing.
void RandomUser::ExpectFrozen(const char *dialog)
{
    if (SuspendTicks != 1)
        Fail(std::string("SuspendTicks is not 1 while the ") + dialog + " is open");
    const int kept = suspendTicks;
    suspendTicks = 1;
    Ticks(1);
    suspendTicks = kept;
}

// A random value for a numeric edit, entered as a user enters it: typed over what is there,
// deleted, pasted, or left alone.
void RandomUser::FillEdit(QLineEdit *edit)
{
    if (!edit)
        return;
    static const std::vector<QString> pasted{"abc", "-5",           "1e9",  "12345",
                                             " 7",  "\u0661\u0662", "0x1F", "3.5"};
    QTest::mouseClick(edit, Qt::LeftButton); // the edit takes the focus
    switch (Below(8)) {
    case 0:
        return; // left as shown
    case 1:
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    case 2:
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("0"));
        return;
    case 3:
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("999"));
        return;
    case 4:
        QGuiApplication::clipboard()->setText(Pick(pasted));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return;
    case 5:
        QTest::keyClicks(edit, QStringLiteral("x-.+ "));
        return;
    default:
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(Below(1000)));
        return;
    }
}

// Enter presses the push button that has the focus; otherwise it is the dialog's OK.
int RandomUser::ButtonForEnter(TDialog &dialog, const std::vector<int> &buttons)
{
    QWidget *focus = dialog.focusWidget();
    for (int id : buttons) {
        if (focus && focus == dialog.Control(id) && qobject_cast<QPushButton *>(focus))
            return id;
    }
    return IDOK;
}

// Closes the dialog one of the ways a user can: a button, Enter, Esc or the close box. Returns
// the command that closed it.
int RandomUser::CloseDialog(TDialog &dialog, const std::vector<int> &buttons)
{
    QWidget *focus = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    switch (Below(6)) {
    case 0: {
        const int id = ButtonForEnter(dialog, buttons);
        QTest::keyClick(focus, Qt::Key_Return);
        return id;
    }
    case 1:
        QTest::keyClick(focus, Qt::Key_Escape);
        return IDCANCEL;
    case 2:
        dialog.close();
        return IDCANCEL;
    default: {
        const int id = Pick(buttons);
        if (auto *button = dialog.ControlAs<QPushButton>(id))
            QTest::mouseClick(button, Qt::LeftButton);
        return id;
    }
    }
}

void RandomUser::OpenRoom()
{
    Note("open a room");
    const int before = static_cast<int>(client->subWindowList().size());
    if (!Choose(CM_OPEN_SCENE))
        return Fail("the open-scene item is grayed");
    Settle();
    const QList<QMdiSubWindow *> documents = client->subWindowList(QMdiArea::CreationOrder);
    if (documents.size() != before + 1)
        return Fail("no room was opened");
    RoomModel r;
    r.Document = documents.last();
    r.Room = qobject_cast<TScenaWindow *>(documents.last()->widget());
    rooms.push_back(r);
    ++tally["rooms opened"];
}

// The add-figure dialog, from the menu or the right button: a kind is added only when an item
// was selected and "Добавить" or Enter (the dialog's OK) closed the dialog.
void RandomUser::AddFigureDialog(RoomModel &room, bool fromMenu)
{
    int chosen = -1;
    int closedBy = IDCANCEL;
    WhenDialogOpens next([&](TDialog &dialog) {
        ExpectFrozen("add-figure dialog");
        auto *list = dialog.ControlAs<QListWidget>(AddFigueIds::FigureList);
        if (list && list->count() > 0 && !OneIn(4)) {
            chosen = Below(list->count());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(chosen)).center());
        }
        if (OneIn(2)) { // the button this dialog is for
            QTest::mouseClick(dialog.ControlAs<QPushButton>(AddFigueIds::Add), Qt::LeftButton);
            closedBy = AddFigueIds::Add;
        } else {
            closedBy = CloseDialog(dialog, {AddFigueIds::Add, IDCANCEL});
        }
    });
    if (fromMenu) {
        if (!Choose(CM_ADD_FIGURE))
            return Fail("the add-figure item is grayed while a room is active");
    } else {
        const QSize size = room.Room->size();
        Click(*room.Room, {Below(std::max(1, size.width())), Below(std::max(1, size.height()))},
              Qt::RightButton);
    }
    if (!next.Opened() || next.LeftOpen())
        return Fail("the add-figure dialog did not open and close");
    Note(std::string(fromMenu ? "menu" : "right click") + ": add-figure dialog, item " +
         std::to_string(chosen) + ", closed by " + std::to_string(closedBy));
    suspendTicks = 0;
    room.Paused = 0;
    ++tally["add-figure dialogs"];
    if (chosen >= 0 && (closedBy == AddFigueIds::Add || closedBy == IDOK)) {
        ++room.Figures;
        ++tally["figures added"];
    }
    Settle();
}

void RandomUser::AddFromMenu()
{
    RoomModel *room = ActiveRoom();
    if (!room) {
        Note("menu: add figure without an active room");
        if (Choose(CM_ADD_FIGURE))
            Fail("the add-figure item is enabled without an active room");
        return;
    }
    AddFigureDialog(*room, true);
}

void RandomUser::RightClick()
{
    if (RoomModel *room = AnyRoom())
        AddFigureDialog(*room, false);
}

// Anywhere in the room, or on a body. A click on a body opens its options; every click clears
// the room's pause, and one that opens no dialog leaves the suspension as it was.
void RandomUser::LeftClick()
{
    RoomModel *room = AnyRoom();
    if (!room)
        return;
    TScenaWindow &scene = *room->Room;
    QPoint at(Below(std::max(1, scene.width())), Below(std::max(1, scene.height())));
    const std::vector<Figue *> figures = FiguresOf(scene);
    if (!figures.empty() && scene.Scale > 0.0 && OneIn(2)) { // aim at a body
        const Tochka c = Pick(figures)->Center();
        at = QPoint(TruncToInt(c.x / scene.Scale), TruncToInt(c.y / scene.Scale));
    }
    const bool hit = ClickHitsABody(scene, at);

    Figue *edited = nullptr;
    int closedBy = IDCANCEL;
    int size = 10;
    WhenDialogOpens next([&](TDialog &dialog) {
        ExpectFrozen("body options");
        auto &options = static_cast<OptionsTelo &>(dialog);
        edited = options.Figure;
        for (auto *edits : {&options.SpeedEdit, &options.SpinEdit, &options.ColourEdit}) {
            for (QLineEdit *edit : *edits) {
                if (OneIn(3))
                    FillEdit(edit);
            }
        }
        if (OneIn(2))
            FillEdit(options.SizeEdit);
        size = TypedNumber(options.SizeEdit);
        closedBy = CloseDialog(dialog, {IDOK, IDCANCEL, OptionsTeloIds::Delete});
    });
    Click(scene, at, Qt::LeftButton);
    Note("left click at " + std::to_string(at.x()) + ", " + std::to_string(at.y()) +
         (next.Opened() ? ": body options closed by " + std::to_string(closedBy) + ", size " +
                              std::to_string(size)
                        : ": no body"));
    if (next.Opened() != hit)
        return Fail(hit ? "a click on a body opened no dialog"
                        : "a click beside every body "
                          "opened a dialog");
    if (next.LeftOpen())
        return Fail("the body options stayed open");
    if (next.Opened()) {
        if (std::find(figures.begin(), figures.end(), edited) == figures.end())
            return Fail("the body options showed a figure of another room");
        suspendTicks = 0;
        ++tally["body options dialogs"];
        if (closedBy == OptionsTeloIds::Delete || (closedBy == IDOK && size == 0)) {
            --room->Figures;
            ++tally["figures deleted"];
        }
    }
    ++tally["left clicks"];
    room->Paused = 0;
    Settle();
}

void RandomUser::SceneOptions()
{
    RoomModel *room = ActiveRoom();
    int closedBy = IDCANCEL;
    int depth = 0;
    WhenDialogOpens next([&](TDialog &dialog) {
        ExpectFrozen("scene options");
        auto &options = static_cast<OptionScena &>(dialog);
        for (QLineEdit *edit :
             {options.DepthEdit, options.TransparencyEdit, options.BrightnessEdit}) {
            if (!OneIn(3))
                FillEdit(edit);
        }
        depth = TypedNumber(options.DepthEdit);
        closedBy = CloseDialog(dialog, {IDOK, IDCANCEL});
    });
    const bool chosen = Choose(CM_SCENE_OPTIONS);
    Note("menu: scene options" + (next.Opened() ? ", depth " + std::to_string(depth) +
                                                      ", closed by " + std::to_string(closedBy)
                                                : std::string(" (grayed)")));
    if (chosen != (room != nullptr))
        return Fail("the scene options item is enabled exactly while a room is active");
    if (!room)
        return;
    if (!next.Opened() || next.LeftOpen())
        return Fail("the scene options did not open and close");
    suspendTicks = 0;
    ++tally["scene options dialogs"];
    if (closedBy == IDOK)
        room->LongZ = std::max(depth * 10, SmallestDepth);
    Settle();
}

// Character keys set the suspension from the room's pause; 'з' toggles the pause first. Keys
// without a character change nothing.
void RandomUser::Key()
{
    struct Press {
        Qt::Key key;
        const char16_t *text;
    };
    static const std::vector<Press> keys{
        {Qt::Key_unknown, u"\u0437"},
        {Qt::Key_unknown, u"\u0437"},
        {Qt::Key_unknown, u"\u0417"},
        {Qt::Key_A, u"a"},
        {Qt::Key_1, u"1"},
        {Qt::Key_Space, u" "},
        {Qt::Key_Return, u"\r"},
        {Qt::Key_Escape, u"\x1b"},
        {Qt::Key_Left, u""},
        {Qt::Key_F1, u""},
        {Qt::Key_Shift, u""},
        {Qt::Key_unknown, u"\u0437\u0437"},
    };
    // A few keys in a row, each to any room: one room's key undoes another's pause.
    for (int burst = 1 + Below(3); burst > 0; --burst) {
        RoomModel *room = AnyRoom();
        if (!room)
            return;
        const Press &p = Pick(keys);
        const QString text = QString::fromUtf16(p.text);
        QKeyEvent press(QEvent::KeyPress, p.key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(room->Room, &press);
        QKeyEvent release(QEvent::KeyRelease, p.key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(room->Room, &release);
        Note("key " + text.toStdString() + " in room " + std::to_string(room - rooms.data()));
        ++tally["keys"];
        for (const char32_t ch : text.toUcs4()) {
            if (ch == PauseKey)
                room->Paused = room->Paused == 0 ? 1 : 0;
            suspendTicks = room->Paused;
        }
        Settle();
    }
}

// A room, its document window or the frame, from nothing to very large (bounded so that the
// pictures stay a few dozen megabytes).
void RandomUser::Resize()
{
    static const std::vector<QSize> sizes{{0, 0},    {1, 1},       {0, 300}, {300, 0},  {1, 3000},
                                          {4000, 1}, {4000, 3000}, {2, 2},   {700, 400}};
    const QSize size = OneIn(2) ? Pick(sizes) : QSize(Below(1200), Below(900));
    RoomModel *room = AnyRoom();
    const int what = room ? Below(4) : 3;
    std::ostringstream note;
    note << "resize ";
    switch (what) {
    case 0:
        note << "room";
        room->Room->resize(size);
        break;
    case 1:
        note << "document";
        room->Document->resize(size);
        break;
    case 2: {
        static const std::vector<const char *> states{"minimised", "maximised", "normal"};
        const int state = Below(3);
        note << "document " << states[static_cast<std::size_t>(state)];
        if (state == 0)
            room->Document->showMinimized();
        else if (state == 1)
            room->Document->showMaximized();
        else
            room->Document->showNormal();
        break;
    }
    default:
        note << "frame";
        frame->resize(size);
        break;
    }
    note << " to " << size.width() << " x " << size.height();
    Note(note.str());
    ++tally["resizes"];
    Settle();
}

void RandomUser::WindowCommand()
{
    static const std::vector<int> commands{CM_CASCADE_CHILDREN, CM_TILE_CHILDREN, CM_ARRANGE_ICONS};
    const int id = Pick(commands);
    Note("menu: window command " + std::to_string(id));
    ++tally["window commands"];
    if (!Choose(id))
        Fail("a window command is grayed");
    Settle();
}

// A document from the window menu's list, or by a click on its frame.
void RandomUser::Activate()
{
    RoomModel *room = AnyRoom();
    if (!room)
        return;
    if (OneIn(2)) {
        Note("activate a room directly");
        client->setActiveSubWindow(room->Document);
        return Settle();
    }
    for (QAction *title : frame->menuBar()->actions()) {
        QMenu *popup = title->menu();
        if (!popup)
            continue;
        popup->popup(QPoint(0, 0)); // the window menu lists the documents when it opens
        popup->hide();
        std::vector<QAction *> entries;
        for (QAction *item : popup->actions()) {
            if (IsDocumentEntry(item))
                entries.push_back(item);
        }
        if (!entries.empty()) {
            Note("activate a room from the window menu");
            Pick(entries)->trigger();
            return Settle();
        }
    }
}

void RandomUser::CloseOne()
{
    RoomModel *room = AnyRoom();
    if (!room)
        return;
    Note("close a room");
    const QPointer<QMdiSubWindow> document = room->Document;
    document->close();
    Settle();
    if (document)
        return Fail("a closed room is still there");
    rooms.erase(rooms.begin() + (room - rooms.data()));
    ++tally["rooms closed"];
}

void RandomUser::CloseAll()
{
    Note("menu: close all");
    if (!Choose(CM_CLOSE_CHILDREN))
        return Fail("close all is grayed");
    Settle();
    tally["rooms closed"] += static_cast<long>(rooms.size());
    rooms.clear();
}

// The exit question sets the suspension while it is open and clears it; after OK the program
// would end, so a new session starts in a new main window.
void RandomUser::ExitQuestion()
{
    int closedBy = IDCANCEL;
    WhenDialogOpens next([&](TDialog &dialog) {
        ExpectFrozen("exit question");
        closedBy = CloseDialog(dialog, {IDOK, IDCANCEL});
    });
    if (!Choose(CM_EXIT))
        return Fail("the exit item is grayed");
    Note("menu: exit, closed by " + std::to_string(closedBy));
    if (!next.Opened() || next.LeftOpen())
        return Fail("the exit question did not open and close");
    suspendTicks = 0;
    ++tally["exit questions"];
    const bool closed = !frame->isVisible();
    if (closed != (closedBy == IDOK))
        return Fail(closed ? "the program ended although the exit was cancelled"
                           : "the program ran on although the exit was confirmed");
    if (closed) {
        ++tally["sessions ended"];
        StartSession();
    }
}

bool RandomUser::Check()
{
    if (SuspendTicks != suspendTicks)
        Fail("SuspendTicks is " + std::to_string(SuspendTicks) + ", the model says " +
             std::to_string(suspendTicks));
    const QList<QMdiSubWindow *> documents = client->subWindowList(QMdiArea::CreationOrder);
    if (documents.size() != static_cast<qsizetype>(rooms.size())) {
        Fail(std::to_string(documents.size()) + " rooms are open, the model says " +
             std::to_string(rooms.size()));
        return false;
    }
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const RoomModel &model = rooms[i];
        const std::string which = "room " + std::to_string(i) + ": ";
        if (documents[static_cast<qsizetype>(i)] != model.Document || !model.Room) {
            Fail(which + "not the room the model opened");
            return false;
        }
        TScenaWindow &room = *model.Room;
        long &most = tally["figures in the fullest room"];
        most = std::max(most, static_cast<long>(room.Figures.Count));
        if (room.Figures.Count != model.Figures)
            Fail(which + std::to_string(room.Figures.Count) + " figures, the model says " +
                 std::to_string(model.Figures));
        if (room.Paused != model.Paused)
            Fail(which + "Paused is " + std::to_string(room.Paused) + ", the model says " +
                 std::to_string(model.Paused));
        if (room.LongZ != model.LongZ)
            Fail(which + "LongZ is " + std::to_string(room.LongZ) + ", the model says " +
                 std::to_string(model.LongZ));
        for (Figue *f : FiguresOf(room)) {
            const std::string bad = NonFinite(*f);
            if (!bad.empty())
                Fail(which + "figure " + f->Name + ": " + bad + " not finite");
            const Tochka c = f->Center();
            if (std::fabs(c.x) > RunawayDistance || std::fabs(c.y) > RunawayDistance ||
                std::fabs(c.z) > RunawayDistance)
                Fail(which + "figure " + f->Name + " ran away to (" + std::to_string(c.x) + ", " +
                     std::to_string(c.y) + ", " + std::to_string(c.z) + ")");
        }
    }
    return failures.empty();
}

class RandomUserTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    void TearDown() override
    {
        SuspendTicks = 0;
        QGuiApplication::clipboard()->clear();
    }
};

TEST_P(RandomUserTest, ProgramAgreesWithTheModelAfterEveryAction)
{
    const std::uint32_t seed = GetParam();
    const int actions = ActionsPerSeed();
    std::cout << "random user: seed " << seed << ", " << actions << " actions of " << Seeds().size()
              << " seeds (replay: KALVIX_RANDOM_USER_SEED=" << seed << ")" << std::endl;
    RandomUser user(TestApplication<TKalvixApp>(), seed);
    EXPECT_TRUE(user.Play(actions));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUserTest, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<std::uint32_t> &seedInfo) {
                             return "seed_" + std::to_string(seedInfo.param);
                         });

} // namespace
