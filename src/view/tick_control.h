#pragma once

#include <QObject>
#include <array>

// Time under the user's control, shared by every room of the program: the ticks per second the
// timer is asked for, and the single step of every room while the animation stands still. The
// owners of the timer (the frame's client, the full-screen shell) follow it; the rooms' keys and
// the menu set it.
class TickControl : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TickControl)

public:
    static constexpr int NormalSpeed = 100; // the timer's fastest, at its 10 ms floor
    static constexpr std::array<int, 5> Speeds{NormalSpeed, 50, 25, 10, 1}; // fastest first

    static TickControl &Instance();

    int TicksPerSecond() const { return speed; }
    // One of Speeds; any other value is ignored. SpeedChanged only when it changes.
    void SetTicksPerSecond(int ticksPerSecond);
    bool Faster(); // the next setting up; false at the fastest, where nothing changes
    bool Slower(); // the next one down; false at the slowest

    // The timer period that gives the setting: 1000 / setting milliseconds.
    static int PeriodMs(int ticksPerSecond);

    // Asks every room for one tick, only while the animation is paused; false otherwise.
    bool Step();

signals:
    void SpeedChanged(int ticksPerSecond);
    void StepRequested();

private:
    TickControl() = default;
    bool MoveBy(int places);

    int speed = NormalSpeed;
};
