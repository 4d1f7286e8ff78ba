// The room's direct handles: picking a body, editing it, the pause key and the scene options.
#include "dialogs/control_ids.h"
#include "dialogs/option_scena.h"
#include "dialogs/options_telo.h"
#include "modal_driver.h"
#include "platform/base_demo_window.h"
#include "platform/command_ids.h"
#include "view/pause_key.h"
#include "view/pause_mark.h"
#include "view/room_view.h"
#include "view_test_support.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records what a click picks instead of opening the dialog.
class PickRecorder : public TMoveToLineToWindow {
public:
    void EditFigure(Figue *f) override
    {
        picked.push_back(f);
        pausedWhileEditing = Paused;
    }
    void EvRButtonDown() override { ++rightClicks; }

    std::vector<Figue *> picked;
    int pausedWhileEditing = -1;
    int rightClicks = 0;
};

class Picking : public ::testing::Test {
protected:
    Picking()
    {
        SuspendTicks = 0;
        view.SetupWindow();
        view.RebuildView(700, 400);
    }
    ~Picking() override { SuspendTicks = 0; }

    Figue *PickAt(QPoint p)
    {
        view.picked.clear();
        view.EvLButtonDown(p);
        return view.picked.empty() ? nullptr : view.picked.front();
    }

    PickRecorder view;
};

TEST_F(Picking, TheNearerOfTwoOverlappingBodies)
{
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "nearer added first" : "nearer added last");
        PickRecorder room;
        room.SetupWindow();
        room.RebuildView(700, 400);
        Figue *nearer = nullptr;
        Figue *farther = nullptr;
        auto addNear = [&] { nearer = &AddDiamond(room, {350, 200, 100}, 30, {}); };
        auto addFar = [&] { farther = &AddDiamond(room, {350, 200, 300}, 60, {}); };
        nearFirst ? (addNear(), addFar()) : (addFar(), addNear());

        room.EvLButtonDown({350, 200});
        room.EvLButtonDown({350, 150}); // inside the farther body's square only
        ASSERT_EQ(room.picked.size(), 2u);
        EXPECT_EQ(room.picked[0], nearer);
        EXPECT_EQ(room.picked[1], farther);
    }
}

TEST_F(Picking, AtEqualDepthTheEarlierAdded)
{
    Figue &first = AddDiamond(view, {350, 200, 200}, 30, {});
    AddDiamond(view, {350, 200, 200}, 50, {});
    AddDiamond(view, {350, 200, 200}, 40, {});
    EXPECT_EQ(PickAt({350, 200}), &first);
}

struct EdgeCase {
    int cx, cy; // window size: 700 wide gives Scale 1, 350 gives Scale 2
    QPoint click;
    bool hit;
};

// The square is centre +- trunc(radius), the click scaled to room units, every bound excluded.
TEST_F(Picking, AClickOnTheSquaresEdgeMisses)
{
    const EdgeCase cases[] = {
        {700, 400, {369, 200}, true},  {700, 400, {370, 200}, false}, {700, 400, {331, 200}, true},
        {700, 400, {330, 200}, false}, {700, 400, {350, 181}, true},  {700, 400, {350, 180}, false},
        {700, 400, {350, 219}, true},  {700, 400, {350, 220}, false}, {700, 400, {369, 219}, true},
        {350, 200, {184, 100}, true},  {350, 200, {185, 100}, false}, {350, 200, {175, 90}, false},
    };
    Figue &f = AddDiamond(view, {350, 200, 0}, 20.9, {}); // a square of +- 20
    for (const EdgeCase &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.cx << " x " << c.cy << " at " << c.click.x() << ", " << c.click.y());
        view.RebuildView(c.cx, c.cy);
        EXPECT_EQ(PickAt(c.click), c.hit ? &f : nullptr);
    }
}

// A body far back is drawn small and picked only inside its small square.
TEST_F(Picking, AFarBodyOnlyInsideItsSmallSquare)
{
    Figue &far = AddDiamond(view, {350, 200, 800}, 10, {});
    EXPECT_EQ(PickAt({359, 200}), &far);
    EXPECT_EQ(PickAt({361, 200}), nullptr);
}

TEST_F(Picking, AClickClearsThePauseButNotTheSuspension)
{
    Figue &f = AddDiamond(view, {350, 200, 0}, 30, {});
    const struct {
        QPoint click;
        Figue *edited;
    } cases[] = {{{10, 10}, nullptr}, {{350, 200}, &f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edited ? "on a body" : "beside every body");
        view.Paused = 1;
        SuspendTicks = 1;
        view.pausedWhileEditing = -1;
        EXPECT_EQ(PickAt(c.click), c.edited);
        EXPECT_EQ(view.Paused, 0);
        EXPECT_EQ(SuspendTicks, 1);
        EXPECT_EQ(view.pausedWhileEditing, c.edited ? 1 : -1) << "cleared after the edit";
    }
}

