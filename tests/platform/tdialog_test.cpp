/*
 * Tests dialogs built from JSON templates, from parsing and unit conversion up to keys and clicks
 * in a running modal dialog. The layout tests load a template separately, build the dialog from
 * the same name and compare each widget with what MapDialogRect gives for the template's units.
 * The command tests pass an action to RunModal, which returns the dialog's result, while
 * RecordingDialog notes the command ids on their way to TDialog. Controls exist as soon as a
 * dialog is constructed, but SetupWindow, focus and final position belong to showing it, so tests
 * of those show it or run it modally first.
 */
#include "dialogs/control_ids.h"
#include "modal_driver.h"
#include "platform/command_ids.h"
#include "platform/dialog_template.h"
#include "platform/tdialog.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Records every command and lets TDialog handle it, unless told to swallow Cancel.
class RecordingDialog : public TDialog {
public:
    RecordingDialog(QWidget *parent, const QString &name) : TDialog(parent, name) {}

    std::vector<int> commands;
    bool swallowCancel = false;
    int setUpCount = 0;
    // Taken inside SetupWindow, to prove that a caption set by the caller is already in place at
    // that moment.
    QString captionAtSetUp;

protected:
    void Command(int id) override
    {
        // Recorded before the base class acts, so a swallowed Cancel is still listed.
        commands.push_back(id);
        // Skipping the base call is what keeps the dialog open, since TDialog::Command does the
        // closing.
        if (!(swallowCancel && id == IDCANCEL))
            TDialog::Command(id);
    }
    void SetupWindow() override
    {
        ++setUpCount;
        captionAtSetUp = windowTitle();
    }
};

// The key goes to the widget that has the keyboard focus, as a user's key would.
void PressKey(TDialog &dialog, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // With no focused child the key goes to the dialog itself. A key that a focused child does not
    // accept travels up to the dialog as well, because Qt passes ignored key events on to the
    // parent.
    QWidget *target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key, mods);
}

// The templates the program ships, with the caption each dialog shows.
struct ShippedTemplate {
    // Also the stem of the resource file: ADD_FIGUE is shipped as ADD_FIGUE.json.
    const char *name;
    const char *caption;
};

// Several tests loop over this table, and one compares it with the resource directory, so adding
// or removing a template means changing it here too.
constexpr ShippedTemplate Shipped[] = {
    {"ADD_FIGUE", "Добавить фигуру в сцену"},
    {"OPTIONS_TELO", "Опции"},
    {"IDD_OSCENA", "Опции сцены"},
    {"PROBA", "Выход"},
};

// The widget each kind of control is made as.
const char *ClassOf(ControlKind kind)
{
    // Without a default label a compiler can warn when a new kind is missing here. A value outside
    // the enumerators falls through to the empty string, which matches no class name.
    switch (kind) {
    case ControlKind::PushButton:
        return "QPushButton";
    case ControlKind::Static:
        return "QLabel";
    case ControlKind::GroupBox:
        return "QGroupBox";
    case ControlKind::Edit:
        return "QLineEdit";
    case ControlKind::ListBox:
        return "QListWidget";
    case ControlKind::EtchedFrame:
        return "QFrame";
    }
    return "";
}

// What a control of that kind shows of its template text: a list box and a frame show none.
bool ShowsItsText(ControlKind kind)
{
    return kind != ControlKind::ListBox && kind != ControlKind::EtchedFrame;
}

// The metric-compatible family installed here for each family the templates name.
QString ScreenFamily(const QString &templateFamily)
{
    if (templateFamily == QStringLiteral("Times New Roman"))
        return QStringLiteral("Liberation Serif");
    if (templateFamily == QStringLiteral("MS Sans Serif"))
        return QStringLiteral("Liberation Sans");
    // An unlisted family yields a text that is no real font name, so the comparison fails and
    // prints which family needs a mapping.
    return QStringLiteral("<no family for %1>").arg(templateFamily);
}

