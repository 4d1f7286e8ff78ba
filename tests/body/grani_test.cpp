/*
 * Checks how a Grani collects faces and prepares them for drawing. AddVertex extends the current
 * face and NextFace moves to the following one; VertexOf reads a chain back in reverse.
 * ComputeNormals turns the vertices of a Spisok into unit normals, ComputeVisibility works from
 * those normals and so has to run after it, and SortForPainting rearranges Order by mean z. Order
 * persists between sorts, so each one starts from the result of the one before.
 */
#include "body/grani.h"
#include "test_bodies.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using testbodies::ExpectNear;

// Order stores its entries as std::int8_t; widening them lets tests compare with plain int lists.
std::vector<int> OrderOf(const Grani &faces)
{
    return {faces.Order.begin(), faces.Order.end()};
}

// Face i has the single vertex i + 1, so its mean z is that vertex's z.
struct OneVertexFaces {
    // n should not exceed Grani::MaxFaces. Beyond it NextFace stays on the last face, which would
    // then gather several vertices and no longer have a depth of its own.
    explicit OneVertexFaces(int n) : view(n), faces(n)
    {
        for (int i = 0; i < n; ++i) {
            view.Add(0, 0, 0);
            faces.AddVertex(i + 1);
            faces.NextFace();
        }
    }
    // Changes only the vertices and leaves faces.Order alone, so a test can sort repeatedly from
    // the previous order. z[i] becomes the depth of face i.
    void SetDepths(const std::vector<double> &z)
    {
        for (int i = 0; i < static_cast<int>(z.size()); ++i)
            view.Get(i).z = z[static_cast<std::size_t>(i)];
    }
    Spisok view;
    Grani faces;
};

