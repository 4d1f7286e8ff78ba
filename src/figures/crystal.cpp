#include "builder_steps.h"
#include "builders.h"

#include <memory>

namespace {
constexpr int VertexCount = 32;
constexpr double Apex = 115;
constexpr int PitDepth = -15; // the cap points sit this far inside their base triangles

// The cap triangles of the base icosahedron whose pits end in vertices 23 to 32.
constexpr std::array<std::array<int, 3>, 10> CapTriangles{{
    {11, 1, 3},
    {11, 3, 5},
    {11, 5, 7},
    {11, 7, 9},
    {11, 9, 1},
    {12, 4, 2},
    {12, 6, 4},
    {12, 8, 6},
    {12, 10, 8},
    {12, 2, 10},
}};

// Each base triangle (in the comments, counter-clockwise from outside) becomes three faces: its
// edges in turn, each closed by the triangle's pit point.
constexpr std::array<std::array<int, 3>, 60> FaceTable{{
    {1, 3, 23},  {3, 11, 23},  {11, 1, 23},  // 1 3 11
    {3, 5, 24},  {5, 11, 24},  {11, 3, 24},  // 3 5 11
    {5, 7, 25},  {7, 11, 25},  {11, 5, 25},  // 5 7 11
    {7, 9, 26},  {9, 11, 26},  {11, 7, 26},  // 7 9 11
    {9, 1, 27},  {1, 11, 27},  {11, 9, 27},  // 9 1 11
    {4, 2, 28},  {12, 4, 28},  {2, 12, 28},  // 4 2 12
    {6, 4, 29},  {12, 6, 29},  {4, 12, 29},  // 6 4 12
    {8, 6, 30},  {12, 8, 30},  {6, 12, 30},  // 8 6 12
    {10, 8, 31}, {12, 10, 31}, {8, 12, 31},  // 10 8 12
    {2, 10, 32}, {12, 2, 32},  {10, 12, 32}, // 2 10 12
    {10, 1, 20}, {1, 9, 20},   {9, 10, 20},  // 9 10 1
    {1, 10, 21}, {10, 2, 21},  {2, 1, 21},   // 2 1 10
    {1, 2, 22},  {2, 3, 22},   {3, 1, 22},   // 1 2 3
    {3, 2, 13},  {4, 3, 13},   {2, 4, 13},   // 4 3 2
    {3, 4, 14},  {4, 5, 14},   {5, 3, 14},   // 3 4 5
    {5, 4, 15},  {6, 5, 15},   {4, 6, 15},   // 6 5 4
    {5, 6, 16},  {6, 7, 16},   {7, 5, 16},   // 5 6 7
    {7, 6, 17},  {8, 7, 17},   {6, 8, 17},   // 8 7 6
    {7, 8, 18},  {8, 9, 18},   {9, 7, 18},   // 7 8 9
    {9, 8, 19},  {10, 9, 19},  {8, 10, 19},  // 10 9 8
}};

constexpr double Scale = 0.75;
} // namespace

void BuildCrystal(Telo &body)
{
    body.View = std::make_shared<Spisok>(VertexCount);
    body.Faces = std::make_shared<Grani>(static_cast<int>(FaceTable.size()));
    Spisok &view = *body.View;
    AddPentagonRing(view);
    AddPoint(view, {0, 0, Apex});
    AddPoint(view, {0, 0, -Apex});
    // The pits of the band triangles: a decagon starting at 72 degrees, alternately below and
    // above.
    for (int i = 2; i < 12; ++i) {
        Tochka pit = PolygonPoint(80, i, 10, 0);
        pit.z = i % 2 == 0 ? -25 : 25;
        AddPoint(view, pit);
    }
    for (const std::array<int, 3> &t : CapTriangles)
        AddPoint(view,
                 OffsetPoint(view.Get(t[0] - 1), view.Get(t[1] - 1), view.Get(t[2] - 1), PitDepth));
    AddFaces(*body.Faces, FaceTable);
    ScaleView(view, Scale);
}
