#include "platform/tdialog.h"

#include "platform/command_ids.h"
#include "platform/edit_text.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QtGlobal>
#include <algorithm>
#include <utility>

namespace {

constexpr int kDefaultTextLimit = 32767; // until the dialog sets its own

Qt::FocusPolicy FocusPolicyOf(const DialogControl &c)
{
    // Controls outside the tab order still take the focus when clicked.
    return c.Has("tabstop") ? Qt::StrongFocus : Qt::ClickFocus;
}

Qt::Alignment HorizontalAlignmentOf(const DialogControl &c)
{
    if (c.Has("center"))
        return Qt::AlignHCenter;
    if (c.Has("right"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// A border of one pixel, whatever the style, and one that shows which edit has the focus. It
// sets no fill or text colour: those stay the palette's, or an application style sheet's, so
// that light text never lands on a fill the rule fixed.
constexpr auto kBorderedEdit = "QLineEdit { border: 1px solid palette(dark); padding: 0px; }"
                               "QLineEdit:focus { border-color: palette(highlight); }";

// The narrowest edits of the templates (13 units, 20 pixels at 96 dpi) hold three digits of
// their font and no more. QLineEdit keeps 2 pixels of its contents on each side for itself and
// lays the text out in the rest with a pixel for the caret after it, and right-aligned text
// with one more; so the margins hand all of that back. The text then starts right inside the
// frame, and only the caret after the widest value stands on it.
void FitTextRoom(QLineEdit &edit, Qt::Alignment alignment)
{
    if (edit.hasFrame())
        edit.setStyleSheet(QLatin1String(kBorderedEdit));
    const int right = alignment.testFlag(Qt::AlignRight) ? 4 : 3;
    edit.setTextMargins(-2, 0, -right, 0);
}

// How far inside a box of that size its style lays out what it surrounds.
QMargins ContentsMargins(const QGroupBox &box, QSize size)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.rect = QRect(QPoint(0, 0), size);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!box.title().isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    if (box.isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect inside = box.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                     QStyle::SC_GroupBoxContents, &box);
    return {inside.left(), inside.top(), size.width() - inside.left() - inside.width(),
            size.height() - inside.top() - inside.height()};
}

// Outlines draw beneath the controls they surround and never take clicks.
QWidget *AsOutline(QWidget *w)
{
    w->setFocusPolicy(Qt::NoFocus);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

} // namespace

TDialog::TDialog(QWidget *parent, const QString &templateName) : QDialog(parent)
{
    const std::optional<DialogTemplate> t = LoadDialogTemplate(templateName);
    if (!t) {
        qWarning("No dialog template \"%s\"", qPrintable(templateName));
        return;
    }
    Build(*t);
}

void TDialog::Build(const DialogTemplate &t)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (t.Has("caption"))
        flags |= Qt::WindowTitleHint;
    if (t.Has("sysmenu"))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // "contexthelp" is left out: no dialog has help to show, so its "?" would do nothing.
    setWindowFlags(flags);
    setWindowTitle(t.Caption);

    setFont(TemplateFont(t.FontFamily, t.PointSize));
    baseUnits = BaseUnitsOf(font());
    const QRect client = MapDialogRect(t.Units, baseUnits);
    position = client.topLeft();
    setFixedSize(client.size()); // a modal frame cannot be resized

    std::vector<QWidget *> outlines;
    for (const DialogControl &c : t.Controls) {
        QWidget *w = CreateControl(c);
        w->setGeometry(MapDialogRect(c.Units, baseUnits));
        if (c.Kind == ControlKind::Edit)
            w->setAccessibleName(LabelFor(t, c)); // an edit shows no name of its own
        if (!controls.contains(c.Id))
            controls.insert(c.Id, w);
        if (c.Kind == ControlKind::GroupBox || c.Kind == ControlKind::EtchedFrame)
            outlines.push_back(w);
    }
    for (QWidget *w : outlines)
        w->lower();
    FindGroupBoxContents(outlines);
    FitGroupBoxes();
    OrderTabs(t);
}

// The template's tab stops in its order, then the buttons it gives none, top to bottom and
// left to right: so Tab goes through the edits first and the buttons after them.
void TDialog::OrderTabs(const DialogTemplate &t)
{
    std::vector<const DialogControl *> stops;
    std::vector<const DialogControl *> buttons;
    for (const DialogControl &c : t.Controls) {
        if (c.Has("tabstop"))
            stops.push_back(&c);
        else if (c.Kind == ControlKind::PushButton)
            buttons.push_back(&c);
    }
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto *a, const auto *b) {
        return std::pair(a->Units.y(), a->Units.x()) < std::pair(b->Units.y(), b->Units.x());
    });
    stops.insert(stops.end(), buttons.begin(), buttons.end());
    QWidget *previous = nullptr;
    for (const DialogControl *c : stops) {
        QWidget *w = Control(c->Id);
        if (previous && w)
            setTabOrder(previous, w);
        previous = w ? w : previous;
    }
}

void TDialog::FindGroupBoxContents(const std::vector<QWidget *> &outlines)
{
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : outlines) {
        auto *box = qobject_cast<QGroupBox *>(w);
        if (!box)
            continue;
        GroupBoxPlace place{box, box->geometry(), {}};
        for (const QWidget *c : children) {
            if (c != box && place.Placed.contains(c->geometry().center()))
                place.Inner |= c->geometry();
        }
        groupBoxes.push_back(place);
    }
}

