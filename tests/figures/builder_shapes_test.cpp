#include "figures/builders.h"
#include "solid_measures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What the catalogue says of each body's shape, checked on the body built: its faces' shapes and
// flatness, the surface's topology, the vertices the catalogue names and the planes its end faces
// lie in. A vertex or face number mistyped in a builder's table breaks one of these.
namespace {

using solids::AllFaces;
using solids::Length;

struct NamedVertex {
    int number; // 1-based, as the catalogue counts
    Tochka at;
};

// A face lying in the plane where coordinate axis (0 x, 1 y, 2 z) equals value.
struct FacePlane {
    int face;
    int axis;
    double value;
};

struct ShapeCase {
    const char *name;
    TeloBuilder build;
    std::map<int, int> faceSizes; // corners -> faces with that many
    std::vector<NamedVertex> named;
    std::vector<FacePlane> planes;
};

const ShapeCase Shapes[] = {
    {"Cube",
     BuildCube,
     {{4, 6}},
     {{1, {30, 0, 30}}, {7, {-30, 0, -30}}},
     {{0, 2, 30}, {1, 2, -30}}},
    {"Icosahedron", BuildIcosahedron, {{3, 20}}, {{11, {0, 0, 75}}, {12, {0, 0, -75}}}, {}},
    {"Star",
     BuildStar,
     {{3, 30}},
     {{11, {0, 0, 62.5}}, {12, {0, 0, -62.5}}, {15, {-75, 0, 0}}},
     {}},
    {"Cross",
     BuildCross,
     {{4, 30}},
     {{5, {-20, 60, 20}}, {29, {-20, -20, 20}}},
     // The arms' end squares: -z, +y, +z, -y, -x, +x.
     {{0, 2, -60}, {1, 1, 60}, {2, 2, 60}, {3, 1, -60}, {4, 0, -60}, {5, 0, 60}}},
    {"Plates",
     BuildPlates,
     {{12, 6}, {4, 24}},
     {},
     {{0, 2, -60},
      {1, 0, 60},
      {2, 2, 60},
      {3, 0, -60},
      {4, 1, -60},
      {5, 1, 60},
      {6, 1, 20},
      {7, 0, -20},
      {8, 2, -20},
      {29, 2, 20}}},
    {"Crystal", BuildCrystal, {{3, 60}}, {{11, {0, 0, 86.25}}, {12, {0, 0, -86.25}}}, {}},
};

void PrintTo(const ShapeCase &c, std::ostream *os)
{
    *os << c.name;
}

double Coordinate(Tochka p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// The face's area vector (Newell): out of the body for a face wound counter-clockwise seen
// from outside, whatever its shape.
Tochka AreaVector(const Spisok &view, const std::vector<int> &face)
{
    Tochka sum;
    for (std::size_t k = 0; k < face.size(); ++k)
        sum = sum + Cross(view.Get(face[k]), view.Get(face[(k + 1) % face.size()]));
    return sum * 0.5;
}

class BuilderShape : public testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override
    {
        GetParam().build(body);
        ASSERT_TRUE(body.View && body.Faces);
        faces = AllFaces(*body.Faces);
    }

    const Spisok &View() const { return *body.View; }

    Telo body;
    std::vector<std::vector<int>> faces; // 0-based slots in the order added
};

TEST_P(BuilderShape, FacesHaveTheCataloguesShapesAndDistinctCorners)
{
    std::map<int, int> sizes;
    for (const std::vector<int> &face : faces) {
        ++sizes[static_cast<int>(face.size())];
        EXPECT_EQ(std::set<int>(face.begin(), face.end()).size(), face.size())
            << "a corner twice in face " << &face - faces.data();
    }
    EXPECT_EQ(sizes, GetParam().faceSizes);
}

// V - E + F = 2: one closed surface without handles, every vertex on it.
TEST_P(BuilderShape, SurfaceIsASphereThroughEveryVertex)
{
    std::set<std::pair<int, int>> edges;
    std::set<int> used;
    for (const std::vector<int> &face : faces) {
        for (std::size_t k = 0; k < face.size(); ++k) {
            const int a = face[k], b = face[(k + 1) % face.size()];
            edges.insert({std::min(a, b), std::max(a, b)});
            used.insert(a);
        }
    }
    EXPECT_EQ(static_cast<int>(used.size()), View().Capacity()) << "a vertex on no face";
    const int euler = static_cast<int>(used.size()) - static_cast<int>(edges.size()) +
                      static_cast<int>(faces.size());
    EXPECT_EQ(euler, 2);
}

TEST_P(BuilderShape, EveryFaceIsFlat)
{
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const Tochka area = AreaVector(View(), faces[f]);
        ASSERT_GT(Length(area), 1.0) << "face " << f;
        const Tochka normal = area * (1 / Length(area));
        const Tochka centroid = solids::Centroid(View(), faces[f]);
        for (const int slot : faces[f]) {
            EXPECT_NEAR(Dot(View().Get(slot) - centroid, normal), 0, 1e-6)
                << "face " << f << ", vertex " << slot + 1;
        }
    }
}

