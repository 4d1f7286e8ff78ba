#include "scene/scena_window.h"

#include "body/body_transforms.h"
#include "dialogs/main_options.h"
#include "figures/builders.h"
#include "figures/figure_kinds.h"
#include "geometry/spisok.h"
#include "parallel/work_crew.h"
#include "platform/command_ids.h"
#include "scene/motion_step.h"

#include <memory>

namespace {

constexpr int StarKind = 2;
constexpr int PlatesKind = 4;
constexpr int StarDiameterA = 11; // the apexes on the star's axis; its farthest pair is off centre
constexpr int StarDiameterB = 12;

} // namespace

TScenaWindow::TScenaWindow(QWidget *parent) : TMoveToLineToWindow(parent) {}

void TScenaWindow::SetupWindow()
{
    TMoveToLineToWindow::SetupWindow();
    Width = 700;
    Height = 400; // until the first resize derives it from the window's shape
    LongZ = 500;
    start = {{RoomCrystal, ReadPlacementClock(), Width, Height}};
    PlaceKind(start.front());
}

Figue *TScenaWindow::InsertFigure(TeloBuilder builder, std::string_view name)
{
    return Insert(builder, name, {RoomCrystal, ReadPlacementClock(), Width, Height});
}

Figue *TScenaWindow::Insert(TeloBuilder builder, std::string_view name,
                            const StartPlacement &placed)
{
    auto fig = std::make_unique<Figue>(builder, name);
    Telo &body = fig->GetTelo();
    body.Model = std::make_shared<Spisok>(body.View->Capacity());
    body.Model->CopySlots(*body.View);
    PlaceFigure(*fig, placed.Width, placed.Height, LongZ + VanishZ, placed.Seconds);
    fig->SizeTenths = 10;
    // Its faces' normals and order before it is first drawn, which may be before any tick
    // (paused, or a dialog open): else a new crystal shows as one flat grey polygon.
    fig->Update();
    Figue *inserted = fig.get();
    Figures.Add(std::move(fig));
    return inserted;
}

Figue *TScenaWindow::AddFigure(int kind)
{
    if (kind < 0 || kind >= FigureKindCount)
        return nullptr;
    return PlaceKind({kind, ReadPlacementClock(), Width, Height});
}

Figue *TScenaWindow::AddStartFigure(int kind, std::int64_t seconds)
{
    if (kind < 0 || kind >= FigureKindCount)
        return nullptr;
    start.push_back({kind, seconds, Width, Height});
    return PlaceKind(start.back());
}

void TScenaWindow::Restart()
{
    RemoveAllFigures();
    for (const StartPlacement &placed : start)
        PlaceKind(placed);
    update(); // a paused room shows its start at once, a running one from its next tick
}

Figue *TScenaWindow::PlaceKind(const StartPlacement &placed)
{
    if (placed.Kind == RoomCrystal) // one letter shorter than the catalogue's crystal
        return Insert(BuildCrystal, "Кристал", placed);
    const int kind = placed.Kind;
    const FigureKind &entry = FigureKinds()[static_cast<std::size_t>(kind)];
    Figue *fig = Insert(entry.Builder, entry.Name, placed);
    if (kind == StarKind)
        fig->SetDiameter(StarDiameterA, StarDiameterB);
    if (kind == PlatesKind) {
        fig->CullBackFaces = 1; // plate faces are drawn only while turned toward the viewer
        fig->Update();          // which faces those are, before the first tick
    }
    return fig;
}

void TScenaWindow::AddFigureCommand()
{
    SuspendTicks = 1; // no room moves while the dialog is open
    int kind = -1;
    {
        MainOptions dialog(this);
        dialog.Execute();
        kind = dialog.Selection;
    }
    SuspendTicks = 0;
    if (Paused == 1)
        Paused = 0;
    AddFigure(kind);
    // Shown now, whatever the frame cap: the new figure, or the room as it stood; its first
    // tick after the standstill too.
    update();
    SendNextTick();
}

void TScenaWindow::MotionStep()
{
    ::MotionStep(Figures, Width, Height, LongZ, VanishZ);
}

void TScenaWindow::Tick()
{
    // The area is multiplied as long long so that it cannot overflow an int; small lives until
    // Tick returns, spanning both motion and paint.
    const SmallTick small(
        !TickGainsFromThreads(Figures.Count, static_cast<long long>(ClientWidth) * ClientHeight));
    MotionStep();
    Paint();
}

bool TScenaWindow::HasCommand(int id) const
{
    return id == CM_ADD_FIGURE || id == CM_RESTART || TMoveToLineToWindow::HasCommand(id);
}

void TScenaWindow::Command(int id)
{
    if (id == CM_ADD_FIGURE)
        AddFigureCommand();
    else if (id == CM_RESTART)
        Restart();
    else
        TMoveToLineToWindow::Command(id);
}
