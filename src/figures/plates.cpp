#include "builder_steps.h"
#include "builders.h"
#include "geometry/matrica.h"

#include <memory>

namespace {
// In units of 20: ten of the twelve corners of the plus-shaped face at z = -3; the other faces'
// corners are this outline turned about y, a quarter turn at a time.
constexpr std::array<Tochka, 10> Outline{{
    {-1, 1, -3},
    {-1, 3, -3},
    {1, 3, -3},
    {1, 1, -3},
    {3, 1, -3},
    {3, -1, -3},
    {1, -1, -3},
    {1, -3, -3},
    {-1, -3, -3},
    {-1, -1, -3},
}};

// Vertices 41 to 56: the inner corners of the faces y = -3 and y = 3 and the re-entrant corners.
constexpr std::array<Tochka, 16> CrossingCorners{{
    {-1, -3, -1},
    {1, -3, -1},
    {1, -3, 1},
    {-1, -3, 1}, // y = -3
    {-1, -1, -1},
    {1, -1, -1},
    {1, -1, 1},
    {-1, -1, 1}, // y = -1
    {-1, 1, -1},
    {1, 1, -1},
    {1, 1, 1},
    {-1, 1, 1}, // y = 1
    {-1, 3, -1},
    {1, 3, -1},
    {1, 3, 1},
    {-1, 3, 1}, // y = 3
}};

constexpr int VertexCount = 56;

// The plus-shaped faces z = -3, x = 3, z = 3, x = -3, y = -3, y = 3. Each ends on a convex
// corner of the plus, so the normal taken from its last three vertices is right.
constexpr std::array<std::array<int, 12>, 6> PlusFaces{{
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 36, 35},
    {6, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
    {16, 15, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
    {26, 25, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40},
    {42, 19, 18, 43, 29, 28, 44, 39, 38, 41, 9, 8},
    {3, 2, 53, 33, 32, 56, 23, 22, 55, 13, 12, 54},
}};

// Three squares meeting in each re-entrant corner: vertex 49, 50, 46, 45, 51, 52, 48, 47.
constexpr std::array<std::array<int, 4>, 24> CornerFaces{{
    {1, 35, 34, 49},  {2, 1, 49, 53},   {53, 49, 34, 33}, // around 49
    {5, 4, 50, 11},   {4, 3, 54, 50},   {50, 54, 12, 11}, // around 50
    {7, 6, 20, 46},   {8, 7, 46, 42},   {42, 46, 20, 19}, // around 46
    {36, 10, 45, 37}, {10, 9, 41, 45},  {38, 37, 45, 41}, // around 45
    {21, 15, 14, 51}, {51, 55, 22, 21}, {14, 13, 55, 51}, // around 51
    {25, 24, 52, 31}, {24, 23, 56, 52}, {52, 56, 32, 31}, // around 52
    {27, 26, 40, 48}, {28, 27, 48, 44}, {44, 48, 40, 39}, // around 48
    {16, 30, 47, 17}, {30, 29, 43, 47}, {18, 17, 47, 43}, // around 47
}};

constexpr double Scale = 20;
} // namespace

void BuildPlates(Telo &body)
{
    body.View = std::make_shared<Spisok>(VertexCount);
    body.Faces = std::make_shared<Grani>(static_cast<int>(PlusFaces.size() + CornerFaces.size()));

    const Matrica quarterY = Matrica::RotationY(Pi / 2);
    std::array<Tochka, 4 * Outline.size()> turned{};
    for (std::size_t k = 0; k < Outline.size(); ++k) {
        turned[k] = Outline[k];
        for (std::size_t quarter = 1; quarter < 4; ++quarter)
            turned[quarter * Outline.size() + k] =
                Apply(quarterY, turned[(quarter - 1) * Outline.size() + k]);
    }
    for (const Tochka &p : turned)
        AddPoint(*body.View, p);
    for (const Tochka &p : CrossingCorners)
        AddPoint(*body.View, p);

    AddFaces(*body.Faces, PlusFaces);
    AddFaces(*body.Faces, CornerFaces);
    ScaleView(*body.View, Scale);
}
