#include "body/body_transforms.h"
#include "body/figue.h"
#include "case_names.h"
#include "dialogs/control_ids.h"
#include "dialogs/main_options.h"
#include "figures/builders.h"
#include "figures/figure_kinds.h"
#include "geometry/spisok.h"
#include "modal_driver.h"
#include "platform/base_demo_window.h"
#include "platform/command_ids.h"
#include "scene/scena_window.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr std::int64_t FirstClock = 1000;

// The room's crystal as the scene places it, built independently for comparison.
std::unique_ptr<Figue> PlacedReference(TeloBuilder builder, int width, int height)
{
    auto fig = std::make_unique<Figue>(builder, "reference");
    Telo &body = fig->GetTelo();
    // Model gets a list of its own with the View's capacity, filled before placing, so that the
    // reference has both lists when PlaceFigure works on it.
    body.Model = std::make_shared<Spisok>(body.View->Capacity());
    body.Model->CopySlots(*body.View);
    PlaceFigure(*fig, width, height, 900);
    return fig;
}

void Choose(MainOptions &dialog, int kind)
{
    // The kind doubles as the row number, so the rows must stand in catalogue order.
    // visualItemRect answers in viewport coordinates, which is why the click goes to the viewport
    // and not to the list.
    QListWidget *list = dialog.FigureList;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(kind)).center());
}

void Press(MainOptions &dialog, int button)
{
    QTest::mouseClick(dialog.ControlAs<QPushButton>(button), Qt::LeftButton);
}

class SceneWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SuspendTicks outlives the window, so a count left over from a failed test would
        // otherwise spoil the checks of the next one.
        SuspendTicks = 0;
        // The counter lives in the lambda, so each test starts again at 1000 and reads 1000, 1001,
        // 1002 and so on, whichever tests ran before.
        SetPlacementClock([next = FirstClock]() mutable { return next++; });
    }

    void TearDown() override
    {
        SetPlacementClock({});
        driver.reset();
        window.reset();
        // Every dialog closed and went with its scope.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // Created as the program creates a room: set up once, then sized and shown.
    TScenaWindow &OpenRoom(int width = 700, int height = 400)
    {
        window = std::make_unique<TScenaWindow>();
        window->SetupWindow();
        window->resize(width, height);
        window->show();
        return *window;
    }

    // Runs action on the add-figure dialog once it is the active modal window. Whatever action
    // does, the dialog is closed afterwards, so a broken close path fails instead of hanging.
    void WhenDialogOpens(std::function<void(MainOptions &)> action)
    {
        driver = std::make_unique<ModalDriver>(
            OnDialog<MainOptions>([this, action = std::move(action)](MainOptions &dialog) {
                dialogSeen = true;
                suspendDuringDialog = SuspendTicks;
                action(dialog);
            }));
    }

    std::unique_ptr<TScenaWindow> window;
    std::unique_ptr<ModalDriver> driver;
    bool dialogSeen = false;
    // Starts at -1, which no check expects, so a dialog that was never reached cannot pass for a
    // real count.
    int suspendDuringDialog = -1;
};

TEST_F(SceneWindowTest, NewRoomHoldsOnlyItsCrystalPlacedWithHeight400)
{
    // A clock reading at which heights 400 and 100 place the crystal differently.
    std::int64_t clock = FirstClock;
    const auto placedAt = [&clock](int height) {
        // Captures the local by reference, so the search loop moves the clock just by incrementing
        // the variable.
        SetPlacementClock([&clock] { return clock; });
        return PlacedReference(BuildCrystal, 700, height);
    };
    // Tries readings from 1000 and gives up at 1100; the assertion after the loop catches a search
    // that found no difference.
    while (clock < FirstClock + 100 && placedAt(100)->Center() == placedAt(400)->Center())
        ++clock;
    const auto with400 = placedAt(400);
    ASSERT_NE(placedAt(100)->Center(), with400->Center());
    // Freezes the clock at the reading found, so the room gets the same one as the reference
    // however often it asks. It holds a copy because this function outlasts the local variable,
    // until TearDown replaces it.
    SetPlacementClock([reading = clock] { return reading; });

    // A window far flatter than 700 x 400: the view alone would derive a height of 100 from it.
    window = std::make_unique<TScenaWindow>();
    window->resize(700, 100);
    window->SetupWindow();

    ASSERT_EQ(window->Figures.Count, 1);
    window->Figures.Select(0);
    Figue *crystal = window->Figures.GetCurrent();
    EXPECT_EQ(crystal->Name, "Кристал");
    EXPECT_EQ(crystal->SizeTenths, 10);
    EXPECT_EQ(window->Width, 700);
    EXPECT_EQ(window->LongZ, 500);
    EXPECT_EQ(crystal->Center(), with400->Center());
    EXPECT_EQ(crystal->Velocity, with400->Velocity);
    // Model is a full copy of View, so the first move shrinks from the full-size body.
    const Telo &body = crystal->GetTelo();
    ASSERT_TRUE(body.Model);
    // Must hold before the loop, which reads both lists up to the View's capacity.
    ASSERT_EQ(body.Model->Capacity(), body.View->Capacity());
    for (int i = 0; i < body.View->Capacity(); ++i)
        EXPECT_EQ(body.Model->Get(i), body.View->Get(i)) << "slot " << i;
}