TEST_F(Picking, MouseButtonsReachTheirHandlers)
{
    Figue &f = AddDiamond(view, {350, 200, 0}, 30, {});
    view.resize(700, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(&view, Qt::RightButton, {}, {350, 200});
    EXPECT_TRUE(view.picked.empty());
    EXPECT_EQ(view.rightClicks, 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, {350, 200});
    EXPECT_EQ(view.picked, std::vector<Figue *>{&f});
    EXPECT_EQ(view.rightClicks, 1);
}

void Type(QWidget &w, const QString &text, Qt::Key key = Qt::Key_unknown)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&w, &press);
}

struct KeyCase {
    const char *name;
    std::vector<QString> keys; // one key event each
    int paused, suspended;
};

TEST(PauseKey, OnlyTheSmallZeTogglesAndEveryCharacterSetsTheSuspension)
{
    const KeyCase cases[] = {
        {"ze pauses", {"з"}, 1, 1},
        {"ze twice resumes", {"з", "з"}, 0, 0},
        {"two characters in one event", {"зз"}, 0, 0},
        {"capital Ze changes nothing", {"з", "З"}, 1, 1},
        {"another character keeps the pause", {"з", "x"}, 1, 1},
        {"a character resumes the ticks of an unpaused room", {"x"}, 0, 0},
        {"control characters are characters too", {"з", "\r", "\x1b"}, 1, 1},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        TMoveToLineToWindow view;
        SuspendTicks = 1; // as a dialog elsewhere might have left it
        for (const QString &k : c.keys)
            Type(view, k);
        EXPECT_EQ(view.Paused, c.paused);
        EXPECT_EQ(SuspendTicks, c.suspended);
    }
    SuspendTicks = 0;
}

TEST(PauseKey, AKeyWithoutACharacterIsIgnored)
{
    TMoveToLineToWindow view;
    SuspendTicks = 1;
    Type(view, QString(), Qt::Key_Shift);
    Type(view, QString(), Qt::Key_F5);
    EXPECT_EQ(SuspendTicks, 1);
    EXPECT_EQ(view.Paused, 0);
    SuspendTicks = 0;
}

