#pragma once

#include "body/telo.h"
#include "geometry/tochka.h"

#include <string>
#include <string_view>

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
    Tochka Center() const;
    double Radius() const;

    Telo Body;
    int DiamA = 0;
    int DiamB = 0;
    std::string Name; // UTF-8
    int CullBackFaces = 0;
    Tochka Velocity; // room units per tick
    Tochka Spin;     // degrees per tick about x, y, z
    int SizeTenths = 10;
};