TEST_F(SceneWindowTest, ResizeDerivesTheHeightFromTheWindowShape)
{
    // Width stays 700 units whatever the pixel width, and the height follows the window's
    // proportions: 700 * 400 / 350 = 800.
    TScenaWindow &room = OpenRoom(350, 400);
    EXPECT_EQ(room.Width, 700);
    EXPECT_EQ(room.Height, 800);
}

// --- Adding figures ---------------------------------------------------------------------------

class AddKindTest : public SceneWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(AddKindTest, ChosenKindAndAddInsertsThatFigureFirst)
{
    const int kind = GetParam();
    TScenaWindow &room = OpenRoom();
    room.Paused = 1;
    std::string shown; // the list entry the user picked
    WhenDialogOpens([kind, &shown](MainOptions &dialog) {
        shown = dialog.FigureList->item(kind)->text().toStdString();
        Choose(dialog, kind);
        Press(dialog, AddFigueIds::Add);
    });

    room.AddFigureCommand();

    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(suspendDuringDialog, 1);
    EXPECT_EQ(SuspendTicks, 0);
    EXPECT_EQ(room.Paused, 0);
    ASSERT_EQ(room.Figures.Count, 2);
    room.Figures.Select(0);
    Figue *added = room.Figures.GetCurrent();
    EXPECT_EQ(added->Name, FigureKinds()[static_cast<std::size_t>(kind)].Name);
    EXPECT_EQ(added->Name, shown) << "the figure is the one the dialog lists there";
    EXPECT_EQ(added->SizeTenths, 10);
    EXPECT_EQ(added->CullBackFaces, kind == 4 ? 1 : 0);
    if (kind == 2) {
        // The star's centre is the midpoint of its apexes, vertices 11 and 12.
        const Spisok &view = *added->GetTelo().View;
        EXPECT_EQ(added->DiamA, 10);
        EXPECT_EQ(added->DiamB, 11);
        EXPECT_EQ(added->Center(), (view.Get(10) + view.Get(11)) * 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AddKindTest, ::testing::Range(0, FigureKindCount));

struct CloseCase {
    const char *name;
    // Runs while the dialog is open and has to leave it closed, or Drive reports a failure.
    std::function<void(MainOptions &)> close;
};

class CloseWithoutAddingTest : public SceneWindowTest,
                               public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWithoutAddingTest, AddsNothingYetResumesTheRoom)
{
    TScenaWindow &room = OpenRoom();
    room.Paused = 1;
    WhenDialogOpens(GetParam().close);

    room.AddFigureCommand();

    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(suspendDuringDialog, 1);
    EXPECT_EQ(room.Figures.Count, 1);
    EXPECT_EQ(SuspendTicks, 0);
    EXPECT_EQ(room.Paused, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AnyOtherWay, CloseWithoutAddingTest,
    ::testing::Values(CloseCase{"Cancel",
                                [](MainOptions &d) {
                                    Choose(d, 0);
                                    Press(d, IDCANCEL);
                                }},
                      CloseCase{"Escape",
                                [](MainOptions &d) {
                                    Choose(d, 1);
                                    QTest::keyClick(&d, Qt::Key_Escape);
                                }},
                      // With a kind chosen, Enter adds it.
                      CloseCase{"EnterInTheListWithNothingChosen",
                                [](MainOptions &d) {
                                    d.FigureList->setFocus();
                                    QTest::keyClick(d.FigureList, Qt::Key_Return);
                                }},
                      CloseCase{"AddWithNothingChosen",
                                [](MainOptions &d) { Press(d, AddFigueIds::Add); }}),
    ByName());

struct OpenCase {
    const char *name;
    // Has to block until the dialog has closed, because the test checks the room as soon as it
    // returns.
    std::function<void(TScenaWindow &)> open;
};

class OpenDialogTest : public SceneWindowTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenDialogTest, OpensTheAddFigureDialog)
{
    TScenaWindow &room = OpenRoom();
    WhenDialogOpens([](MainOptions &dialog) {
        Choose(dialog, 0);
        Press(dialog, AddFigueIds::Add);
    });

