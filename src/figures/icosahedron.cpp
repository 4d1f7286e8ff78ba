/*
 * Builds a body of 12 vertices and 20 triangles, points first, then faces, with the scaling last,
 * so the coordinates here are unscaled.
 */
#include "builder_steps.h"
#include "builders.h"

#include <memory>

namespace {
constexpr int VertexCount = 12;
constexpr double Apex = 125; // above the 111.8 of a regular icosahedron: stretched along z

constexpr std::array<std::array<int, 3>, 20> FaceTable{{
    {1, 3, 11}, {3, 5, 11}, {5, 7, 11}, {7, 9, 11},  {9, 1, 11},  // cap around vertex 11
    {12, 4, 2}, {12, 6, 4}, {12, 8, 6}, {12, 10, 8}, {12, 2, 10}, // cap around vertex 12
    {1, 2, 3},  {4, 3, 2},  {3, 4, 5},  {6, 5, 4},   {5, 6, 7},   // band
    {8, 7, 6},  {7, 8, 9},  {10, 9, 8}, {9, 10, 1},  {2, 1, 10},
}};

// Takes the ring radius from 100 to 60 and the apexes from 125 to 75.
constexpr double Scale = 0.6;
} // namespace

void BuildIcosahedron(Telo &body)
{
    body.View = std::make_shared<Spisok>(VertexCount);
    body.Faces = std::make_shared<Grani>(static_cast<int>(FaceTable.size()));
    Spisok &view = *body.View;
    // The ring must come first: FaceTable expects it at 1 to 10 and the apexes at 11 and 12.
    AddPentagonRing(view);
    AddPoint(view, {0, 0, Apex});
    AddPoint(view, {0, 0, -Apex});
    AddFaces(*body.Faces, FaceTable);
    ScaleView(view, Scale);
}