// The face's normal is taken from its last three corners added, which must turn the way the
// whole face winds: a convex corner, also of the plates' twelve-sided faces.
TEST_P(BuilderShape, LastThreeCornersAddedTurnAsTheFaceWinds)
{
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const std::vector<int> &face = faces[f];
        const std::size_t n = face.size();
        const Tochka p0 = View().Get(face[n - 3]);
        const Tochka p1 = View().Get(face[n - 2]);
        const Tochka p2 = View().Get(face[n - 1]);
        EXPECT_GT(Dot(Cross(p1 - p0, p2 - p1), AreaVector(View(), face)), 0) << "face " << f;
    }
}

TEST_P(BuilderShape, NamedVerticesStandWhereTheCatalogueSays)
{
    for (const NamedVertex &v : GetParam().named) {
        SCOPED_TRACE(testing::Message() << "vertex " << v.number);
        const Tochka p = View().Get(v.number - 1);
        EXPECT_NEAR(p.x, v.at.x, 1e-6);
        EXPECT_NEAR(p.y, v.at.y, 1e-6);
        EXPECT_NEAR(p.z, v.at.z, 1e-6);
    }
}

TEST_P(BuilderShape, FacesLieInTheirPlanes)
{
    for (const FacePlane &plane : GetParam().planes) {
        SCOPED_TRACE(testing::Message() << "face " << plane.face);
        ASSERT_LT(plane.face, static_cast<int>(faces.size()));
        for (const int slot : faces[static_cast<std::size_t>(plane.face)])
            EXPECT_NEAR(Coordinate(View().Get(slot), plane.axis), plane.value, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BuilderShape, testing::ValuesIn(Shapes),
                         [](const testing::TestParamInfo<ShapeCase> &param) {
                             return std::string(param.param.name);
                         });

// The cross and the plates are built of cubes of edge 40 around the origin: every coordinate
// is an odd multiple of 20 up to 60, and every edge runs along an axis.
TEST(BlockBodies, KeepToTheirGrid)
{
    for (const TeloBuilder build : {BuildCross, BuildPlates}) {
        Telo body;
        build(body);
        const Spisok &view = *body.View;
        const std::vector<std::vector<int>> faces = AllFaces(*body.Faces);
        const double grid = 20;
        for (int i = 0; i < view.Capacity(); ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                const double units = Coordinate(view.Get(i), axis) / grid;
                EXPECT_NEAR(std::fabs(std::remainder(units, 2)), 1, 1e-12) << "vertex " << i + 1;
                EXPECT_LE(std::fabs(units), 3 + 1e-12) << "vertex " << i + 1;
            }
        }
        for (std::size_t f = 0; f < faces.size(); ++f) {
            for (std::size_t k = 0; k < faces[f].size(); ++k) {
                const Tochka edge =
                    view.Get(faces[f][(k + 1) % faces[f].size()]) - view.Get(faces[f][k]);
                int along = 0;
                for (int axis = 0; axis < 3; ++axis)
                    along += std::fabs(Coordinate(edge, axis)) > 1e-9 ? 1 : 0;
                EXPECT_EQ(along, 1) << "face " << f << ", edge " << k;
            }
        }
    }
}

// The ten band triangles between the rings are equilateral; the caps' sides are not.
TEST(IcosahedronShape, BandTrianglesAreEquilateral)
{
    Telo body;
    BuildIcosahedron(body);
    const std::vector<std::vector<int>> faces = AllFaces(*body.Faces);
    for (std::size_t f = 10; f < 20; ++f) {
        const Tochka a = body.View->Get(faces[f][0]);
        const Tochka b = body.View->Get(faces[f][1]);
        const Tochka c = body.View->Get(faces[f][2]);
        EXPECT_NEAR(Length(a - b), Length(b - c), 1e-3) << "face " << f;
        EXPECT_NEAR(Length(b - c), Length(c - a), 1e-3) << "face " << f;
    }
    EXPECT_GT(std::fabs(Length(body.View->Get(10) - body.View->Get(0)) -
                        Length(body.View->Get(0) - body.View->Get(2))),
              1)
        << "the caps are stretched along z";
}

// Each cap triangle of the crystal's base gives way to a pit whose floor point lies 15 units,
// scaled by 0.75, inside the triangle's plane, over the point midway between its middle corner
// and the midpoint of the other two.
TEST(CrystalShape, CapPitsLieInsideTheirTriangles)
{
    struct Pit {
        int point, p1, p2, p3;
    };
    const Pit pits[] = {{23, 11, 1, 3},  {24, 11, 3, 5}, {25, 11, 5, 7}, {26, 11, 7, 9},
                        {27, 11, 9, 1},  {28, 12, 4, 2}, {29, 12, 6, 4}, {30, 12, 8, 6},
                        {31, 12, 10, 8}, {32, 12, 2, 10}};
    Telo body;
    BuildCrystal(body);
    const Spisok &view = *body.View;
    for (const Pit &pit : pits) {
        SCOPED_TRACE(testing::Message() << "vertex " << pit.point);
        const Tochka p1 = view.Get(pit.p1 - 1), p2 = view.Get(pit.p2 - 1),
                     p3 = view.Get(pit.p3 - 1);
        const Tochka out = Cross(p2 - p1, p3 - p2);
        const Tochka unit = out * (1 / Length(out));
        const Tochka over = (p1 + p2 * 2 + p3) * 0.25;
        const Tochka offset = view.Get(pit.point - 1) - over;
        EXPECT_NEAR(Dot(offset, unit), -15 * 0.75, 1e-6);
        EXPECT_NEAR(Length(offset - unit * Dot(offset, unit)), 0, 1e-6);
    }
}

// The band's pit points: a decagon of radius 80, scaled, between the rings, alternately below
// and above the middle.
TEST(CrystalShape, BandPitsFormATurnedDecagon)
{
    Telo body;
    BuildCrystal(body);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(testing::Message() << "vertex " << 12 + k);
        const Tochka p = body.View->Get(11 + k);
        EXPECT_NEAR(std::hypot(p.x, p.y), 60, 1e-6);
        EXPECT_NEAR(p.z, k % 2 == 1 ? -18.75 : 18.75, 1e-9);
        const double degrees = std::atan2(p.y, p.x) * 180 / std::numbers::pi;
        EXPECT_NEAR(std::remainder(degrees - 36.0 * (k + 1), 360), 0, 1e-6);
    }
}

// Seen after the normals are worked out, the cube's far end faces away and its near end toward
// the viewer.
TEST(CubeShape, EndFacesFaceAlongZ)
{
    Telo body;
    BuildCube(body);
    body.Faces->ComputeNormals(*body.View);
    const Tochka far = body.Faces->Faces[0].Normal, near = body.Faces->Faces[1].Normal;
    EXPECT_NEAR(far.z, -1, 1e-12);
    EXPECT_NEAR(near.z, 1, 1e-12);
    EXPECT_NEAR(std::hypot(far.x, far.y) + std::hypot(near.x, near.y), 0, 1e-12);
}

} // namespace
