#include "body/figue.h"
#include "figures/builders.h"
#include "solid_measures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <utility>

namespace {

using solids::AllFaces;
using solids::Length;

struct BodyCase {
    const char *name;
    TeloBuilder build;
    int vertices;
    int faces;
    double volume;         // cubic room units
    double radius;         // from the diameter pair the figure finds for itself
    double centreDistance; // of that pair's midpoint from the origin
    int apexPair;          // the pair must be vertices apexPair and apexPair + 1; 0: any pair
};

// The icosahedron, star and crystal volumes: the same sum worked out apart from their tables.
const BodyCase Bodies[] = {
    {"Cube", BuildCube, 8, 6, 108000, 30 * std::sqrt(2.0), 0, 0},
    {"Icosahedron", BuildIcosahedron, 12, 20, 810768.2961, 75, 0, 11},
    {"Star", BuildStar, 17, 30, 615036.7505, 71.329239, 23.176275, 0}, // two spike tips apart
    {"Cross", BuildCross, 32, 30, 448000, 20 * std::sqrt(11.0), 0, 0},
    {"Plates", BuildPlates, 56, 30, 1216000, 20 * std::sqrt(19.0), 0, 0},
    {"Crystal", BuildCrystal, 32, 60, 1341070.7079, 86.25, 0, 11},
};

void PrintTo(const BodyCase &c, std::ostream *os)
{
    *os << c.name;
}

class BuiltBody : public testing::TestWithParam<BodyCase> {
protected:
    void SetUp() override { GetParam().build(body); }
    Telo body;
};

TEST_P(BuiltBody, FillsEverySlotAndFaceAndNothingElse)
{
    Telo marked;
    marked.Red = 7;
    marked.Green = 8;
    marked.Blue = 9;
    GetParam().build(marked);
    ASSERT_TRUE(marked.View && marked.Faces);
    EXPECT_EQ(marked.View->Capacity(), GetParam().vertices);
    EXPECT_EQ(marked.View->Count(), GetParam().vertices);
    EXPECT_EQ(marked.Faces->FaceCount, GetParam().faces);
    EXPECT_EQ(marked.Faces->Current, GetParam().faces - 1);
    EXPECT_EQ(marked.Model, nullptr);
    EXPECT_EQ(marked.Saved, nullptr);
    EXPECT_EQ(marked.Red, 7);
    EXPECT_EQ(marked.Green, 8);
    EXPECT_EQ(marked.Blue, 9);
}

// The mean of the vertices; the ten-decimal polygons close only to about 1e-8.
TEST_P(BuiltBody, IsBuiltAroundTheOrigin)
{
    Tochka sum;
    for (int i = 0; i < body.View->Capacity(); ++i)
        sum = sum + body.View->Get(i);
    EXPECT_LT(Length(sum) / body.View->Capacity(), 1e-6);
}

// A closed surface: each directed edge once, its reverse once, every face a simple chain.
TEST_P(BuiltBody, EveryEdgeMeetsItsReverseOnce)
{
    std::map<std::pair<int, int>, int> edges;
    for (const std::vector<int> &face : AllFaces(*body.Faces)) {
        ASSERT_GE(face.size(), 3u);
        for (std::size_t k = 0; k < face.size(); ++k) {
            ASSERT_GE(face[k], 0);
            ASSERT_LT(face[k], GetParam().vertices);
            ++edges[{face[k], face[(k + 1) % face.size()]}];
        }
    }
    for (const auto &[edge, count] : edges) {
        SCOPED_TRACE(testing::Message() << "edge " << edge.first + 1 << " -> " << edge.second + 1);
        EXPECT_EQ(count, 1);
        const auto reverse = edges.find({edge.second, edge.first});
        ASSERT_NE(reverse, edges.end());
        EXPECT_EQ(reverse->second, 1);
    }
}

// Positive only when every face winds counter-clockwise seen from outside.
TEST_P(BuiltBody, EnclosesItsVolume)
{
    EXPECT_NEAR(solids::EnclosedVolume(*body.View, AllFaces(*body.Faces)), GetParam().volume,
                1e-6 * GetParam().volume);
}

// Just off each face along its normal lies the body; just off the other way, the room.
TEST_P(BuiltBody, NormalsPointIntoTheBody)
{
    const Spisok &view = *body.View;
    const std::vector<std::vector<int>> faces = AllFaces(*body.Faces);
    body.Faces->ComputeNormals(view);
    for (std::size_t f = 0; f < faces.size(); ++f) {
        SCOPED_TRACE(testing::Message() << "face " << f);
        const Tochka normal = body.Faces->Faces[f].Normal;
        EXPECT_NEAR(Length(normal), 1, 1e-12);
        const Tochka centroid = solids::Centroid(view, faces[f]);
        EXPECT_NEAR(solids::WindingNumber(view, faces, centroid + normal * 0.5), 1, 1e-6);
        EXPECT_NEAR(solids::WindingNumber(view, faces, centroid - normal * 0.5), 0, 1e-6);
    }
}

TEST_P(BuiltBody, FigureFindsItsDiameter)
{
    Figue figure(GetParam().build, GetParam().name);
    EXPECT_GE(figure.DiamA, figure.DiamB);
    EXPECT_NEAR(figure.Radius(), GetParam().radius, 1e-4);
    EXPECT_NEAR(Length(figure.Center()), GetParam().centreDistance, 1e-4);
    if (GetParam().apexPair != 0) {
        EXPECT_EQ(figure.DiamB, GetParam().apexPair - 1);
        EXPECT_EQ(figure.DiamA, GetParam().apexPair);
    }
}

TEST_P(BuiltBody, BuildsTheSameTwice)
{
    Telo again;
    GetParam().build(again);
    for (int i = 0; i < body.View->Capacity(); ++i)
        EXPECT_EQ(again.View->Get(i), body.View->Get(i)) << "slot " << i;
    for (std::size_t f = 0; f < body.Faces->Faces.size(); ++f)
        EXPECT_EQ(again.Faces->Faces[f].Numbers, body.Faces->Faces[f].Numbers) << "face " << f;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BuiltBody, testing::ValuesIn(Bodies),
                         [](const testing::TestParamInfo<BodyCase> &param) {
                             return std::string(param.param.name);
                         });

// The scene takes the two apexes as the star's diameter, which puts its centre on the origin.
TEST(StarDiameter, ApexesGiveTheCentreAndRadius)
{
    Figue star(BuildStar, "Звезда");
    star.SetDiameter(11, 12);
    EXPECT_LT(Length(star.Center()), 1e-12);
    EXPECT_NEAR(star.Radius(), 62.5, 1e-12);
}

} // namespace