// Alt, Ctrl and Meta make a key a command for the menus and the desktop, even where the
// platform still hands over its character: such a key neither pauses nor counts as a character
// key, and goes on to the windows around the room. Shift and the keypad only choose the
// character.
TEST(PauseKey, AKeyWithAltOrCtrlIsNoCharacter)
{
    const Qt::Key zeKey = static_cast<Qt::Key>(0x0417); // Qt's key code for the key 'З'
    const struct {
        const char *name;
        QString text;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool toggles, character;
    } cases[] = {
        {"plain ze", "з", zeKey, Qt::NoModifier, true, true},
        {"Alt+ze", "з", zeKey, Qt::AltModifier, false, false},
        {"Ctrl+ze", "з", zeKey, Qt::ControlModifier, false, false},
        {"Alt+Ctrl+ze", "з", zeKey, Qt::AltModifier | Qt::ControlModifier, false, false},
        {"Meta+ze", "з", zeKey, Qt::MetaModifier, false, false},
        {"Ctrl+A as a control character", "\x01", Qt::Key_A, Qt::ControlModifier, false, false},
        {"Alt+x", "x", Qt::Key_X, Qt::AltModifier, false, false},
        {"Shift+Ze, the capital", "З", zeKey, Qt::ShiftModifier, false, true},
        {"a keypad digit", "5", Qt::Key_5, Qt::KeypadModifier, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TMoveToLineToWindow view;
        SuspendTicks = 1; // a character key of this room, unpaused, clears it
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        QCoreApplication::sendEvent(&view, &press);
        EXPECT_EQ(view.Paused, c.toggles ? 1 : 0);
        EXPECT_EQ(SuspendTicks, c.character ? view.Paused : 1);
        EXPECT_EQ(press.isAccepted(), c.character) << "taken by the room, or passed on";
    }
    SuspendTicks = 0;
}

// The key that types «з» on the Russian layout pauses whatever layout is active: the room knows
// it by its place on the keyboard (an XKB keycode here). The Pause key pauses too.
TEST(PauseKey, TheKeyInZesPlaceAndPausePauseOnAnyLayout)
{
    constexpr quint32 zePlace = 34; // right of P: '[' on a US keyboard
    constexpr quint32 pPlace = 33;
    const struct {
        const char *name;
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        quint32 place;
        int paused; // after two presses: 0 when each toggles
        int pausedAfterOne;
    } cases[] = {
        {"'[' of a US layout", Qt::Key_BracketLeft, "[", Qt::NoModifier, zePlace, 0, 1},
        {"ze of the Russian layout toggles once", static_cast<Qt::Key>(0x0417), "з", Qt::NoModifier,
         zePlace, 0, 1},
        {"'ü' of a German layout", Qt::Key_Udiaeresis, "ü", Qt::NoModifier, zePlace, 0, 1},
        {"Shift with it, as the capital, does not", Qt::Key_BraceLeft, "{", Qt::ShiftModifier,
         zePlace, 0, 0},
        {"'[' typed elsewhere does not", Qt::Key_BracketLeft, "[", Qt::NoModifier, pPlace, 0, 0},
        {"Pause", Qt::Key_Pause, "", Qt::NoModifier, 0, 0, 1},
        {"Ctrl+Pause is a command", Qt::Key_Pause, "", Qt::ControlModifier, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TMoveToLineToWindow view;
        const auto press = [&] {
            QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.place, 0, 0, c.text);
            QCoreApplication::sendEvent(&view, &event);
        };
        press();
        EXPECT_EQ(view.Paused, c.pausedAfterOne);
        EXPECT_EQ(SuspendTicks, c.pausedAfterOne) << "as after «з»";
        press();
        EXPECT_EQ(view.Paused, c.paused);
        SuspendTicks = 0;
    }
}

// Each platform numbers the keys its own way.
TEST(PauseKey, EachPlatformNamesThePlaceItsOwnWay)
{
    const struct {
        const char *platform;
        quint32 scanCode, virtualKey;
        bool pauses;
    } cases[] = {
        {"xcb", 34, 0, true},     {"wayland", 34, 0, true},   {"eglfs", 34, 0, true},
        {"xcb", 0x1a, 0, false},  {"windows", 0x1a, 0, true}, {"windows", 34, 0, false},
        {"cocoa", 0, 0x21, true}, {"cocoa", 34, 0, false},    {"offscreen", 0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.scanCode));
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_BracketLeft, Qt::NoModifier, c.scanCode,
                              c.virtualKey, 0, "[");
        EXPECT_EQ(PausesByItsPlace(event, QString::fromLatin1(c.platform)), c.pauses);
    }
}

// The menu's pause turns over what the rooms show: where another room's flag holds them
// paused, it resumes them, which the key of this room would not.
TEST(PauseCommand, TurnsOverWhatTheRoomsShow)
{
    TMoveToLineToWindow first;
    TMoveToLineToWindow second;
    ASSERT_TRUE(second.HasCommand(CM_PAUSE));
    second.Command(CM_PAUSE);
    EXPECT_EQ(SuspendTicks, 1);
    EXPECT_TRUE(AnimationPaused());
    second.Command(CM_PAUSE);
    EXPECT_EQ(SuspendTicks, 0);

    Type(first, "з");
    ASSERT_TRUE(AnimationPaused());
    second.Command(CM_PAUSE);
    EXPECT_EQ(SuspendTicks, 0) << "resumed, as the checked item promised";
    EXPECT_EQ(second.Paused, 0);
    EXPECT_EQ(first.Paused, 1) << "the other room's flag is its own";
    SuspendTicks = 0;
}

// The flag is global: a character typed in another, unpaused room lets every room run again.
TEST(PauseKey, AnotherRoomsCharacterResumesEveryRoom)
{
    TMoveToLineToWindow first;
    TMoveToLineToWindow second;
    Type(first, "з");
    EXPECT_EQ(SuspendTicks, 1);
    Type(second, "a");
    EXPECT_EQ(SuspendTicks, 0);
    EXPECT_EQ(first.Paused, 1);
    Type(first, "b");
    EXPECT_EQ(SuspendTicks, 1);
    SuspendTicks = 0;
}

// A room with three bodies, the middle one under the point (350, 200) and edited through the
// body options dialog, driven for real.
struct ThreeBodies {
    explicit ThreeBodies(double radius = 100, int cy = 400)
    {
        view.SetupWindow();
        view.RebuildView(700, cy); // Width 700, Height cy
        older = &AddDiamond(view, {150, 100, 300}, 40, {10, 20, 30}, "Первая");
        // not the nearest, so that a repaint leaves the list's cursor on another body
        edited = &AddDiamond(view, {350, 200, 200}, radius, {101, 100, 102}, "Вторая");
        newer = &AddDiamond(view, {550, 100, 100}, 40, {30, 20, 10}, "Третья");
        edited->Velocity = {1.5, -2.5, 3.5};
    }