// Asks the widget by its type. Frames and list boxes match none of the casts and give a null
// string, which compares equal to the empty one expected for them.
QString ShownText(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QPushButton *>(w))
        return b->text();
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    return {};
}

} // namespace

TEST(MapDialogRect, ScalesByQuarterCharacterWidthAndEighthHeightRounded)
{
    struct Case {
        QRect units;
        DialogBaseUnits base;
        QRect pixels;
    };
    // Columns are x, y, width and height, each rounded by itself. In the first row 164 * 6 / 4 =
    // 246 and 128 * 12 / 8 = 192; in the last one -3 * 12 / 8 = -4.5 becomes -5.
    const Case cases[] = {
        {{164, 128, 48, 14}, {6, 12}, {246, 192, 72, 21}},
        {{1, 1, 3, 3}, {6, 13}, {2, 2, 5, 5}}, // 1.5 -> 2, 1.625 -> 2, 4.5 -> 5, 4.875 -> 5
        {{1, 1, 1, 1}, {5, 12}, {1, 2, 1, 2}}, // 1.25 -> 1, 1.5 -> 2
        {{0, 0, 0, 0}, {7, 14}, {0, 0, 0, 0}},
        {{-2, -3, 4, 8}, {6, 12}, {-3, -5, 6, 12}}, // halves round away from zero
    };
    for (const Case &c : cases)
        EXPECT_EQ(MapDialogRect(c.units, c.base), c.pixels) << c.units.x() << "," << c.units.y();
}

TEST(DialogTemplate, NamesAreFoundWithoutRegardToCase)
{
    // Three spellings must reach one resource; the caption compared below proves that it is the
    // same template.
    for (const char *name : {"IDD_OScena", "idd_oscena", "IDD_OSCENA"}) {
        const auto t = LoadDialogTemplate(QString::fromLatin1(name));
        ASSERT_TRUE(t.has_value()) << name;
        EXPECT_EQ(t->Caption, QStringLiteral("Опции сцены")) << name;
    }
    EXPECT_FALSE(LoadDialogTemplate(QStringLiteral("NO_SUCH_DIALOG")).has_value());
}

TEST(DialogTemplate, MalformedTextIsNoTemplate)
{
    EXPECT_FALSE(ParseDialogTemplate("not json").has_value());
    EXPECT_FALSE(ParseDialogTemplate("[1, 2]").has_value());
    // An unknown kind, and on the next line a control without an id, reject the whole template
    // rather than just that control.
    EXPECT_FALSE(ParseDialogTemplate(R"({"controls": [{"id": 1, "kind": "slider"}]})").has_value());
    EXPECT_FALSE(ParseDialogTemplate(R"({"controls": [{"kind": "button"}]})").has_value());
}

TEST(DialogTemplate, AnEditIsLabelledByTheNearestStaticToItsLeftOnItsRow)
{
    // Edit 10 has labels on its row at both sides and above; edit 11 only a group box around
    // it, inside another one; edit 12 nothing at all.
    const auto t = ParseDialogTemplate(R"({"controls": [
        {"id": 1, "kind": "static", "text": "Far:", "x": 0, "y": 10, "w": 20, "h": 10},
        {"id": 2, "kind": "static", "text": "Near:", "x": 22, "y": 14, "w": 20, "h": 10},
        {"id": 3, "kind": "static", "text": "Above:", "x": 25, "y": 0, "w": 19, "h": 8},
        {"id": 4, "kind": "static", "text": "Right:", "x": 61, "y": 10, "w": 20, "h": 10},
        {"id": 10, "kind": "edit", "x": 45, "y": 8, "w": 15, "h": 12},
        {"id": 20, "kind": "groupbox", "text": "Outer", "x": 0, "y": 30, "w": 100, "h": 60},
        {"id": 21, "kind": "groupbox", "text": "Inner", "x": 5, "y": 40, "w": 50, "h": 30},
        {"id": 11, "kind": "edit", "x": 10, "y": 50, "w": 15, "h": 12},
        {"id": 12, "kind": "edit", "x": 10, "y": 100, "w": 15, "h": 12}
    ]})");
    ASSERT_TRUE(t.has_value());
    // Returns a copy of the control. The search result is dereferenced unchecked, so the id has to
    // be one from the text above.
    const auto control = [&t](int id) {
        return *std::find_if(t->Controls.begin(), t->Controls.end(),
                             [id](const DialogControl &c) { return c.Id == id; });
    };
    // The edit covers rows 8 to 20 and starts at column 45. "Near:" ends at 42 and "Far:" at 20,
    // so the closer one wins although their tops differ. "Above:" ends at row 8, where the edit
    // begins, and "Right:" starts beyond its right side. The trailing colon is dropped from the
    // name.
    EXPECT_EQ(LabelFor(*t, control(10)), QStringLiteral("Near"));
    // The edit at (10, 50) lies in both boxes, Outer down to row 90 and Inner down to row 70; the
    // tighter one names it.
    EXPECT_EQ(LabelFor(*t, control(11)), QStringLiteral("Inner"));
    // Row 100 is below Outer, which ends at 90, and no static shares the row, so the name stays
    // empty.
    EXPECT_EQ(LabelFor(*t, control(12)), QString());
}

