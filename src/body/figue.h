#pragma once

#include "body/telo.h"
#include "geometry/tochka.h"

#include <cmath>
#include <string>
#include <string_view>

// The centre of a figure whose diameter runs from a to b.
constexpr Tochka Midpoint(Tochka a, Tochka b)
{
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5};
}

// A named figure of a scene: a body with motion state. Centre and radius come from the pair of
// View slots DiamA and DiamB, found once when the figure is built.
class Figue {
public:
    Figue(TeloBuilder builder, std::string_view name);
    virtual ~Figue() = default;

    Figue(const Figue &) = delete;
    Figue &operator=(const Figue &) = delete;

    virtual void Update(); // normals, painting order and, when culling, visibility
    virtual Telo &GetTelo() { return Body; }

    void FindDiameter();
    void SetDiameter(int a, int b); // 1-based vertex numbers
    // Inline: the motion step asks for both several times per figure and tick.
    Tochka Center() const
    {
        if (!Body.View)
            return {};
        return Midpoint(Body.View->Get(DiamA), Body.View->Get(DiamB));
    }
    double Radius() const
    {
        if (!Body.View)
            return 0.0;
        const Tochka d = Body.View->Get(DiamA) - Body.View->Get(DiamB);
        return 0.5 * std::sqrt(Dot(d, d));
    }

    Telo Body;
    int DiamA = 0;
    int DiamB = 0;
    std::string Name; // UTF-8
    int CullBackFaces = 0;
    Tochka Velocity; // room units per tick
    Tochka Spin;     // degrees per tick about x, y, z
    int SizeTenths = 10;
};