    // Opens the dialog as a click on the body does, and lets act work it.
    void Edit(const std::function<void(OptionsTelo &)> &act)
    {
        SuspendTicks = 0;
        ModalDriver next(OnDialog<QDialog>([act](QDialog &dialog) {
            auto *options = qobject_cast<OptionsTelo *>(&dialog);
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(options->windowTitle(), QString("Вторая")) << "captioned with the name";
            EXPECT_EQ(SuspendTicks, 1) << "no tick while the dialog is open";
            act(*options);
        }));
        view.EvLButtonDown({350, 200});
        EXPECT_TRUE(next.Ran());
        EXPECT_EQ(SuspendTicks, 0);
    }

    std::vector<Figue *> Listed()
    {
        std::vector<Figue *> figures;
        for (int i = 0; i < view.Figures.Count; ++i) {
            view.Figures.Select(i);
            figures.push_back(view.Figures.GetCurrent());
        }
        return figures;
    }

    TMoveToLineToWindow view;
    Figue *older = nullptr;
    Figue *edited = nullptr;
    Figue *newer = nullptr;
};

struct SizeCase {
    double radius;
    int cy; // window height, so the room's Height
    const char *typed;
    double grownRadius;
};

// A body may grow to a third of the room's width, then of its height; only s div 10 is tested.
TEST(EditingABody, ASizeRequestIsAppliedWithinTheRoomsLimits)
{
    const SizeCase cases[] = {
        {100, 400, "30", 130},  // 300 > 233 gives 23, then 200 > 133 gives 13
        {100, 400, "25", 130},  // 200 > 133 only
        {100, 400, "15", 150},  // tested as 10: never limited
        {100, 400, "5", 50},    // halved
        {100, 400, "10", 100},  // unchanged
        {40, 400, "90", 132},   // 360 > 233 gives 58, then 200 > 133 gives 33
        {100, 1400, "50", 230}, // 500 > 233 gives 23, and 200 is within 466
        {100, 1400, "29", 290}, // 200 is within 233 and 466
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "radius " << c.radius << ", Height " << c.cy << ", typed " << c.typed);
        ThreeBodies room(c.radius, c.cy);
        const Tochka centre = room.edited->Center();
        room.Edit([&](OptionsTelo &options) {
            options.SizeEdit->setText(c.typed);
            Press(options, IDOK);
        });
        EXPECT_NEAR(room.edited->Radius(), c.grownRadius, 1e-9);
        EXPECT_NEAR(room.edited->Center().x, centre.x, 1e-9);
        EXPECT_NEAR(room.edited->Center().y, centre.y, 1e-9);
        EXPECT_EQ(room.edited->SizeTenths, 10);
        EXPECT_EQ(room.view.Figures.Count, 3);
    }
}

// A body shrunk to a point cannot be clicked; edited all the same, it has nothing to limit by.
TEST(EditingABody, APointBodyIsResizedWithoutALimit)
{
    ThreeBodies room(0.0);
    ModalDriver next(OnDialog<QDialog>([](QDialog &dialog) {
        auto *options = qobject_cast<OptionsTelo *>(&dialog);
        ASSERT_NE(options, nullptr);
        options->SizeEdit->setText("30");
        Press(dialog, IDOK);
    }));
    room.view.EditFigure(room.edited);
    EXPECT_TRUE(next.Ran());
    EXPECT_EQ(room.edited->Radius(), 0.0);
    EXPECT_TRUE(room.edited->Center() == (Tochka{350, 200, 200}));
    EXPECT_EQ(room.edited->SizeTenths, 10);
}

struct DeleteCase {
    const char *name;
    std::function<void(OptionsTelo &)> act;
};

// Repaints while the dialog is open walk the list and move its cursor; the body removed is still
// the one whose dialog was shown, and only that one.
TEST(EditingABody, SizeZeroOrDeleteRemovesThatBody)
{
    const DeleteCase cases[] = {
        {"size 0",
         [](OptionsTelo &options) {
             options.SizeEdit->setText("0");
             Press(options, IDOK);
         }},
        {"delete after some edits",
         [](OptionsTelo &options) {
             options.SizeEdit->setText("30");
             options.ColourEdit[0]->setText("999");
             Press(options, OptionsTeloIds::Delete);
         }},
    };
    for (const DeleteCase &c : cases) {
        SCOPED_TRACE(c.name);
        ThreeBodies room;
        room.Edit([&](OptionsTelo &options) {
            room.view.ComposeFrame(); // a repaint: the cursor now rests elsewhere
            c.act(options);
        });
        EXPECT_EQ(room.Listed(), (std::vector<Figue *>{room.newer, room.older}));
        room.view.ComposeFrame(); // the rest still draw
        EXPECT_EQ(PixelAt(room.view.BackBitmap, 350, 200), PixelAt(room.view.RoomBitmap, 350, 200));
    }
}

