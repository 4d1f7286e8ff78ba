#include "builder_steps.h"
#include "builders.h"

#include <memory>

namespace {
constexpr int VertexCount = 17;

// Pyramids on both pentagons of a pentagonal prism (faces 0-9), then one spike per side face,
// four faces each around tips 13 to 17.
constexpr std::array<std::array<int, 3>, 30> FaceTable{{
    {1, 2, 11}, {2, 3, 11},  {3, 4, 11},  {4, 5, 11},  {5, 1, 11},  // +z pyramid
    {12, 7, 6}, {12, 8, 7},  {12, 9, 8},  {12, 10, 9}, {12, 6, 10}, // -z pyramid
    {2, 1, 13}, {1, 6, 13},  {6, 7, 13},  {7, 2, 13},               // spike 13
    {3, 2, 14}, {2, 7, 14},  {7, 8, 14},  {8, 3, 14},               // spike 14
    {4, 3, 15}, {3, 8, 15},  {8, 9, 15},  {9, 4, 15},               // spike 15
    {5, 4, 16}, {4, 9, 16},  {9, 10, 16}, {10, 5, 16},              // spike 16
    {1, 5, 17}, {5, 10, 17}, {10, 6, 17}, {6, 1, 17},               // spike 17
}};

constexpr double Scale = 0.5;
} // namespace

void BuildStar(Telo &body)
{
    body.View = std::make_shared<Spisok>(VertexCount);
    body.Faces = std::make_shared<Grani>(static_cast<int>(FaceTable.size()));
    Spisok &view = *body.View;
    for (const double z : {50.0, -50.0}) {
        for (int i = 0; i < 5; ++i) {
            Tochka corner = PolygonPoint(100, i, 5, 36);
            corner.z = z;
            AddPoint(view, corner);
        }
    }
    AddPoint(view, {0, 0, 125}); // vertices 11 and 12, the apexes the scene takes as diameter
    AddPoint(view, {0, 0, -125});
    for (int i = 5; i < 10; ++i)
        AddPoint(view, PolygonPoint(150, i, 5, 36)); // tips halfway between the pentagons
    AddFaces(*body.Faces, FaceTable);
    ScaleView(view, Scale);
}