TEST(TDialogLayout, EveryEditIsNamedForScreenReadersByItsLabel)
{
    // One list for both dialogs; an id is checked in the dialog that has it.
    const std::vector<std::pair<int, const char *>> someNames{
        {OptionScenaIds::Depth, "Глубина сцены"},
        {OptionScenaIds::Transparency, "Прозрачность стекла"},
        {OptionScenaIds::Brightness, "Яркость"},
        {OptionsTeloIds::Speed[0], "Скорость по X"},
        {OptionsTeloIds::Speed[2], "Скорость по Z"},
        {OptionsTeloIds::Spin[2], "Вращение по Z"},
        {OptionsTeloIds::Colour[0], "Red"},
        {OptionsTeloIds::Colour[1], "Green"},
        {OptionsTeloIds::Size, "(10:x)"},
    };
    // Just the size of this list is used after the loop. The edits belong to a dialog that is
    // destroyed at the end of its round, so the pointers must not be followed later.
    std::vector<const QWidget *> named;
    for (const char *name : {"OPTIONS_TELO", "IDD_OSCENA"}) {
        SCOPED_TRACE(name);
        const TDialog dialog(nullptr, QString::fromLatin1(name));
        QStringList names;
        for (const QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
            EXPECT_FALSE(edit->accessibleName().isEmpty());
            names.append(edit->accessibleName());
        }
        // If two edits shared a name, the list would shrink here and no longer match the number of
        // edits, and a screen reader user could not tell them apart.
        names.removeDuplicates();
        EXPECT_EQ(names.size(), dialog.findChildren<QLineEdit *>().size()) << "names repeat";
        for (const auto &[id, text] : someNames) {
            // Control gives null for an id the dialog does not have, which skips the names of the
            // other dialog.
            if (const QWidget *edit = dialog.Control(id)) {
                EXPECT_EQ(edit->accessibleName(), QString::fromUtf8(text)) << id;
                named.push_back(edit);
            }
        }
    }
    // Ids are skipped silently above, so this count is what reveals an id found in neither dialog.
    EXPECT_EQ(named.size(), someNames.size());
}

TEST(DialogTemplate, TheProgramShipsItsFourTemplates)
{
    QStringList found = QDir(QStringLiteral(":/dialogs")).entryList(QDir::Files, QDir::Name);
    QStringList expected;
    for (const ShippedTemplate &t : Shipped)
        expected.append(QString::fromLatin1(t.name) + QStringLiteral(".json"));
    // The table is not in alphabetical order (OPTIONS_TELO stands before IDD_OSCENA), while
    // entryList returns its names sorted.
    expected.sort();
    EXPECT_EQ(found, expected);
}

