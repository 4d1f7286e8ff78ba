#include "view/room_input.h"

#include "body/figue.h"
#include "body/spisok_object.h"
#include "view/figure_highlight.h"
#include "view/pause_key.h"
#include "view/pick_square.h"
#include "view/room_view.h"
#include "view/tick_control.h"

#include <QKeyEvent>
#include <QRectF>
#include <QString>
#include <QToolTip>

namespace {

constexpr Qt::KeyboardModifiers CommandModifiers =
    Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;

int PositionOf(SpisokObject &figures, const Figue *f)
{
    for (int i = 0; i < figures.Count; ++i) {
        figures.Select(i);
        if (figures.GetCurrent() == f)
            return i;
    }
    return -1;
}

void ShowHighlightTip(TMoveToLineToWindow &room, QPoint logical)
{
    QToolTip::showText(room.mapToGlobal(logical),
                       FigureTip(*room.Highlighted(), room.LongZ + room.VanishZ), &room);
}

// Keys of time under control. While the animation is paused, '.' and Right step every room.
// A '.' that steps is no character key: passed on to EvChar it would set the suspension from
// this room's own Paused flag, which the menu's pause leaves clear, and so resume every room.
// + and − change the speed, and are no character keys either when they do; otherwise each key
// keeps its old meaning.
bool TimeKey(const QKeyEvent &event)
{
    const QString text = event.text();
    if (event.key() == Qt::Key_Right || text == QLatin1String("."))
        return TickControl::Instance().Step();
    if (text == QLatin1String("+"))
        return TickControl::Instance().Faster();
    if (text == QLatin1String("-") || text == QStringLiteral("−"))
        return TickControl::Instance().Slower();
    return false;
}

} // namespace

Figue *PickFigure(SpisokObject &figures, double scale, QPoint point)
{
    figures.SortByDepth();
    const double mx = point.x() * scale;
    const double my = point.y() * scale;
    for (int pos = figures.Count - 1; pos >= 0; --pos) { // nearest body first
        figures.SelectByOrder(pos);
        Figue *f = figures.GetCurrent();
        if (PickSquareOf(*f).Contains(mx, my))
            return f;
    }
    return nullptr;
}

// The list is newest first, so a figure's age is counted from its end.
Figue *NextInArrival(SpisokObject &figures, const Figue *from, bool forward)
{
    const int n = figures.Count;
    if (n == 0)
        return nullptr;
    const int at = from ? PositionOf(figures, from) : -1;
    const int age = at < 0 ? (forward ? -1 : n) : n - 1 - at; // 0 for the oldest
    const int next = ((forward ? age + 1 : age - 1) % n + n) % n;
    figures.Select(n - 1 - next);
    return figures.GetCurrent();
}

// The figure under the cursor is found by the click's own rule, so what shows is what a click
// would pick.
void FollowMouse(TMoveToLineToWindow &room, QPointF logical)
{
    const QPoint at = room.RoomPoint(logical);
    room.Highlight(room.FigureAt(at));
    if (room.Highlighted())
        ShowHighlightTip(room, logical.toPoint());
    room.FollowViewCursor(at);
}

void LoseMouse(TMoveToLineToWindow &room)
{
    room.Highlight(nullptr);
    room.FollowViewCursor(std::nullopt);
}

void CycleHighlight(TMoveToLineToWindow &room, bool forward)
{
    Figue *next = NextInArrival(room.Figures, room.Highlighted(), forward);
    if (!next)
        return;
    room.Highlight(next);
    // At the figure's centre where that is on the window, else at the window's.
    const Tochka c = next->Center();
    const QRect window = room.rect();
    const QPointF centre =
        room.Scale > 0.0 ? room.PictureToWindow().map(QPointF(c.x / room.Scale, c.y / room.Scale))
                         : QPointF(window.center());
    ShowHighlightTip(room, QRectF(window).contains(centre) ? centre.toPoint() : window.center());
}

bool AnswerKey(TMoveToLineToWindow &room, const QKeyEvent &event)
{
    // With Alt, Ctrl or Meta a key is a command for the menus or the desktop, not typing, even
    // where the platform still gives its character.
    if (event.modifiers() & CommandModifiers)
        return false;
    if (TimeKey(event))
        return true;
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (enter && room.Highlighted()) { // without a highlight Enter is a character key as before
        QToolTip::hideText();
        room.EditFigure(room.Highlighted());
        return true;
    }
    // The Pause key, and the key that types «з» on the Russian layout whatever layout is active,
    // are that character too, so a pause needs no Russian layout.
    if (event.key() == Qt::Key_Pause || PausesByItsPlace(event)) {
        room.EvChar(TMoveToLineToWindow::PauseKey);
        return true;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    for (const char32_t ch : text.toUcs4())
        room.EvChar(ch);
    return true;
}
