#pragma once

#include "body/figue.h"
#include "body/telo.h"
#include "view/room_view.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The window of one room: its fixed size, its first figure, figure insertion and the tick.
class TScenaWindow : public TMoveToLineToWindow {
    Q_OBJECT

public:
    explicit TScenaWindow(QWidget *parent = nullptr);

    void SetupWindow() override;
    void Tick() override;

    Figue *InsertFigure(TeloBuilder builder, std::string_view name);
    Figue *AddFigure(int kind); // kinds 0..5 of the catalogue with their after-insertion settings

    // What the room started with, so that it can start again the same: each start figure's kind
    // (RoomCrystal for its own crystal), the clock reading it was placed with, and the room's
    // width and height then (the crystal's height is 400 whatever the window's shape).
    static constexpr int RoomCrystal = -1;
    struct StartPlacement {
        int Kind = RoomCrystal;
        std::int64_t Seconds = 0;
        int Width = 0;
        int Height = 0;
    };
    const std::vector<StartPlacement> &Start() const { return start; }
    // A start figure besides the crystal: kind 0..5 as AddFigure, placed with that reading.
    Figue *AddStartFigure(int kind, std::int64_t seconds);
    // «Начать заново»: every figure goes, and the start is placed again as it was, so the same
    // collisions follow.
    void Restart();
    void AddFigureCommand();
    void MotionStep();

    bool HasCommand(int id) const override;
    void Command(int id) override;

protected:
    void EvRButtonDown() override { AddFigureCommand(); }

private:
    Figue *Insert(TeloBuilder builder, std::string_view name, const StartPlacement &placed);
    Figue *PlaceKind(const StartPlacement &placed);

    std::vector<StartPlacement> start;
};