// Where a box's title and frame go is the style's affair: Fusion draws the title above the
// frame line where Windows draws it across, so a box at the template's place can cut through
// its first row of controls. Each box grows by just as much as its style needs to hold them
// inside its frame, below its title.
void TDialog::FitGroupBoxes()
{
    for (const GroupBoxPlace &place : groupBoxes) {
        QRect r = place.Placed;
        // The margins hardly depend on the box's size; a second pass settles any that do.
        for (int pass = 0; pass < 2 && !place.Inner.isEmpty(); ++pass)
            r = place.Placed.united(
                place.Inner.marginsAdded(ContentsMargins(*place.Box, r.size())));
        place.Box->setGeometry(r);
    }
}

QWidget *TDialog::CreateControl(const DialogControl &c)
{
    switch (c.Kind) {
    case ControlKind::PushButton: {
        auto *button = new QPushButton(c.Text, this);
        // Enter is the dialog's: IDOK, or the button that has the focus.
        button->setAutoDefault(false);
        button->setDefault(false);
        // Every button takes the Tab key, also where the template gives it no tab stop: else
        // «Удалить» and «Отмена» of the body options could only be pressed with the mouse.
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QPushButton::clicked, this, [this, id = c.Id] { Command(id); });
        return button;
    }
    case ControlKind::Static: {
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setText(c.Text);
        label->setAlignment(HorizontalAlignmentOf(c) | Qt::AlignTop);
        // The stand-in fonts are a little wider than the originals: a static with room for
        // one line only would lose its last words to a line it cannot show.
        const int height = MapDialogRect(c.Units, baseUnits).height();
        label->setWordWrap(height >= 2 * QFontMetrics(font()).lineSpacing());
        return label;
    }
    case ControlKind::GroupBox:
        return AsOutline(new QGroupBox(c.Text, this));
    case ControlKind::EtchedFrame: {
        auto *frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return AsOutline(frame);
    }
    case ControlKind::Edit: {
        QLineEdit *edit =
            c.Has("number") ? CreateNumericEdit(this, kDefaultTextLimit) : new QLineEdit(this);
        const Qt::Alignment alignment = HorizontalAlignmentOf(c);
        edit->setAlignment(alignment | Qt::AlignVCenter);
        edit->setFrame(c.Has("border"));
        FitTextRoom(*edit, alignment);
        edit->setFocusPolicy(FocusPolicyOf(c));
        edit->setText(c.Text);
        return edit;
    }
    case ControlKind::ListBox: {
        auto *list = new QListWidget(this);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSortingEnabled(c.Has("sort"));
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(c.Has("vscroll") ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
        if (!c.Has("border"))
            list->setFrameShape(QFrame::NoFrame);
        list->setFocusPolicy(FocusPolicyOf(c));
        return list;
    }
    }
    return new QWidget(this);
}

int TDialog::Execute()
{
    return exec();
}

void TDialog::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

QWidget *TDialog::Control(int id) const
{
    return controls.value(id, nullptr);
}

QLineEdit *TDialog::Edit(int id, int textLimit) const
{
    QLineEdit *edit = ControlAs<QLineEdit>(id);
    if (edit)
        SetTextLimit(*edit, textLimit);
    return edit;
}

void TDialog::Command(int id)
{
    if (id == IDOK)
        CmOk();
    else if (id == IDCANCEL)
        CmCancel();
}

void TDialog::CmOk()
{
    done(IDOK);
}

void TDialog::CmCancel()
{
    done(IDCANCEL);
}

void TDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        FitGroupBoxes();
    // An edit with a rule of its own keeps the palette it had when the rule was applied, so
    // a new palette (a desktop turning dark) needs the rules applied again.
    if (event->type() == QEvent::PaletteChange)
        RenewEditBorders();
}

void TDialog::RenewEditBorders()
{
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        if (edit->hasFrame()) {
            edit->setStyleSheet(QString());
            FitTextRoom(*edit, edit->alignment());
        }
    }
}

void TDialog::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool plain = !mods || (mods == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            Command(IDOK);
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        Command(IDCANCEL);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Esc, the close box and anyone else asking the dialog to go away.
void TDialog::reject()
{
    Command(IDCANCEL);
}

void TDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (setUp || event->spontaneous())
        return;
    setUp = true;
    PlaceOnParent();
    SetupWindow();
    FocusFirstEdit();
}

// As the original dialog manager does: the first edit in the tab order takes the focus with
// all of its text selected, so what the user types replaces what it shows. Without an edit
// the focus is left to Qt.
void TDialog::FocusFirstEdit()
{
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        auto *edit = qobject_cast<QLineEdit *>(w);
        if (edit && edit->window() == this && (edit->focusPolicy() & Qt::TabFocus) &&
            edit->isEnabled() && edit->isVisibleTo(this)) {
            edit->setFocus(Qt::TabFocusReason);
            edit->selectAll();
            return;
        }
    }
}

// The client area goes to the template's position in the parent's client area, kept on the
// parent's screen. On a full-screen window that position is the screen's corner, far from
// where the user looks, so there the dialog opens in the middle of the window.
void TDialog::PlaceOnParent()
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return;
    QRect r(parent->mapToGlobal(position), size());
    if (const QWidget *window = parent->window(); window->isFullScreen())
        r.moveCenter(window->geometry().center());
    if (const QScreen *screen = parent->screen()) {
        const QRect area = screen->availableGeometry();
        r.moveRight(std::min(r.right(), area.right()));
        r.moveBottom(std::min(r.bottom(), area.bottom()));
        r.moveLeft(std::max(r.left(), area.left()));
        r.moveTop(std::max(r.top(), area.top()));
    }
    setGeometry(r);
}
