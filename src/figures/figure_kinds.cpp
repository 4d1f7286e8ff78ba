/*
 * Pairs each builder with its name in one static table; reordering the rows changes which figure a
 * position selects.
 */
#include "figure_kinds.h"

#include "builders.h"

const std::array<FigureKind, FigureKindCount> &FigureKinds()
{
    static constexpr std::array<FigureKind, FigureKindCount> kinds{{
        {BuildCube, "Куб"},
        {BuildIcosahedron, "Икосаедр"},
        {BuildStar, "Звезда"},
        {BuildCross, "Крестовина"},
        {BuildPlates, "Пересечение пластин"},
        {BuildCrystal, "Кристалл"},
    }};
    return kinds;
}