// Every dialog built from its shipped template: the caption, the template's font on the
// family that stands in for it here, and each control as the widget of its kind at its place
// in pixels, showing its text.
TEST(TDialogLayout, EveryControlOfEveryTemplateAtItsPlaceInPixels)
{
    for (const ShippedTemplate &shipped : Shipped) {
        SCOPED_TRACE(shipped.name);
        const std::optional<DialogTemplate> t =
            LoadDialogTemplate(QString::fromLatin1(shipped.name));
        ASSERT_TRUE(t.has_value());
        // With no controls the loop below would pass without checking anything.
        ASSERT_FALSE(t->Controls.empty());
        TDialog dialog(nullptr, QString::fromLatin1(shipped.name));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(shipped.caption));
        EXPECT_EQ(t->Caption, QString::fromUtf8(shipped.caption));
        EXPECT_EQ(QFontInfo(dialog.font()).family(), ScreenFamily(t->FontFamily));
        // Points at the 96 dots per inch the tests run at.
        EXPECT_EQ(dialog.font().pixelSize(), qRound(t->PointSize * 96 / 72.0));

        const DialogBaseUnits base = dialog.BaseUnits();
        // Position is left out of this comparison, because where a dialog lands depends on its
        // parent and the screen.
        EXPECT_EQ(dialog.size(), MapDialogRect(t->Units, base).size());
        // Equal minimum and maximum sizes are how Qt expresses a fixed size.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a modal frame is not resizable";

        // Limited to direct children because a list widget brings inner widgets of its own, which
        // would spoil the count. The match with the template proves that no extra control was
        // made.
        const auto children = dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        EXPECT_EQ(children.size(), static_cast<qsizetype>(t->Controls.size()));
        for (const DialogControl &c : t->Controls) {
            SCOPED_TRACE(c.Id);
            const QWidget *w = dialog.Control(c.Id);
            ASSERT_NE(w, nullptr);
            // Compares the exact class name, since a cast to QFrame would also accept a label or a
            // list, both of which derive from it.
            EXPECT_STREQ(w->metaObject()->className(), ClassOf(c.Kind));
            // A group box grows around its place by what its style needs for a title.
            if (qobject_cast<const QGroupBox *>(w))
                EXPECT_TRUE(w->geometry().contains(MapDialogRect(c.Units, base)));
            else
                EXPECT_EQ(w->geometry(), MapDialogRect(c.Units, base));
            EXPECT_EQ(ShownText(w), ShowsItsText(c.Kind) ? c.Text : QString());
        }
    }
}

TEST(TDialogLayout, NoHelpButtonInTheCaptionForHelpThatDoesNotExist)
{
    for (const ShippedTemplate &t : Shipped) {
        SCOPED_TRACE(t.name);
        const auto parsed = LoadDialogTemplate(QString::fromLatin1(t.name));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_TRUE(parsed->Has(QStringLiteral("contexthelp"))); // the template still asks
        const TDialog dialog(nullptr, QString::fromLatin1(t.name));
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        // Removing the help button must not take the close box with it.
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }
}

TEST(TDialogLayout, BaseUnitsComeFromTheTemplateFont)
{
    for (const char *name : {"ADD_FIGUE", "OPTIONS_TELO", "IDD_OSCENA"}) {
        SCOPED_TRACE(name);
        TDialog dialog(nullptr, QString::fromLatin1(name));
        const QFontMetrics metrics(dialog.font());
        // The horizontal unit is the average width of the 52 letters: a total of 340 pixels gives
        // 6.54, rounded to 7.
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        EXPECT_EQ(dialog.BaseUnits().X, qRound(letters / 52.0));
        EXPECT_EQ(dialog.BaseUnits().Y, metrics.height());
    }
    // The 9-point template is laid out larger than the 8-point ones.
    const TDialog small(nullptr, QStringLiteral("ADD_FIGUE"));
    const TDialog large(nullptr, QStringLiteral("IDD_OSCENA"));
    EXPECT_GT(large.BaseUnits().Y, small.BaseUnits().Y);
}

