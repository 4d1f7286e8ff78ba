#pragma once

// Small bodies for the body model's tests, built the way the real builders build: View and Faces
// made and filled, Model left to the caller.

#include "body/grani.h"
#include "body/telo.h"
#include "geometry/spisok.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testbodies {

// The square of z = 1 around the z axis: face 0 added (0,-1,1), (1,0,1), (0,1,1), (-1,0,1), whose
// normal is (0,0,-1); face 1 the same square added in the opposite order, normal (0,0,1).
inline void BuildSquare(Telo &body)
{
    body.View = std::make_shared<Spisok>(4);
    body.Faces = std::make_shared<Grani>(2);
    body.View->Add(0, -1, 1).Add(1, 0, 1).Add(0, 1, 1).Add(-1, 0, 1);
    body.Faces->AddVertex(1).AddVertex(2).AddVertex(3).AddVertex(4);
    body.Faces->NextFace();
    body.Faces->AddVertex(4).AddVertex(3).AddVertex(2).AddVertex(1);
    body.Faces->NextFace();
}

// A right triangle in the plane z = 0 with one face.
inline void BuildTriangle(Telo &body)
{
    body.View = std::make_shared<Spisok>(3);
    body.Faces = std::make_shared<Grani>(1);
    body.View->Add(0, 0, 0).Add(3, 0, 0).Add(0, 3, 0);
    body.Faces->AddVertex(1).AddVertex(2).AddVertex(3);
}

// One vertex at the origin: its centre is that vertex, so a test sets a figure's depth directly.
inline void BuildPoint(Telo &body)
{
    body.View = std::make_shared<Spisok>(1);
    body.Faces = std::make_shared<Grani>(1);
    body.View->Add(0, 0, 0);
    body.Faces->AddVertex(1).AddVertex(1).AddVertex(1);
}

// A builder that makes nothing.
inline void BuildNothing(Telo &) {}

// The vertices BuildFromTable puts into View, one face over the first three (or fewer) of them.
inline std::vector<Tochka> &TableVertices()
{
    static std::vector<Tochka> vertices;
    return vertices;
}

inline void BuildFromTable(Telo &body)
{
    const std::vector<Tochka> &vertices = TableVertices();
    body.View = std::make_shared<Spisok>(static_cast<int>(vertices.size()));
    body.Faces = std::make_shared<Grani>(1);
    for (const Tochka &p : vertices)
        body.View->Add(p.x, p.y, p.z);
    for (int n = 1; n <= 3 && n <= static_cast<int>(vertices.size()); ++n)
        body.Faces->AddVertex(n);
}

// Model as the scene makes it at insertion: a slot-by-slot copy of View.
inline void MakeModel(Telo &body)
{
    body.Model = std::make_shared<Spisok>(body.View->Capacity());
    body.Model->CopySlots(*body.View);
}

inline void ExpectNear(Tochka actual, Tochka expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace testbodies
