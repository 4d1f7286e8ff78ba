// The four dialogs without a mouse: Tab goes through the edits, then reaches every push button,
// and Space presses the one it has reached.
#include "dialog_driver.h"
#include "dialogs/control_ids.h"
#include "dialogs/main_options.h"
#include "dialogs/option_scena.h"
#include "dialogs/options_telo.h"
#include "platform/command_ids.h"

#include <QPushButton>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// One dialog to walk through by keyboard. "open" makes a new dialog at each call and hands it over
// to the caller; the figure passed in must outlive it, since the body dialog keeps a pointer to
// it.
struct DialogCase {
    const char *name;
    std::function<std::unique_ptr<TDialog>(Figue &)> open;
    std::vector<int> chain; // the ids Tab visits, from the control that has the focus at first
};

void PrintTo(const DialogCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::vector<DialogCase> &Cases()
{
    static const std::vector<DialogCase> cases{
        {"AddFigure",
         [](Figue &) { return std::make_unique<MainOptions>(nullptr); },
         {AddFigueIds::Add, IDCANCEL, AddFigueIds::FigureList}},
        {"BodyOptions", [](Figue &f) { return std::make_unique<OptionsTelo>(nullptr, &f); },
         [] {
             // The chain is the list of edits with the three buttons added behind it, so it
             // follows OptionsTeloIds::Edits if that list changes.
             std::vector<int> chain(OptionsTeloIds::Edits.begin(), OptionsTeloIds::Edits.end());
             chain.insert(chain.end(), {IDOK, OptionsTeloIds::Delete, IDCANCEL});
             return chain;
         }()},
        {"SceneOptions",
         [](Figue &) { return std::make_unique<OptionScena>(nullptr, 500, 0.3f, 0.99); },
         {OptionScenaIds::Depth, OptionScenaIds::Transparency, OptionScenaIds::Brightness, IDOK,
          IDCANCEL}},
        {"ExitQuestion",
         [](Figue &) { return std::make_unique<TDialog>(nullptr, QStringLiteral("PROBA")); },
         {IDOK, IDCANCEL}},
    };
    return cases;
}

// The id of the control that has the focus; 0 for none or one without an id.
int FocusedId(const TDialog &d, const std::vector<int> &ids)
{
    for (int id : ids) {
        // The first test keeps a null focus from matching an id whose control is missing. A
        // focused control outside the list gives 0, so an unexpected stop shows up as a 0 in the
        // recorded order.
        if (d.focusWidget() && d.focusWidget() == d.Control(id))
            return id;
    }
    return 0;
}

class TabOrder : public ::testing::TestWithParam<DialogCase> {
protected:
    // A member of the fixture, so it lives longer than the dialogs, which are local to each test.
    Figue figure{[](Telo &) {}, "Кристал"};
};

} // namespace

TEST_P(TabOrder, TabAndShiftTabGoRoundEveryEditThenEveryButton)
{
    const DialogCase &c = GetParam();
    const std::unique_ptr<TDialog> dialog = c.open(figure);
    RunModal(*dialog, [&c](TDialog &d) {
        std::vector<int> forward;
        // Records first and then presses Tab, so the control focused at the start is included and
        // the last Tab should lead back to it.
        for (std::size_t i = 0; i < c.chain.size(); ++i) {
            forward.push_back(FocusedId(d, c.chain));
            PressKey(d, Qt::Key_Tab);
        }
        EXPECT_EQ(forward, c.chain);
        EXPECT_EQ(FocusedId(d, c.chain), c.chain.front()) << "Tab goes round";

        std::vector<int> backward;
        // Presses first and then records, putting each id at the front. For the chain IDOK,
        // IDCANCEL, Shift+Tab from IDOK reaches IDCANCEL and then IDOK, which ends up as IDOK,
        // IDCANCEL again.
        for (std::size_t i = 0; i < c.chain.size(); ++i) {
            PressKey(d, Qt::Key_Backtab);
            backward.insert(backward.begin(), FocusedId(d, c.chain));
        }
        EXPECT_EQ(backward, c.chain) << "Shift+Tab goes the same way back";
        PressKey(d, Qt::Key_Escape);
    });
}

TEST_P(TabOrder, EveryButtonIsPressedFromTheKeyboard)
{
    const DialogCase &c = GetParam();
    // This dialog is not run; it only supplies the list of buttons.
    const std::unique_ptr<TDialog> probe = c.open(figure);
    for (const QPushButton *button : probe->findChildren<QPushButton *>()) {
        const QString text = button->text();
        SCOPED_TRACE(text.toStdString());
        // Pressing a button ends a dialog, so each button gets a new one. Its controls are
        // different objects from those of the probe, which is why the button is found again by its
        // text.
        const std::unique_ptr<TDialog> dialog = c.open(figure);
        int pressed = 0;
        const int result = RunModal(*dialog, [&](TDialog &d) {
            for (std::size_t i = 0; i < c.chain.size(); ++i) {
                // The cast gives null for edits and lists, so Tab simply moves past them.
                auto *focused = qobject_cast<QPushButton *>(d.focusWidget());
                if (focused && focused->text() == text) {
                    // Noted before the key is sent, while the dialog is still open and the button
                    // has the focus.
                    pressed = FocusedId(d, c.chain);
                    QTest::keyClick(focused, Qt::Key_Space);
                    return;
                }
                PressKey(d, Qt::Key_Tab);
            }
        });
        ASSERT_NE(pressed, 0) << "Tab does not reach it";
        // Every button except IDCANCEL is expected to end with IDOK, including Delete, which the
        // body dialog tells apart through DeleteRequested.
        EXPECT_EQ(result, pressed == IDCANCEL ? IDCANCEL : IDOK);
        if (auto *body = dynamic_cast<OptionsTelo *>(dialog.get())) {
            EXPECT_EQ(body->DeleteRequested, pressed == OptionsTeloIds::Delete ? 1 : 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TabOrder, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DialogCase> &p) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique.
                             return std::string(p.param.name);
                         });
