#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// How often a room's ticks send a frame: at most once per refresh period of its screen (the
// program's default), at most N times a second, or on every tick (rooms made without a setting:
// the snapshot tool, the tests).
struct FrameRate {
    enum class Kind { Screen, PerSecond, EveryTick };
    static constexpr int Least = 1;
    static constexpr int Most = 1000;

    Kind Cap = Kind::Screen;
    int PerSecond = 0; // Least..Most, for Kind::PerSecond

    friend bool operator==(const FrameRate &, const FrameRate &) = default;
};

// "tick", or a whole number of frames a second from FrameRate::Least to FrameRate::Most;
// nothing for any other text.
std::optional<FrameRate> FrameRateNamed(const QString &text);

// The cap of one room. Every tick still moves the figures; a tick that sends no frame leaves its
// state to the next one that does, which shows the newest. A frame sent outside the ticks (a
// repaint the window system or the room itself asks for) counts against the same budget.
class FrameCap {
public:
    static constexpr double FallbackRefresh = 60.0; // a screen that tells no usable rate
    using Clock = std::function<qint64()>;          // a steady clock in microseconds
    using Refresh = std::function<double()>;        // the room's screen, refreshes a second

    explicit FrameCap(FrameRate rate = {FrameRate::Kind::EveryTick}, Clock clock = {},
                      Refresh refresh = {});

    // Whether this tick sends a frame; one that does is counted as sent now.
    bool TickSends();
    void Sent(); // a frame sent outside the ticks: the budget starts again from now
    // The next tick sends whatever the time: the room stood still, or changed its size.
    void SendNextTick() { sendNext = true; }

    FrameRate Rate() const { return rate; }
    // The frames a second the ticks are held to now; none while every tick sends.
    std::optional<double> FramesPerSecond() const;
    // A screen's refresh rate as reported, or FallbackRefresh where it is none a screen has.
    static double UsableRefresh(double reported);

private:
    FrameRate rate;
    Clock clock;
    Refresh refresh;
    std::optional<qint64> lastSent; // microseconds, on clock
    bool sendNext = true;
};
