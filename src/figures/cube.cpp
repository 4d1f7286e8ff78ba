#include "builder_steps.h"
#include "builders.h"

#include <memory>

namespace {
// A square prism along z, the square's diagonals on the x and y axes.
constexpr std::array<Tochka, 8> Corners{{
    {1, 0, 1},
    {0, 1, 1},
    {-1, 0, 1},
    {0, -1, 1},
    {1, 0, -1},
    {0, 1, -1},
    {-1, 0, -1},
    {0, -1, -1},
}};

constexpr std::array<std::array<int, 4>, 6> FaceTable{{
    {4, 1, 2, 3}, // far end
    {5, 8, 7, 6}, // near end
    {1, 5, 6, 2},
    {2, 6, 7, 3},
    {3, 7, 8, 4},
    {1, 4, 8, 5},
}};

constexpr double Scale = 30;
} // namespace

void BuildCube(Telo &body)
{
    body.View = std::make_shared<Spisok>(static_cast<int>(Corners.size()));
    body.Faces = std::make_shared<Grani>(static_cast<int>(FaceTable.size()));
    for (const Tochka &corner : Corners)
        AddPoint(*body.View, corner);
    // NextFace only between faces: the cube never stepped past its last one.
    for (std::size_t f = 0; f < FaceTable.size(); ++f) {
        if (f > 0)
            body.Faces->NextFace();
        AddFace(*body.Faces, FaceTable[f]);
    }
    ScaleView(*body.View, Scale);
}
