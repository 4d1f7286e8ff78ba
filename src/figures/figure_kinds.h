#pragma once

#include "body/telo.h"

#include <array>
#include <string_view>

// The catalogue, by the list position the add-figure dialog returns.
struct FigureKind {
    TeloBuilder Builder;
    std::string_view Name; // UTF-8, as the user sees it
};

constexpr int FigureKindCount = 6;
const std::array<FigureKind, FigureKindCount> &FigureKinds();