TEST(TDialogLayout, NoStaticHidesWordsOnALineItHasNoRoomFor)
{
    for (const ShippedTemplate &t : Shipped) {
        TDialog dialog(nullptr, QString::fromLatin1(t.name));
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            const QFontMetrics metrics(label->font());
            // A label lower than two line spacings can show a single line. If its text is also too
            // wide, wrapping would push the last words onto a second line that is out of sight, so
            // wrapping must be off for exactly those labels.
            const bool oneLine = label->height() < 2 * metrics.lineSpacing();
            if (oneLine && metrics.horizontalAdvance(label->text()) > label->width()) {
                EXPECT_FALSE(label->wordWrap()) << t.name << ": " << label->text().toStdString();
            }
        }
    }
}

TEST(TDialogLayout, OutlinesLieBeneathWhatTheySurround)
{
    // "Размер фигуры" comes after the size edit in the template, yet must not cover it.
    TDialog dialog(nullptr, QStringLiteral("OPTIONS_TELO"));
    // childAt looks for visible children, so the dialog has to be shown before it is asked.
    dialog.show();
    QWidget *edit = dialog.Control(OptionsTeloIds::Size);
    // childAt returns the topmost widget at a point, so a group box lying over the edit would come
    // back instead. The controls are direct children, so their geometry is already in the dialog's
    // coordinates.
    EXPECT_EQ(dialog.childAt(edit->geometry().center()), edit);
    QWidget *label = dialog.Control(OptionsTeloIds::Centre[1]);
    EXPECT_EQ(dialog.childAt(label->geometry().center()), label);
}

TEST(TDialogLayout, PlacedRelativeToTheParentsClientArea)
{
    QWidget parent;
    parent.setGeometry(40, 30, 500, 400);
    parent.show();
    // Waits until the window system has really shown the parent, since its global position may
    // still change before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));

    TDialog dialog(&parent, QStringLiteral("PROBA"));
    dialog.show();
    // The offset is the position from the template, in dialog units: with base units of 6 by 13,
    // (100, 102) becomes (150, 166). mapToGlobal counts from the client area, so the parent's
    // frame and title bar do not shift the result.
    const QPoint offset = MapDialogRect({100, 102, 0, 0}, dialog.BaseUnits()).topLeft();
    EXPECT_EQ(dialog.geometry().topLeft(), parent.mapToGlobal(offset));
}

TEST(TDialogLayout, CentredOnAFullScreenWindow)
{
    // The full-screen room is the parent itself; a widget inside such a window counts too.
    QWidget window;
    // Owned by the window through its Qt parent, so nothing deletes it here.
    auto *inside = new QWidget(&window);
    inside->setGeometry(10, 10, 100, 100);
    window.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.isFullScreen());
    for (QWidget *parent : {&window, inside}) {
        for (const char *name : {"ADD_FIGUE", "OPTIONS_TELO", "IDD_OSCENA", "PROBA"}) {
            SCOPED_TRACE(name);
            TDialog dialog(parent, QString::fromLatin1(name));
            dialog.show();
            // Measured against the window for both parents, although the inner widget has its own
            // small place at (10, 10). Centres are whole pixels, so sizes of different parity
            // leave an offset of one, which the limit below allows.
            const QPoint off = dialog.geometry().center() - window.geometry().center();
            EXPECT_LE(off.manhattanLength(), 1) << off.x() << "," << off.y();
        }
    }
}

TEST(TDialogLayout, KeptOnTheParentsScreen)
{
    QWidget parent;
    const QRect area = parent.screen()->availableGeometry();
    // Puts the parent in the bottom right corner of the usable area, 60 and 40 pixels from its
    // edges, so a dialog placed relative to it would run off the screen in both directions.
    parent.setGeometry(area.right() - 60, area.bottom() - 40, 50, 30);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));

    TDialog dialog(&parent, QStringLiteral("OPTIONS_TELO"));
    dialog.show();
    // The dialog must be moved back just far enough to touch the edges. QRect's right() and
    // bottom() name the last pixel inside, on both sides of the comparison.
    EXPECT_EQ(dialog.geometry().right(), area.right());
    EXPECT_EQ(dialog.geometry().bottom(), area.bottom());
}

