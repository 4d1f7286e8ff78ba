/*
 * Plays a fixed user session against the whole program and checks the effect of its steps. Play
 * drives everything from the top: it brings up the main window, then picks menu items, sends mouse
 * and key events to a room and calls the timer handler by hand. Dialogs block the call that opens
 * them, so each helper first sets up a NextDialog holding the answer and then triggers the
 * opening. Expect gathers failed checks in one counter, which decides the exit status at the end.
 */
#include "session.h"

#include "app/kalvix_app.h"
#include "app/kalvix_window.h"
#include "app/mdi_frame.h"
#include "body/body_transforms.h"
#include "dialogs/control_ids.h"
#include "dialogs/main_options.h"
#include "dialogs/option_scena.h"
#include "dialogs/options_telo.h"
#include "geometry/truncate.h"
#include "next_dialog.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"
#include "scene/scena_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>
#include <vector>

namespace {

constexpr std::int64_t SessionClock = 5000; // placement: the same session every time
// Kinds run from 0 to 5, and each is also a row in the add-figure list. The figure counts checked
// in Play derive from this number.
constexpr int KindCount = 6;

// A control that is not there is passed over. The dialog then stays open until NextDialog closes
// it, and the session goes on.
void Press(TDialog &dialog, int id)
{
    if (auto *button = dialog.ControlAs<QPushButton>(id))
        button->click();
}

// setText replaces the whole content, so an empty string leaves the field blank, as if the user
// had cleared it.
void Type(QLineEdit *edit, const char *text)
{
    if (edit)
        edit->setText(QString::fromUtf8(text));
}

// Holds references to the application and the stream, so both must outlive it. The frame and
// client pointers stay null until Play fills them in, and the helpers that use them may run only
// after that.
class Session {
public:
    Session(TKalvixApp &application, QTextStream &output) : app(application), out(output) {}

    int Play();

private:
    // Printed before the step's actions and flushed by endl, so if the process dies the last line
    // names the step it was in.
    void Step(const char *what) { out << "kalvix-soak session: " << what << Qt::endl; }
    void Expect(bool held, const QString &what);

    void Choose(int id);
    std::vector<TScenaWindow *> Rooms() const;
    TScenaWindow *Room(std::size_t i) const;
    void Ticks(int n);
    void Settle();

    void AddFromMenu(int kind);
    void CancelFromRightClick(TScenaWindow &room);
    bool EditNearest(TScenaWindow &room, const std::function<void(OptionsTelo &)> &answer);
    void SceneOptions(const char *depth, const char *transparency, const char *brightness, bool ok);
    void Key(TScenaWindow &room, const QString &text);
    void Exit(bool confirm);

    TKalvixApp &app;
    QTextStream &out;
    TMDIFrame *frame = nullptr;
    TKalvixWindow *client = nullptr;
    int failures = 0;
};

// A failed check is counted and reported but does not stop the session, so one run can show
// several failures.
void Session::Expect(bool held, const QString &what)
{
    if (held)
        return;
    ++failures;
    out << "kalvix-soak session: FAILED: " << what << Qt::endl;
}

// As the user picks the item: the popup opens (and enables its items), then the item is chosen.
void Session::Choose(int id)
{
    for (QAction *title : frame->menuBar()->actions()) {
        QMenu *popup = title->menu();
        if (!popup)
            continue;
        for (QAction *item : popup->actions()) {
            if (CommandIdOf(item) != id)
                continue;
            // Enabling is done as the popup opens, so it has to open before isEnabled is read.
            // popup() returns at once, unlike exec(), and hide() closes the menu again without
            // choosing anything.
            popup->popup(QPoint(0, 0));
            popup->hide();
            Expect(item->isEnabled(), QStringLiteral("menu item %1 is enabled").arg(id));
            // Runs the command before returning. A modal dialog it opens runs its event loop
            // inside this call, so the caller's NextDialog must already exist. A disabled item
            // does nothing here.
            item->trigger();
            Settle();
            return;
        }
    }
    Expect(false, QStringLiteral("menu item %1 exists").arg(id));
}

std::vector<TScenaWindow *> Session::Rooms() const
{
    std::vector<TScenaWindow *> rooms;
    // Creation order keeps an index on the same room whichever window is active or on top.
    for (QMdiSubWindow *document : client->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *room = qobject_cast<TScenaWindow *>(document->widget()))
            rooms.push_back(room);
    }
    return rooms;
}

TScenaWindow *Session::Room(std::size_t i) const
{
    const std::vector<TScenaWindow *> rooms = Rooms();
    return i < rooms.size() ? rooms[i] : nullptr;
}

// Calls the timer handler directly instead of waiting for real time, so the number of ticks is
// exact and does not depend on the machine's speed.
void Session::Ticks(int n)
{
    for (int i = 0; i < n; ++i)
        client->EvTimer(TKalvixWindow::TimerId);
}

