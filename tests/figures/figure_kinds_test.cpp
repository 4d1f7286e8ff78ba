#include "figures/builders.h"
#include "figures/figure_kinds.h"
#include "solid_measures.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

// The catalogue by the list position the add-figure dialog returns (that the dialog lists the
// same names is the scene window's test): every kind a distinct builder under a distinct name,
// and each name on the body the catalogue describes under it.
namespace {

struct Described {
    int vertices;
    int faces;
};

// What the catalogue tells of each figure by its name, not by its place in the list.
const std::map<std::string_view, Described> ByName = {
    {"Куб", {8, 6}},
    {"Икосаедр", {12, 20}},
    {"Звезда", {17, 30}},
    {"Крестовина", {32, 30}},
    {"Пересечение пластин", {56, 30}},
    {"Кристалл", {32, 60}},
};

TEST(FigureKinds, EveryKindIsADistinctBuilderUnderADistinctName)
{
    std::set<TeloBuilder> builders;
    std::set<std::string_view> names;
    for (const FigureKind &kind : FigureKinds()) {
        SCOPED_TRACE(std::string(kind.Name));
        EXPECT_NE(kind.Builder, nullptr);
        EXPECT_FALSE(kind.Name.empty());
        builders.insert(kind.Builder);
        names.insert(kind.Name);
    }
    EXPECT_EQ(builders.size(), FigureKinds().size());
    EXPECT_EQ(names.size(), FigureKinds().size());
    EXPECT_EQ(names.size(), ByName.size());
}

// A builder under another kind's name gives the wrong counts; one that is not a figure's at all
// leaves the surface open.
TEST(FigureKinds, EachNameBuildsTheClosedBodyItDescribes)
{
    for (const FigureKind &kind : FigureKinds()) {
        SCOPED_TRACE(std::string(kind.Name));
        const auto described = ByName.find(kind.Name);
        ASSERT_NE(described, ByName.end()) << "a name the catalogue does not know";
        Telo body;
        kind.Builder(body);
        ASSERT_TRUE(body.View && body.Faces);
        EXPECT_EQ(body.View->Capacity(), described->second.vertices);
        EXPECT_EQ(body.Faces->FaceCount, described->second.faces);

        std::map<std::pair<int, int>, int> edges;
        for (const std::vector<int> &face : solids::AllFaces(*body.Faces)) {
            for (std::size_t k = 0; k < face.size(); ++k)
                ++edges[{face[k], face[(k + 1) % face.size()]}];
        }
        for (const auto &[edge, count] : edges) {
            EXPECT_EQ(count, 1) << "edge " << edge.first + 1 << " -> " << edge.second + 1;
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
                << "edge " << edge.first + 1 << " -> " << edge.second + 1 << " has no reverse";
        }
    }
}

} // namespace