TEST(TDialogSetup, RunsOnceWhenFirstShownAndKeepsTheCallersCaption)
{
    RecordingDialog dialog(nullptr, QStringLiteral("PROBA"));
    dialog.SetCaption(QStringLiteral("Кристал"));
    // Construction alone must not run the set-up: during the base constructor an override in a
    // derived class is not yet in force.
    EXPECT_EQ(dialog.setUpCount, 0);
    dialog.show();
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.setUpCount, 1);
    // The template's own caption for PROBA is "Выход", so this also shows that the caller's text
    // is not overwritten.
    EXPECT_EQ(dialog.captionAtSetUp, QStringLiteral("Кристал"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Кристал"));
}

TEST(TDialogSetup, NoButtonIsADefaultButton)
{
    TDialog dialog(nullptr, QStringLiteral("OPTIONS_TELO"));
    dialog.show();
    // Qt switches autoDefault on for buttons inside a QDialog, and such a button becomes the
    // default when focused. Both flags are checked after showing, because taking the focus can
    // change the default.
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
        EXPECT_FALSE(b->autoDefault()) << b->text().toStdString();
    }
}

TEST(TDialogSetup, OpensWithTheFirstEditFocusedAndItsTextSelected)
{
    // What the dialogs show is set in SetupWindow, after which the selection must still hold.
    class FillingDialog : public TDialog {
    public:
        using TDialog::TDialog;

    protected:
        void SetupWindow() override
        {
            // setText drops any selection, so the text can be found selected afterwards only if
            // the dialog selects it after this method has run.
            for (QLineEdit *edit : findChildren<QLineEdit *>())
                edit->setText(QStringLiteral("123"));
        }
    };
    struct Case {
        const char *name;
        int focused; // 0: nothing has the focus
    };
    // Without edits the focus stays where Qt puts it: on the first button in the tab order.
    const Case cases[] = {{"IDD_OSCENA", OptionScenaIds::Depth},
                          {"OPTIONS_TELO", OptionsTeloIds::Speed[0]},
                          {"ADD_FIGUE", AddFigueIds::Add},
                          {"PROBA", IDOK}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FillingDialog dialog(nullptr, QString::fromLatin1(c.name));
        RunModal(dialog, [&c](TDialog &d) {
            EXPECT_EQ(d.focusWidget(), c.focused ? d.Control(c.focused) : nullptr);
            // ADD_FIGUE and PROBA open with a button focused, where there is no selection to
            // check.
            if (const auto *edit = qobject_cast<const QLineEdit *>(d.focusWidget())) {
                EXPECT_EQ(edit->selectedText(), QStringLiteral("123"));
            }
            // Leads to Cancel, which ends the modal run.
            PressKey(d, Qt::Key_Escape);
        });
    }
}

// One run of a dialog: act is called while it is open and has to bring about its closing; result
// is what RunModal returns, and commands are the ids expected in order. The name becomes part of
// the test's name, so it must be unique and made of letters and digits.
struct CommandCase {
    const char *name;
    const char *templateName;
    std::function<void(TDialog &)> act;
    int result;
    std::vector<int> commands;
};

// Parameterised tests print the case by its name.
void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.name;
}

class TDialogCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(TDialogCommands, ClosesWithTheCommandsResult)
{
    const CommandCase &c = GetParam();
    RecordingDialog dialog(nullptr, QString::fromLatin1(c.templateName));
    EXPECT_EQ(RunModal(dialog, c.act), c.result);
    // Comparing the whole list also catches a command sent twice, for example by both the focused
    // button and the dialog on one Enter.
    EXPECT_EQ(dialog.commands, c.commands);
}

