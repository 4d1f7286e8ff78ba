/*
 * Pins the order, names and builders of FigureKinds() against a table written out separately here.
 */
#include "figures/builders.h"
#include "figures/figure_kinds.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

struct KindCase {
    TeloBuilder builder;
    std::string_view name;
};

// By the list position the add-figure dialog returns.
const KindCase Kinds[FigureKindCount] = {
    {BuildCube, "Куб"},         {BuildIcosahedron, "Икосаедр"},       {BuildStar, "Звезда"},
    {BuildCross, "Крестовина"}, {BuildPlates, "Пересечение пластин"}, {BuildCrystal, "Кристалл"},
};

TEST(FigureKinds, PositionsNamesAndBuilders)
{
    // If FigureKindCount grows, the added slots of Kinds hold a null builder and an empty name
    // until they are filled in.
    for (int position = 0; position < FigureKindCount; ++position) {
        SCOPED_TRACE(testing::Message() << "position " << position);
        const FigureKind &kind = FigureKinds()[static_cast<std::size_t>(position)];
        EXPECT_EQ(kind.Builder, Kinds[position].builder);
        EXPECT_EQ(kind.Name, Kinds[position].name);
    }
}

} // namespace
