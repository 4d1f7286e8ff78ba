#pragma once

#include "body/figue.h"
#include "body/telo.h"
#include "view/room_view.h"

#include <string_view>

// The window of one room: its fixed size, its first figure, figure insertion and the tick.
class TScenaWindow : public TMoveToLineToWindow {
    Q_OBJECT

public:
    explicit TScenaWindow(QWidget *parent = nullptr);

    void SetupWindow() override;
    void Tick() override;

    Figue *InsertFigure(TeloBuilder builder, std::string_view name);
    Figue *AddFigure(int kind); // kinds 0..5 of the catalogue with their after-insertion settings
    void AddFigureCommand();
    void MotionStep();

    bool HasCommand(int id) const override;
    void Command(int id) override;

protected:
    void EvRButtonDown() override { AddFigureCommand(); }
};
