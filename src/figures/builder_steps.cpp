/*
 * Vertex steps that work in place on a builder's point list; the ring's numbering holds only when
 * the list starts empty.
 */
#include "builder_steps.h"

#include "builders.h"
#include "geometry/matrica.h"

void ScaleView(Spisok &view, double s)
{
    const Matrica scaling = Matrica::Scaling({s, s, s});
    for (int i = 0; i < view.Capacity(); ++i)
        view.Get(i) = Apply(scaling, view.Get(i));
}

void AddPentagonRing(Spisok &view)
{
    for (int j = 0; j < 5; ++j) {
        Tochka front = PolygonPoint(100, j, 5, 36);
        front.z = 50;
        // Indices from 5 up make PolygonPoint add the 36 degrees.
        Tochka back = PolygonPoint(100, j + 5, 5, 36);
        back.z = -50;
        AddPoint(view, front);
        AddPoint(view, back);
    }
}