// The focus moves first because PressKey sends the key to the focused child. The id must exist in
// the dialog, as the control is used unchecked.
void FocusAndPress(TDialog &d, int id, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    d.Control(id)->setFocus();
    PressKey(d, key, mods);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TDialogCommands,
    ::testing::Values(
        CommandCase{"EnterInAnEditIsOk",
                    "IDD_OSCENA",
                    [](TDialog &d) { FocusAndPress(d, 1100, Qt::Key_Return); },
                    IDOK,
                    {IDOK}},
        CommandCase{"KeypadEnterInAnEditIsOk",
                    "IDD_OSCENA",
                    [](TDialog &d) { FocusAndPress(d, 1103, Qt::Key_Enter, Qt::KeypadModifier); },
                    IDOK,
                    {IDOK}},
        CommandCase{"EnterOnAFocusedButtonPressesIt",
                    "IDD_OSCENA",
                    [](TDialog &d) { FocusAndPress(d, IDCANCEL, Qt::Key_Return); },
                    IDCANCEL,
                    {IDCANCEL}},
        CommandCase{"EnterInTheListIsOk",
                    "ADD_FIGUE",
                    [](TDialog &d) { FocusAndPress(d, 101, Qt::Key_Return); },
                    IDOK,
                    {IDOK}},
        CommandCase{"EnterWithNothingFocusedIsOk",
                    "PROBA",
                    [](TDialog &d) {
                        // PROBA opens with a button focused, which would take Enter as a press;
                        // clearing the focus sends the key to the dialog itself.
                        if (QWidget *focus = d.focusWidget())
                            focus->clearFocus();
                        PressKey(d, Qt::Key_Return);
                    },
                    IDOK,
                    {IDOK}},
        CommandCase{"EscIsCancel",
                    "IDD_OSCENA",
                    [](TDialog &d) { FocusAndPress(d, 1100, Qt::Key_Escape); },
                    IDCANCEL,
                    {IDCANCEL}},
        CommandCase{"EscOnTheOkButtonIsStillCancel",
                    "PROBA",
                    [](TDialog &d) { FocusAndPress(d, IDOK, Qt::Key_Escape); },
                    IDCANCEL,
                    {IDCANCEL}},
        CommandCase{
            "CloseBoxIsCancel", "PROBA", [](TDialog &d) { d.close(); }, IDCANCEL, {IDCANCEL}},
        CommandCase{"ClickOnOk",
                    "PROBA",
                    [](TDialog &d) { QTest::mouseClick(d.Control(IDOK), Qt::LeftButton); },
                    IDOK,
                    {IDOK}},
        CommandCase{"ClickOnCancel",
                    "PROBA",
                    [](TDialog &d) { QTest::mouseClick(d.Control(IDCANCEL), Qt::LeftButton); },
                    IDCANCEL,
                    {IDCANCEL}},
        CommandCase{"OtherButtonsDoNothingByThemselves",
                    "OPTIONS_TELO",
                    [](TDialog &d) {
                        // A button other than OK and Cancel reports its id and leaves the dialog
                        // open, hence 630 in the expected list, followed by the Cancel from Escape
                        // that ends the run.
                        QTest::mouseClick(d.Control(630), Qt::LeftButton);
                        EXPECT_TRUE(d.isVisible());
                        PressKey(d, Qt::Key_Escape);
                    },
                    IDCANCEL,
                    {630, IDCANCEL}}),
    [](const ::testing::TestParamInfo<CommandCase> &p) { return p.param.name; });

TEST(TDialogCommands, CloseBoxLeavesOpenADialogThatIgnoresCancel)
{
    RecordingDialog dialog(nullptr, QStringLiteral("PROBA"));
    dialog.swallowCancel = true;
    const int result = RunModal(dialog, [](TDialog &d) {
        // Closing arrives as the Cancel command. The recorder keeps it from TDialog, so the close
        // must be refused and the dialog stay visible until the click on OK.
        d.close();
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.Control(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.commands, (std::vector<int>{IDCANCEL, IDOK}));
}
