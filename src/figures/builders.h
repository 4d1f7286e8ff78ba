#pragma once

#include "body/telo.h"
#include "geometry/tochka.h"

// Each builder fills a fresh Telo: View (every slot, in table order), Faces (in table order,
// the face cursor left on the last face), then scales every vertex. Vertices wind
// counter-clockwise seen from outside, so normals from the last three added point inward.
void BuildCube(Telo &body);
void BuildIcosahedron(Telo &body);
void BuildStar(Telo &body);
void BuildCross(Telo &body);
void BuildPlates(Telo &body);
void BuildCrystal(Telo &body);

// Corner i of a regular n-gon of the given radius in the plane z = 0; corners n..2n-1 are
// turned by offsetDeg degrees.
Tochka PolygonPoint(int radius, int i, int n, int offsetDeg);

// The point (p1 + 2 p2 + p3) / 4 moved by d along the unit normal of the triangle p1 p2 p3.
Tochka OffsetPoint(Tochka p1, Tochka p2, Tochka p3, int d);