TEST(GraniConstruction, StartsWithTheIdentityOrderOnFaceZero)
{
    Grani faces(5);
    EXPECT_EQ(faces.FaceCount, 5);
    EXPECT_EQ(faces.Current, 0);
    EXPECT_EQ(OrderOf(faces), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(faces.Light, (Tochka{0, 0, 0}));
    for (const Gran &face : faces.Faces) {
        EXPECT_EQ(face.VertexCount, 0);
        // -1 marks a face with no link yet; the first AddVertex makes it 0.
        EXPECT_EQ(face.Cursor, -1);
    }
    EXPECT_EQ(faces.SelectByOrder(5), -1);
}

// A face number must fit the std::int8_t entries of Order, whose greatest value is 127. The count
// is therefore held to 0..128: 129 gives 128 and -4 gives 0.
TEST(GraniConstruction, FaceCountIsClampedToWhatOrderCanHold)
{
    struct Case {
        int requested, expected;
    };
    for (const Case c :
         {Case{-4, 0}, Case{0, 0}, Case{1, 1}, Case{128, 128}, Case{129, 128}, Case{100000, 128}}) {
        Grani faces(c.requested);
        EXPECT_EQ(faces.FaceCount, c.expected) << c.requested;
        ASSERT_EQ(faces.Order.size(), static_cast<std::size_t>(c.expected));
        ASSERT_EQ(faces.Faces.size(), static_cast<std::size_t>(c.expected));
        // back() on an empty Order would be undefined, so the two cases without faces skip it.
        if (c.expected > 0) {
            EXPECT_EQ(faces.Order.back(), c.expected - 1); // 127 still fits
        }
    }
}

TEST(GraniChain, TheNumberAddedLastIsPositionZero)
{
    Grani faces(1);
    Grani &same = faces.AddVertex(1).AddVertex(2).AddVertex(3);
    EXPECT_EQ(&same, &faces);
    const Gran &face = faces.Faces[0];
    EXPECT_EQ(face.VertexCount, 3);
    EXPECT_EQ(face.Cursor, 0); // the link just added

    struct Case {
        int k, slot;
    };
    // Position k reads the number at index VertexCount - 1 - k and takes one off: k = 0 finds 3
    // and gives slot 2. Positions 3 and -1 are out of range and give 0, which is also the proper
    // answer for k = 2, so a caller can't tell an error from the result.
    for (const Case c : {Case{0, 2}, Case{1, 1}, Case{2, 0}, Case{3, 0}, Case{-1, 0}})
        EXPECT_EQ(faces.VertexOf(c.k), c.slot) << "position " << c.k;
}

TEST(GraniChain, VertexOfMovesTheCursorOnlyWhenInRange)
{
    Grani faces(1);
    faces.AddVertex(7).AddVertex(8).AddVertex(9);
    faces.VertexOf(2);
    EXPECT_EQ(faces.Faces[0].Cursor, 2);
    faces.VertexOf(5);
    faces.VertexOf(-1);
    EXPECT_EQ(faces.Faces[0].Cursor, 2);
}

// VertexCount is a public field: set by hand past the numbers there are, VertexOf reads slot 0
// there instead of past the face's block.
TEST(GraniChain, VertexOfPastTheNumbersGivesSlotZero)
{
    Grani faces(1);
    faces.AddVertex(7).AddVertex(8).AddVertex(9);
    faces.Faces[0].VertexCount = 5; // positions k read Numbers[4 - k]
    struct Case {
        int k, slot;
    };
    // Numbers[4] and Numbers[3] were never added, so k = 0 and k = 1 give 0. From k = 2 on the
    // real numbers 9, 8, 7 come back as slots 8, 7, 6.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 8}, Case{3, 7}, Case{4, 6}})
        EXPECT_EQ(faces.VertexOf(c.k), c.slot) << "position " << c.k;
}

// A normal computed for the shorter chain no longer fits the longer one. After extending a face,
// ComputeNormals has to run before ComputeVisibility, or the zero normal hides the face.
TEST(GraniChain, AddVertexMakesTheFaceVisibleAndClearsItsNormal)
{
    Grani faces(1);
    faces.AddVertex(1);
    faces.Faces[0].Visible = 0;
    faces.Faces[0].Normal = {1, 2, 3};
    faces.AddVertex(2);
    EXPECT_EQ(faces.Faces[0].Visible, 1);
    EXPECT_EQ(faces.Faces[0].Normal, (Tochka{0, 0, 0}));
}

TEST(GraniChain, FacesFillOneAfterAnotherAndTheLastStays)
{
    Grani faces(2);
    faces.AddVertex(1).AddVertex(2);
    faces.NextFace();
    faces.AddVertex(3);
    faces.NextFace(); // already on the last face
    EXPECT_EQ(faces.Current, 1);
    faces.AddVertex(4);
    EXPECT_EQ(faces.Faces[0].VertexCount, 2);
    EXPECT_EQ(faces.Faces[1].VertexCount, 2);
    EXPECT_EQ(faces.VertexOf(0), 3); // face 1: 4 then 3
    EXPECT_EQ(faces.VertexOf(1), 2);
}

TEST(GraniChain, AFaceSetWithoutFacesIgnoresEverything)
{
    Grani faces(0);
    faces.AddVertex(1).AddVertex(2);
    faces.NextFace();
    // Current is 0 although there is no face 0, so it does not tell whether a face exists; the -1
    // from SelectFace does.
    EXPECT_EQ(faces.Current, 0);
    EXPECT_EQ(faces.VertexOf(0), 0);
    EXPECT_EQ(faces.SelectFace(0), -1);
    EXPECT_EQ(faces.SelectByOrder(0), -1);
    Spisok view(1);
    faces.ComputeNormals(view);
    faces.ComputeVisibility();
    faces.SortForPainting(view);
    EXPECT_EQ(faces.MeanZ(0, view), 0.0);
}

TEST(GraniSelection, OutOfRangeAnswersMinusOneAndKeepsCurrent)
{
    Grani faces(3);
    // Order maps painting positions to faces: position 0 selects face 2 and position 2 selects
    // face 1. Success is answered with 1, not with the face number.
    faces.Order = {2, 0, 1};
    struct Case {
        int index, selectFace, selectFaceCurrent, byOrder, byOrderCurrent;
    };
    const Case cases[] = {
        {0, 1, 0, 1, 2},
        {2, 1, 2, 1, 1},
        {3, -1, 1, -1, 1},
        {-1, -1, 1, -1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // Set again before each call, so a rejected index must leave exactly this 1 behind.
        faces.Current = 1;
        EXPECT_EQ(faces.SelectFace(c.index), c.selectFace);
        EXPECT_EQ(faces.Current, c.selectFaceCurrent);
        faces.Current = 1;
        EXPECT_EQ(faces.SelectByOrder(c.index), c.byOrder);
        EXPECT_EQ(faces.Current, c.byOrderCurrent);
    }
}

TEST(GraniMeanZ, AveragesTheNamedFaceNotTheCurrentOne)
{
    Spisok view(4);
    view.Add(0, 0, 1).Add(0, 0, 2).Add(0, 0, 6).Add(0, 0, -8);
    Grani faces(3);
    faces.AddVertex(1).AddVertex(2).AddVertex(3);
    faces.NextFace();
    faces.AddVertex(4).AddVertex(1);
    faces.SelectFace(0);
    // Face 0 averages (1 + 2 + 6) / 3 = 3 and face 1 (-8 + 1) / 2 = -3.5. The empty face 2 gives 0
    // rather than dividing by its vertex count of zero.
    EXPECT_DOUBLE_EQ(faces.MeanZ(0, view), 3.0);
    EXPECT_DOUBLE_EQ(faces.MeanZ(1, view), -3.5);
    EXPECT_EQ(faces.MeanZ(2, view), 0.0); // a face without vertices
    EXPECT_EQ(faces.MeanZ(3, view), 0.0);
    EXPECT_EQ(faces.MeanZ(-1, view), 0.0);
    EXPECT_EQ(faces.Current, 0);
}

TEST(GraniNormals, TheSquareAndItsMirror)
{
    Telo body;
    testbodies::BuildSquare(body);
    Grani &faces = *body.Faces;
    faces.ComputeNormals(*body.View);
    ExpectNear(faces.Faces[0].Normal, {0, 0, -1});
    ExpectNear(faces.Faces[1].Normal, {0, 0, 1});
    // ComputeNormals moves the selection, so a caller that needs a particular face must select it
    // again afterwards.
    EXPECT_EQ(faces.Current, 1); // left on the last face

    faces.ComputeVisibility();
    EXPECT_EQ(faces.Faces[0].Visible, 0);
    EXPECT_EQ(faces.Faces[1].Visible, 1);
}

// The cross product of the edges has length 1200, twice the triangle's area, and has to be divided
// by it. Read backwards the chain runs counterclockwise in x and y, which gives +z; adding the
// numbers in the opposite order would give -z.
TEST(GraniNormals, AreUnitLengthWhateverTheFacesSize)
{
    Spisok view(3);
    view.Add(0, 0, 5).Add(0, 40, 5).Add(30, 0, 5); // chain: (30,0), (0,40), (0,0)
    Grani faces(1);
    faces.AddVertex(1).AddVertex(2).AddVertex(3);
    faces.ComputeNormals(view);
    const Tochka n = faces.Faces[0].Normal;
    EXPECT_NEAR(std::sqrt(Dot(n, n)), 1.0, 1e-12);
    ExpectNear(n, {0, 0, 1});
}

// None of these faces spans an area, so the length to divide by is zero. The normal stays zero
// instead, and as its z is not above zero, ComputeVisibility hides the face.
TEST(GraniNormals, DegenerateFacesGetAZeroNormalNotNaN)
{
    Spisok view(3);
    view.Add(0, 0, 0).Add(1, 1, 1).Add(2, 2, 2);
    Grani faces(4);
    faces.AddVertex(1).AddVertex(2).AddVertex(3); // collinear
    faces.NextFace();
    faces.AddVertex(2).AddVertex(2).AddVertex(2); // one point repeated
    faces.NextFace();
    faces.AddVertex(1).AddVertex(3); // two vertices only
    faces.NextFace();                // face 3 stays empty
    faces.ComputeNormals(view);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(faces.Faces[static_cast<std::size_t>(i)].Normal, (Tochka{0, 0, 0})) << i;
    faces.ComputeVisibility();
    EXPECT_EQ(faces.Faces[0].Visible, 0);
}

TEST(GraniVisibility, FollowsTheSignOfTheNormalsZ)
{
    Grani faces(4);
    // The test is strictly z > 0 with no tolerance: the edge-on normal (1, 0, 0) is hidden while a
    // z of 1e-9 is visible.
    const Tochka normals[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0.6, 0, 1e-9}};
    const int expected[] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        faces.Faces[static_cast<std::size_t>(i)].Normal = normals[i];
        // Preset to the opposite of the expected value, so a face that ComputeVisibility skipped
        // would fail.
        faces.Faces[static_cast<std::size_t>(i)].Visible = 1 - expected[i];
    }
    faces.ComputeVisibility();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(faces.Faces[static_cast<std::size_t>(i)].Visible, expected[i]) << i;
}

