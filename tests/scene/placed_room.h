#pragma once

#include "body/body_transforms.h"
#include "figures/figure_kinds.h"
#include "scene/scena_window.h"

#include <QCoreApplication>
#include <cstdint>
#include <memory>

// A shown room of width x height with its crystal and figures - 1 more of every kind in turn,
// placed by the clock 1, 2, 3, ... so that every run places them alike.
template <class Room = TScenaWindow>
std::unique_ptr<Room> PlacedRoom(int width, int height, int figures)
{
    SetPlacementClock([next = std::int64_t{1}]() mutable { return next++; });
    auto room = std::make_unique<Room>();
    room->SetupWindow();
    room->resize(width, height);
    room->show();
    QCoreApplication::processEvents();
    for (int i = 1; i < figures; ++i)
        room->AddFigure((i - 1) % FigureKindCount);
    SetPlacementClock({});
    return room;
}
