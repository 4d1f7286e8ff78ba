/*
 * Keeps one tick rate for the whole program and emits a signal when it changes or when a single
 * tick is wanted; Faster and Slower go through MoveBy, which picks the neighbour in Speeds and
 * hands it to SetTicksPerSecond.
 */
#include "view/tick_control.h"

#include "view/pause_mark.h"

#include <algorithm>
#include <cstddef>

TickControl &TickControl::Instance()
{
    static TickControl control;
    return control;
}

void TickControl::SetTicksPerSecond(int ticksPerSecond)
{
    if (ticksPerSecond == speed ||
        std::find(Speeds.begin(), Speeds.end(), ticksPerSecond) == Speeds.end())
        return;
    speed = ticksPerSecond;
    emit SpeedChanged(speed);
}

bool TickControl::Faster()
{
    // Speeds runs fastest first, so faster is one index down: from 50 at index 1 to 100 at index
    // 0.
    return MoveBy(-1);
}

bool TickControl::Slower()
{
    return MoveBy(1);
}

bool TickControl::MoveBy(int places)
{
    const auto at = std::find(Speeds.begin(), Speeds.end(), speed);
    const std::ptrdiff_t index = (at - Speeds.begin()) + places;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(Speeds.size()))
        return false;
    SetTicksPerSecond(Speeds[static_cast<std::size_t>(index)]);
    return true;
}

int TickControl::PeriodMs(int ticksPerSecond)
{
    // Zero or a negative rate counts as 1 and gives 1000 ms, not a division by zero.
    return 1000 / std::max(ticksPerSecond, 1);
}

bool TickControl::Step()
{
    if (!AnimationPaused())
        return false;
    emit StepRequested();
    return true;
}