TEST(GraniPainting, DeeperFacesComeFirstAndTiesKeepTheirOrder)
{
    struct Case {
        std::vector<double> depths;
        std::vector<int> expected;
    };
    // expected lists face numbers by painting position. Depths 1, 7, 1, 7, 1 put faces 1 and 3
    // first, then 0, 2 and 4, each group in its former order.
    const Case cases[] = {
        {{1, 2, 3}, {2, 1, 0}},         {{3, 2, 1}, {0, 1, 2}},
        {{5, 5, 5, 5}, {0, 1, 2, 3}},   {{1, 7, 1, 7, 1}, {1, 3, 0, 2, 4}},
        {{-3, 0, -3, 2}, {3, 1, 0, 2}},
    };
    for (const Case &c : cases) {
        OneVertexFaces body(static_cast<int>(c.depths.size()));
        body.SetDepths(c.depths);
        body.faces.SortForPainting(body.view);
        EXPECT_EQ(OrderOf(body.faces), c.expected);
    }
}

TEST(GraniPainting, StartsFromThePreviousOrder)
{
    OneVertexFaces body(3);
    body.SetDepths({1, 2, 3});
    body.faces.SortForPainting(body.view);
    ASSERT_EQ(OrderOf(body.faces), (std::vector<int>{2, 1, 0}));

    body.SetDepths({4, 4, 4}); // all equal now: the previous order stands
    body.faces.SortForPainting(body.view);
    EXPECT_EQ(OrderOf(body.faces), (std::vector<int>{2, 1, 0}));

    // In the standing order 2, 1, 0 the depths read 4, 4.5, 4, so only face 1 moves forward. A
    // sort from the identity order would give 1, 0, 2 instead.
    body.SetDepths({4, 4.5, 4}); // face 1 grows past face 2 ahead of it
    body.faces.SortForPainting(body.view);
    EXPECT_EQ(OrderOf(body.faces), (std::vector<int>{1, 2, 0}));
}

