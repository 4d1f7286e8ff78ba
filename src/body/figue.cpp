/*
 * Construction fills Body through the builder, then picks the farthest pair of View slots, on
 * which centre and radius rest; Update refreshes the faces from the current View.
 */
#include "figue.h"

#include <cmath>

Figue::Figue(TeloBuilder builder, std::string_view name) : Name(name)
{
    if (builder)
        builder(Body);
    FindDiameter();
    CullBackFaces = 0;
    Body.Red = 101;
    Body.Green = 100;
    Body.Blue = 102;
    if (Body.Faces)
        Body.Faces->Light = {0.0, 0.0, 1.0};
}

void Figue::Update()
{
    if (!Body.View || !Body.Faces)
        return;
    Body.Faces->ComputeNormals(*Body.View);
    Body.Faces->SortForPainting(*Body.View);
    // Visibility is read from the normals' z, so this must follow ComputeNormals.
    if (CullBackFaces != 0)
        Body.Faces->ComputeVisibility();
}

// The first farthest pair met with i outermost wins, so DiamB <= DiamA.
void Figue::FindDiameter()
{
    DiamA = 0;
    DiamB = 0;
    if (!Body.View)
        return;
    const Spisok &view = *Body.View;
    // Below any real distance, so even the 0 from a slot to itself is taken and a single-slot View
    // gives the pair 0, 0.
    double best = -1000.0;
    for (int i = 0; i < view.Capacity(); ++i) {
        for (int j = 0; j < view.Capacity(); ++j) {
            const Tochka d = view.Get(i) - view.Get(j);
            const double distance = std::sqrt(Dot(d, d));
            if (distance > best) {
                best = distance;
                DiamA = j;
                DiamB = i;
            }
        }
    }
}

void Figue::SetDiameter(int a, int b)
{
    DiamA = a - 1;
    DiamB = b - 1;
}