TEST(EditingABody, CancelChangesNothing)
{
    ThreeBodies room;
    room.Edit([](OptionsTelo &options) {
        options.SizeEdit->setText("5");
        options.ColourEdit[1]->setText("7");
        options.SpeedEdit[0]->setText("99");
        Press(options, IDCANCEL);
    });
    const Figue &f = *room.edited;
    EXPECT_EQ(room.view.Figures.Count, 3);
    EXPECT_EQ(f.Radius(), 100);
    EXPECT_EQ(f.SizeTenths, 10);
    EXPECT_EQ(f.Body.Green, 100);
    EXPECT_TRUE(f.Velocity == (Tochka{1.5, -2.5, 3.5}));
}

// The scene options dialog, driven for real; WallBitmap is plain so the back wall is visible.
class SceneOptions : public ::testing::Test {
protected:
    static constexpr QRgb WallColour = qRgb(10, 90, 10);

    SceneOptions()
    {
        SuspendTicks = 0;
        view.WallBitmap = TwoTone(250, 200, WallColour, WallColour, Qt::Horizontal);
        view.SetupWindow();
        view.RebuildView(700, 400);
    }
    ~SceneOptions() override { SuspendTicks = 0; }

    void Run(const std::function<void(OptionScena &)> &act)
    {
        ModalDriver next(OnDialog<QDialog>([act](QDialog &dialog) {
            auto *options = qobject_cast<OptionScena *>(&dialog);
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(SuspendTicks, 1) << "no tick while the dialog is open";
            act(*options);
        }));
        ASSERT_TRUE(view.HasCommand(CM_SCENE_OPTIONS));
        view.Command(CM_SCENE_OPTIONS);
        EXPECT_TRUE(next.Ran());
        EXPECT_EQ(SuspendTicks, 0);
    }

    Rgb Room(int x, int y) const { return PixelAt(view.RoomBitmap, x, y); }

    TMoveToLineToWindow view;
};

// Cancel hands back the values that went in, and the view is rebuilt with them all the same.
TEST_F(SceneOptions, CancelStillRebuildsTheView)
{
    view.Brightness = 2.0; // not drawn yet
    view.Paused = 1;
    ASSERT_EQ(Room(50, 200), (Rgb{47, 114, 185}));
    Run([](OptionScena &options) { Press(options, IDCANCEL); });
    EXPECT_EQ(Room(50, 200), (Rgb{96, 232, 255}));
    EXPECT_EQ(view.LongZ, 500);
    EXPECT_EQ(view.Transparency, double(0.3f));
    EXPECT_EQ(view.Brightness, 2.0);
    EXPECT_EQ(view.Paused, 1) << "the pause flag is the room's own";
}

TEST_F(SceneOptions, TypedValuesAreCopiedBackAndDrawn)
{
    Run([](OptionScena &options) {
        options.DepthEdit->setText("10");
        options.TransparencyEdit->setText("50");
        options.BrightnessEdit->setText("150");
        Press(options, IDOK);
    });
    EXPECT_EQ(view.LongZ, 200) << "100 units, raised to the smallest depth";
    EXPECT_DOUBLE_EQ(view.Transparency, 0.5);
    EXPECT_DOUBLE_EQ(view.Brightness, 1.5);
    EXPECT_EQ(Room(50, 200), (Rgb{72, 174, 255})) << "187 * 1.5 = 280 is drawn as 255";
    EXPECT_EQ(Room(150, 200), PixelAt(view.WallBitmap, 0, 0)) << "the back wall from x = 117";
}

TEST_F(SceneOptions, TheDepthIsNeverBelow200)
{
    const struct {
        const char *typed;
        int longZ;
    } cases[] = {{"0", 200}, {"19", 200}, {"20", 200}, {"21", 210}, {"999", 9990}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Run([&](OptionScena &options) {
            options.DepthEdit->setText(c.typed);
            Press(options, IDOK);
        });
        EXPECT_EQ(view.LongZ, c.longZ);
    }
}

} // namespace