// Queued repaints, closed windows waiting for deletion.
void Session::Settle()
{
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions pending when no event loop is running, so they are
    // delivered explicitly. Without this, closed windows would pile up until the end of the
    // session.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Session::AddFromMenu(int kind)
{
    NextDialog next([kind](TDialog &dialog) {
        // The cast is unchecked: NextDialog only makes sure that it has a TDialog. The command
        // chosen below must therefore be the one that opens this kind of dialog.
        auto &add = static_cast<MainOptions &>(dialog);
        if (add.FigureList)
            add.FigureList->setCurrentRow(kind);
        Press(dialog, AddFigueIds::Add);
    });
    Choose(CM_ADD_FIGURE);
    Expect(next.Answered(), QStringLiteral("the add-figure dialog opened for kind %1").arg(kind));
}

void Session::CancelFromRightClick(TScenaWindow &room)
{
    NextDialog next([](TDialog &dialog) { Press(dialog, IDCANCEL); });
    const QPointF at(room.width() / 2.0, room.height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, room.mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&room, &press);
    // Qt's buttons argument gives the state after the event: the pressed button is in it on a
    // press and gone from it on a release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, room.mapToGlobal(at), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&room, &release);
    Expect(next.Answered(), QStringLiteral("a right click opened the add-figure dialog"));
}

// Clicks the centre of the nearest body large enough to be hit: the click picks it, or a body
// nearer still that covers the same place.
bool Session::EditNearest(TScenaWindow &room, const std::function<void(OptionsTelo &)> &answer)
{
    // The scale divides the centre below. A room with scale zero offers no place to click, which
    // counts as no dialog opened.
    if (room.Scale == 0.0)
        return false;
    room.Figures.SortByDepth();
    const Figue *target = nullptr;
    // The sort puts the nearest body last, so the search runs from the end and stops at the first
    // fit. A radius of 0.9 truncates to 0 and is passed over; 1.7 truncates to 1 and is taken.
    for (int pos = room.Figures.Count - 1; pos >= 0 && !target; --pos) {
        room.Figures.SelectByOrder(pos);
        if (TruncToInt(room.Figures.GetCurrent()->Radius()) >= 1)
            target = room.Figures.GetCurrent();
    }
    if (!target)
        return false;
    const Tochka c = target->Center();
    // Dividing by the scale turns room units into widget pixels: with a scale of 2.0, a centre at
    // x = 351 is clicked at 175. The target is not touched after this, because the answer may
    // delete the body.
    const QPointF at(TruncToInt(c.x / room.Scale), TruncToInt(c.y / room.Scale));
    NextDialog next([&answer](TDialog &dialog) { answer(static_cast<OptionsTelo &>(dialog)); });
    QMouseEvent press(QEvent::MouseButtonPress, at, room.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&room, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, room.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&room, &release);
    Settle();
    return next.Answered();
}

// The fields take text, not numbers, so that blank and extreme input can be tried too. With ok
// false the same text is typed and then cancelled.
void Session::SceneOptions(const char *depth, const char *transparency, const char *brightness,
                           bool ok)
{
    NextDialog next([=](TDialog &dialog) {
        auto &options = static_cast<OptionScena &>(dialog);
        Type(options.DepthEdit, depth);
        Type(options.TransparencyEdit, transparency);
        Type(options.BrightnessEdit, brightness);
        Press(dialog, ok ? IDOK : IDCANCEL);
    });
    Choose(CM_SCENE_OPTIONS);
    Expect(next.Answered(), QStringLiteral("the scene options opened"));
}

void Session::Key(TScenaWindow &room, const QString &text)
{
    // The key code is unknown on purpose of the call: only the text tells the room which key was
    // struck.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&room, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&room, &release);
}

void Session::Exit(bool confirm)
{
    NextDialog next([confirm](TDialog &dialog) { Press(dialog, confirm ? IDOK : IDCANCEL); });
    Choose(CM_EXIT);
    Expect(next.Answered(), QStringLiteral("the exit question was asked"));
}

int Session::Play()
{
    // Counts up by one per call: 5000, 5001, 5002 and so on. It must be set before the first room
    // opens, since placing figures reads it.
    SetPlacementClock([next = SessionClock]() mutable { return next++; });
    app.InitMainWindow();
    frame = app.MainWindow();
    client = frame->Client();
    frame->Create();
    frame->resize(1024, 768);
    frame->show();
    Settle();

    Step("two rooms");
    Choose(CM_OPEN_SCENE);
    Choose(CM_OPEN_SCENE);
    Expect(Rooms().size() == 2, QStringLiteral("two rooms are open"));
    // The second room opened. The menu commands below are expected to act on it, as its figure
    // count is checked afterwards. Without it nothing further can be tried, so this is the one
    // failure that ends the session early.
    TScenaWindow *room = Room(1);
    if (!room)
        return 1;

    Step("a figure of every kind, then a cancelled one");
    for (int kind = 0; kind < KindCount; ++kind)
        AddFromMenu(kind);
    CancelFromRightClick(*room);
    // One crystal of the room's own plus six added makes seven; the cancelled dialog must add
    // none.
    Expect(room->Figures.Count == 1 + KindCount, QStringLiteral("the room holds seven figures"));
    Ticks(200);

    Step("bodies edited, resized, deleted");
    Expect(EditNearest(*room,
                       [](OptionsTelo &options) {
                           // The values mix the very large, zero and blank across the fields, so
                           // one OK takes all three kinds of input.
                           Type(options.SpeedEdit[0], "999");
                           Type(options.SpeedEdit[1], "0");
                           Type(options.SpeedEdit[2], "");
                           Type(options.SpinEdit[0], "999");
                           Type(options.SpinEdit[1], "");
                           Type(options.ColourEdit[0], "999");
                           Type(options.ColourEdit[1], "0");
                           Type(options.ColourEdit[2], "");
                           Type(options.SizeEdit, "15");
                           Press(options, IDOK);
                       }),
           QStringLiteral("a click opened the body options"));
    // The nearest body is looked up afresh each time, so after the ticks another body may be the
    // one resized.
    for (const char *size : {"30", "5", "999", "1"}) {
        Expect(EditNearest(*room,
                           [size](OptionsTelo &options) {
                               Type(options.SizeEdit, size);
                               Press(options, IDOK);
                           }),
               QStringLiteral("body options for size %1").arg(size));
        Ticks(20);
    }
    Expect(EditNearest(*room, [](OptionsTelo &options) { Press(options, IDCANCEL); }),
           QStringLiteral("body options cancelled"));
    Expect(EditNearest(*room, [](OptionsTelo &options) { Press(options, OptionsTeloIds::Delete); }),
           QStringLiteral("body options: delete"));
    Expect(EditNearest(*room,
                       [](OptionsTelo &options) {
                           Type(options.SizeEdit, "0");
                           Press(options, IDOK);
                       }),
           QStringLiteral("body options: size 0"));
    // Seven less the one removed by the Delete button and the one given size 0 leaves five.
    Expect(room->Figures.Count == KindCount - 1, QStringLiteral("two bodies were deleted"));
    Ticks(100);

    Step("pause and resume");
    Key(*room, QStringLiteral("з"));
    Expect(SuspendTicks == 1, QStringLiteral("the pause key suspends the ticks"));
    // The handler is still called while paused, so its suspended path runs as well.
    Ticks(10);
    Key(*room, QStringLiteral("з"));
    Expect(SuspendTicks == 0, QStringLiteral("the pause key resumes them"));

    Step("scene options: deepest, shallowest, cancelled");
    SceneOptions("999", "100", "150", true);
    // The depth field counts in tens: 999 gives 9990. Further down, 5 would give 50, which is
    // raised to the minimum of 200.
    Expect(room->LongZ == 9990, QStringLiteral("the deepest room"));
    Ticks(300);
    SceneOptions("5", "", "999", true);
    Expect(room->LongZ == 200, QStringLiteral("the shallowest room"));
    Ticks(300);
    SceneOptions("50", "30", "99", false);
    Ticks(50);

    Step("resizes down to nothing and up to large");
    for (const QSize size : {QSize(0, 0), QSize(1, 1), QSize(1600, 1200), QSize(300, 2)}) {
        room->resize(size);
        // Ticks come before Settle, so the room first runs at the new size while queued events are
        // still waiting.
        Ticks(5);
        Settle();
    }

    Step("cascade, columns, icons, close all");
    Choose(CM_CASCADE_CHILDREN);
    Ticks(5);
    Choose(CM_TILE_CHILDREN);
    Ticks(5);
    // Minimises the older room so that there is an icon to arrange. first() needs a list that is
    // not empty, which holds because no room has been closed yet.
    client->subWindowList(QMdiArea::CreationOrder).first()->showMinimized();
    Choose(CM_ARRANGE_ICONS);
    Ticks(5);
    // The rooms may be deleted by the time this returns, since Choose ends with Settle. The room
    // pointer must not be used from here on.
    Choose(CM_CLOSE_CHILDREN);
    Expect(Rooms().empty(), QStringLiteral("every room is closed"));
    // Ticks with no room open: the timer handler has to cope with an empty client area.
    Ticks(5);

    Step("a last room, the exit question refused, then confirmed");
    Choose(CM_OPEN_SCENE);
    Ticks(50);
    Exit(false);
    Expect(frame->isVisible(), QStringLiteral("the program runs on after Cancel"));
    Exit(true);
    Expect(!frame->isVisible(), QStringLiteral("the main window closed after OK"));
    Settle();
    SetPlacementClock({});

    out << "kalvix-soak session: " << (failures == 0 ? "every step held" : "steps failed: ")
        << (failures == 0 ? QString() : QString::number(failures)) << Qt::endl;
    // The status is 1 however many checks failed; the count appears only in the printed line.
    return failures == 0 ? 0 : 1;
}

} // namespace

int RunSession(TKalvixApp &app, QTextStream &out)
{
    return Session(app, out).Play();
}