TEST(GraniPainting, MatchesAStableSortOfThePreviousOrderForAFullFaceSet)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> depth(-5, 5); // many ties
    OneVertexFaces body(Grani::MaxFaces);
    // Carried from round to round just as Order is; starting afresh each time would settle ties
    // differently.
    std::vector<int> expected = OrderOf(body.faces);
    for (int round = 0; round < 20; ++round) {
        std::vector<double> z(Grani::MaxFaces);
        for (double &v : z)
            v = depth(random);
        body.SetDepths(z);
        // The strict > treats equal depths as ties, which stable_sort leaves in their previous
        // order.
        std::stable_sort(expected.begin(), expected.end(), [&z](int a, int b) {
            return z[static_cast<std::size_t>(a)] > z[static_cast<std::size_t>(b)];
        });
        body.faces.SortForPainting(body.view);
        ASSERT_EQ(OrderOf(body.faces), expected) << "round " << round;
    }
}

TEST(GraniPainting, NaNDepthsStillEndTheSort)
{
    OneVertexFaces body(4);
    body.SetDepths({1, std::nan(""), 3, 2});
    body.faces.SortForPainting(body.view);
    // Only the set of face numbers is checked here, so they are sorted by value before comparing:
    // no face may be lost or doubled.
    std::vector<int> order = OrderOf(body.faces);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3})); // still every face once
}

} // namespace