    GetParam().open(room);

    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(suspendDuringDialog, 1);
    EXPECT_EQ(SuspendTicks, 0);
    ASSERT_EQ(room.Figures.Count, 2);
    room.Figures.Select(0);
    EXPECT_EQ(room.Figures.GetCurrent()->Name, "Куб");
}

INSTANTIATE_TEST_SUITE_P(
    ThreeWays, OpenDialogTest,
    ::testing::Values(OpenCase{"Command204", [](TScenaWindow &w) { w.Command(CM_ADD_FIGURE); }},
                      OpenCase{"RightClick",
                               [](TScenaWindow &w) {
                                   QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(600, 50));
                               }},
                      OpenCase{"AddFigureCommand", [](TScenaWindow &w) { w.AddFigureCommand(); }}),
    ByName());

TEST_F(SceneWindowTest, AddFigureOutsideTheCatalogueAddsNothing)
{
    TScenaWindow &room = OpenRoom();
    // One below the range, the first number past its end and one far beyond it.
    for (int kind : {-1, FigureKindCount, 1000}) {
        EXPECT_EQ(room.AddFigure(kind), nullptr) << kind;
        EXPECT_EQ(room.Figures.Count, 1) << kind;
    }
}

TEST_F(SceneWindowTest, RoomTakesMoreThanAHundredFigures)
{
    TScenaWindow &room = OpenRoom();
    for (int i = 0; i < 120; ++i)
        ASSERT_NE(room.AddFigure(i % FigureKindCount), nullptr) << i;
    // The 120 added here and the crystal the room started with.
    EXPECT_EQ(room.Figures.Count, 121);
    room.Tick(); // the step and the depth sort walk every one of them
    EXPECT_EQ(room.Figures.Order.size(), 121u);
}

// --- Commands and the tick --------------------------------------------------------------------

TEST_F(SceneWindowTest, HandlesTheAddCommandBesidesTheViewsOwn)
{
    TScenaWindow &room = OpenRoom();
    EXPECT_TRUE(room.HasCommand(CM_ADD_FIGURE));
    EXPECT_TRUE(room.HasCommand(CM_SCENE_OPTIONS));
    EXPECT_FALSE(room.HasCommand(CM_OPEN_SCENE));
    EXPECT_FALSE(room.HasCommand(CM_EXIT));
}

TEST_F(SceneWindowTest, TickStepsTheRoomThenPaintsTheFrame)
{
    TScenaWindow &room = OpenRoom();
    room.Figures.Select(0);
    Figue *crystal = room.Figures.GetCurrent();
    // A copy taken before the step, since the tick moves the body that crystal points to.
    const Tochka before = crystal->Center();

    room.Tick();

    // The crystal starts in front of the room moving in, so one step takes it deeper.
    EXPECT_GT(crystal->Center().z, before.z);
    ASSERT_EQ(room.BackBitmap.size(), QSize(700, 400));
    EXPECT_NE(room.BackBitmap, room.RoomBitmap); // the crystal is drawn over the empty room
    // What the tick left on show is the frame of the room after its step.
    const QImage shown = room.BackBitmap.copy();
    // Painting again without a step must reproduce the frame. Had the tick painted first and
    // stepped afterwards, this repaint would show the figure further on and differ from the copy.
    room.Paint();
    EXPECT_EQ(room.BackBitmap, shown);
}

// A room opened while the animation stands still draws its figures as they will look: its first
// frame is the frame that a tick which moves nothing shows. Before their first Update a
// crystal's faces had no normals and no order, and it showed as one flat grey polygon.
TEST_F(SceneWindowTest, APausedNewRoomDrawsItsFiguresAsAMotionlessTickWould)
{
    // Still, and on the front plane, where the depth factor is 1: a tick leaves every vertex.
    const auto stillOnTheFrontPlane = [](TScenaWindow &room) {
        for (int i = 0; i < room.Figures.Count; ++i) {
            room.Figures.Select(i);
            Figue &f = *room.Figures.GetCurrent();
            f.Velocity = {};
            f.Spin = {};
            const double dz = -f.Center().z;
            for (Spisok *list : {f.GetTelo().Model.get(), f.GetTelo().View.get()}) {
                for (int v = 0; v < list->Capacity(); ++v)
                    list->Get(v).z += dz;
            }
        }
    };
    for (int kind = 0; kind < FigureKindCount; ++kind) {
        SCOPED_TRACE(kind);
        const auto open = [&] {
            SetPlacementClock([] { return FirstClock; });
            TScenaWindow &room = OpenRoom();
            room.RebuildView(700, 400);
            room.AddFigure(kind);
            stillOnTheFrontPlane(room);
            return &room;
        };
        SuspendTicks = 1;
        open()->Paint();
        const QImage paused = window->BackBitmap.copy();
        SuspendTicks = 0;

        TScenaWindow *running = open();
        running->Tick();
        EXPECT_EQ(paused, running->BackBitmap);
    }
}

} // namespace
