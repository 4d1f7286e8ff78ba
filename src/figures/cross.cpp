#include "builder_steps.h"
#include "builders.h"
#include "geometry/matrica.h"

#include <memory>

namespace {
// In units of 20: the end square of the arm along -z, and the central cube's corners at z = -1.
constexpr std::array<Tochka, 4> EndSquare{{{-1, 1, -3}, {-1, -1, -3}, {1, -1, -3}, {1, 1, -3}}};
constexpr std::array<Tochka, 4> InnerSquare{{{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}}};

constexpr int VertexCount = 32;

// The arms' end squares, then the four sides of each arm.
constexpr std::array<std::array<int, 4>, 30> FaceTable{{
    {1, 4, 3, 2},     {5, 8, 7, 6},     {9, 12, 11, 10},                    // ends -z +y +z
    {13, 16, 15, 14}, {17, 20, 19, 18}, {21, 24, 23, 22},                   // ends -y -x +x
    {26, 25, 1, 2},   {27, 26, 2, 3},   {28, 27, 3, 4},   {25, 28, 4, 1},   // -z arm
    {25, 30, 5, 6},   {28, 25, 6, 7},   {31, 28, 7, 8},   {30, 31, 8, 5},   // +y arm
    {30, 29, 9, 10},  {10, 11, 31, 30}, {32, 31, 11, 12}, {29, 32, 12, 9},  // +z arm
    {29, 26, 13, 14}, {32, 29, 14, 15}, {27, 32, 15, 16}, {26, 27, 16, 13}, // -y arm
    {27, 28, 21, 22}, {32, 27, 22, 23}, {31, 32, 23, 24}, {28, 31, 24, 21}, // +x arm
    {29, 30, 17, 18}, {26, 29, 18, 19}, {25, 26, 19, 20}, {30, 25, 20, 17}, // -x arm
}};

constexpr double Scale = 20;
} // namespace

void BuildCross(Telo &body)
{
    body.View = std::make_shared<Spisok>(VertexCount);
    body.Faces = std::make_shared<Grani>(static_cast<int>(FaceTable.size()));

    // Each arm's end is the -z end turned into place.
    const Matrica quarterX = Matrica::RotationX(Pi / 2);
    const Matrica halfX = Matrica::RotationX(Pi);
    const Matrica towardMinusX = Matrica::RotationY(-Pi / 2);
    const Matrica towardPlusX = Matrica::RotationY(Pi / 2);
    std::array<Tochka, VertexCount> points{};
    for (std::size_t k = 0; k < 4; ++k) {
        points[k] = EndSquare[k];
        points[4 + k] = Apply(quarterX, points[k]);      // +y
        points[8 + k] = Apply(quarterX, points[4 + k]);  // +z
        points[12 + k] = Apply(quarterX, points[8 + k]); // -y
        points[16 + k] = Apply(towardMinusX, points[k]);
        points[20 + k] = Apply(towardPlusX, points[k]);
        points[24 + k] = InnerSquare[k];
        points[28 + k] = Apply(halfX, points[24 + k]); // the central cube's corners at z = 1
    }
    for (const Tochka &p : points)
        AddPoint(*body.View, p);
    AddFaces(*body.Faces, FaceTable);
    ScaleView(*body.View, Scale);
}
