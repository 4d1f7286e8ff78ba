/*
 * Follows a Figue from construction to Update. The constructor lets a builder fill Body, sets the
 * colour and settles the farthest vertex pair in DiamB and DiamA. Center and Radius then read that
 * pair from View at each call, and Update refreshes the normals, the painting order and, with
 * CullBackFaces set, the visibility of the faces. Tests that build from the table must fill
 * testbodies::TableVertices before they construct the figure.
 */
#include "body/figue.h"
#include "test_bodies.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using testbodies::ExpectNear;

// A builder is handed only the body, so CountingSquare reports through these two globals. The
// count has to be reset before the figure is constructed.
int builderCalls = 0;
bool colourUnsetDuringBuild = false;

void CountingSquare(Telo &body)
{
    ++builderCalls;
    // Sampled before BuildSquare touches the body, so it shows only what the constructor had done
    // by then.
    colourUnsetDuringBuild = body.Saved == nullptr && body.Red == 0;
    testbodies::BuildSquare(body);
}

TEST(FigueConstruction, Defaults)
{
    builderCalls = 0;
    Figue fig(CountingSquare, "Куб");
    EXPECT_EQ(builderCalls, 1);
    EXPECT_TRUE(colourUnsetDuringBuild); // colour is set after the builder ran
    EXPECT_EQ(fig.Name, "Куб");
    EXPECT_EQ(fig.Body.Red, 101);
    EXPECT_EQ(fig.Body.Green, 100);
    EXPECT_EQ(fig.Body.Blue, 102);
    EXPECT_EQ(fig.CullBackFaces, 0);
    EXPECT_EQ(fig.SizeTenths, 10);
    EXPECT_EQ(fig.Body.Saved, nullptr);
    EXPECT_EQ(fig.Body.Model, nullptr);
    ASSERT_NE(fig.Body.Faces, nullptr);
    EXPECT_EQ(fig.Body.Faces->Light, (Tochka{0, 0, 1}));
    for (const Gran &face : fig.Body.Faces->Faces)
        EXPECT_EQ(face.Visible, 1);
    EXPECT_EQ(&fig.GetTelo(), &fig.Body);
}

// diamB and diamA are zero-based slots with diamB <= diamA; center is the midpoint of that pair
// and radius half its distance.
struct DiameterCase {
    const char *name;
    std::vector<Tochka> vertices;
    int diamB, diamA;
    Tochka center;
    double radius;
};

class FigueDiameter : public ::testing::TestWithParam<DiameterCase> {};

// In the square, slots 0 and 3 lie as far apart as slots 1 and 2, sqrt(32). The pair 0, 3 is
// expected, and the radius is sqrt(32) / 2 = sqrt(8).
TEST_P(FigueDiameter, FindsTheFirstFarthestPair)
{
    const DiameterCase &c = GetParam();
    testbodies::TableVertices() = c.vertices;
    Figue fig(testbodies::BuildFromTable, c.name);
    EXPECT_EQ(fig.DiamB, c.diamB);
    EXPECT_EQ(fig.DiamA, c.diamA);
    EXPECT_LE(fig.DiamB, fig.DiamA);
    ExpectNear(fig.Center(), c.center);
    EXPECT_NEAR(fig.Radius(), c.radius, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FigueDiameter,
    ::testing::Values(
        DiameterCase{"line", {{0, 0, 0}, {3, 0, 0}, {-3, 0, 0}}, 1, 2, {0, 0, 0}, 3},
        DiameterCase{
            "corner", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1, 2, {0.5, 0.5, 0}, std::sqrt(2.0) / 2},
        DiameterCase{"square, both diagonals equal",
                     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}},
                     0,
                     3,
                     {2, 2, 0},
                     std::sqrt(8.0)},
        DiameterCase{"single vertex", {{5, 6, 7}}, 0, 0, {5, 6, 7}, 0},
        DiameterCase{"all at one point", {{1, 1, 1}, {1, 1, 1}}, 0, 0, {1, 1, 1}, 0},
        DiameterCase{
            "off the origin", {{10, 10, 10}, {10, 10, 30}, {12, 10, 20}}, 0, 1, {10, 10, 20}, 10}),
    [](const ::testing::TestParamInfo<DiameterCase> &param) {
        // Test names may hold only letters, digits and underscores, so the index is used in place
        // of the case names with their spaces and commas.
        return "case" + std::to_string(param.index);
    });

TEST(FigueDiameterPair, SetDiameterTakesOneBasedNumbers)
{
    Figue fig(testbodies::BuildSquare, "square");
    // The numbers are stored less one and in the order given: 11 becomes DiamA = 10 and 12 becomes
    // DiamB = 11. DiamB <= DiamA therefore holds after the constructor's search but not after this
    // call.
    fig.SetDiameter(11, 12);
    EXPECT_EQ(fig.DiamA, 10);
    EXPECT_EQ(fig.DiamB, 11);
}

TEST(FigueDiameterPair, CenterAndRadiusFollowViewAtTheTimeOfTheCall)
{
    testbodies::TableVertices() = {{0, 0, 0}, {3, 0, 0}, {-3, 0, 0}};
    Figue fig(testbodies::BuildFromTable, "line");
    // The midpoint of the moved pair is (0, 0, 5). Their difference is (6, 8, 10), so the radius
    // is half of sqrt(200).
    fig.Body.View->Get(1) = {3, 4, 10};
    fig.Body.View->Get(2) = {-3, -4, 0};
    ExpectNear(fig.Center(), {0, 0, 5});
    EXPECT_NEAR(fig.Radius(), 0.5 * std::sqrt(36.0 + 64.0 + 100.0), 1e-12);
    EXPECT_EQ(fig.DiamB, 1); // not searched again
    EXPECT_EQ(fig.DiamA, 2);
}

TEST(FigueUpdate, WithoutCullingEveryFaceStaysVisible)
{
    Figue fig(testbodies::BuildSquare, "square");
    fig.Update();
    const Grani &faces = *fig.Body.Faces;
    ExpectNear(faces.Faces[0].Normal, {0, 0, -1});
    ExpectNear(faces.Faces[1].Normal, {0, 0, 1});
    EXPECT_EQ(faces.Faces[0].Visible, 1);
    EXPECT_EQ(faces.Faces[1].Visible, 1);
}

TEST(FigueUpdate, WithCullingTheBackFaceIsHidden)
{
    Figue fig(testbodies::BuildSquare, "square");
    // Must be set before Update, which consults it during the call. Face 0 has a normal z of -1
    // and is hidden, face 1 has +1 and stays.
    fig.CullBackFaces = 1;
    fig.Update();
    EXPECT_EQ(fig.Body.Faces->Faces[0].Visible, 0);
    EXPECT_EQ(fig.Body.Faces->Faces[1].Visible, 1);
}

// Two triangles, face 0 at z = 0 and face 1 at z = 10.
void BuildTwoLayers(Telo &body)
{
    body.View = std::make_shared<Spisok>(6);
    body.Faces = std::make_shared<Grani>(2);
    body.View->Add(0, 0, 0).Add(1, 0, 0).Add(0, 1, 0).Add(0, 0, 10).Add(1, 0, 10).Add(0, 1, 10);
    body.Faces->AddVertex(1).AddVertex(2).AddVertex(3);
    // Without this step numbers 4 to 6 would join face 0. Numbers count from one, so they name
    // slots 3 to 5, the vertices at z = 10.
    body.Faces->NextFace();
    body.Faces->AddVertex(4).AddVertex(5).AddVertex(6);
}

TEST(FigueUpdate, PutsTheDeeperFaceFirst)
{
    Figue fig(BuildTwoLayers, "layers");
    fig.Update();
    // The mean z is 10 for face 1 and 0 for face 0, and the larger z is painted first.
    EXPECT_EQ(fig.Body.Faces->Order[0], 1);
    EXPECT_EQ(fig.Body.Faces->Order[1], 0);
}

TEST(FigueUpdate, WithoutCullingVisibilityIsNeverTouched)
{
    Figue fig(testbodies::BuildSquare, "square");
    fig.Body.Faces->Faces[1].Visible = 0; // facing the viewer, yet left hidden
    fig.Update();
    EXPECT_EQ(fig.Body.Faces->Faces[0].Visible, 1);
    EXPECT_EQ(fig.Body.Faces->Faces[1].Visible, 0);
}

TEST(FigueWithoutBody, ABuilderThatMakesNothingDoesNotCrash)
{
    // The cast gives both list elements one type; a bare nullptr would stop the compiler from
    // deducing the list.
    for (TeloBuilder builder : {testbodies::BuildNothing, static_cast<TeloBuilder>(nullptr)}) {
        Figue fig(builder, "empty");
        EXPECT_EQ(fig.DiamA, 0);
        EXPECT_EQ(fig.DiamB, 0);
        EXPECT_EQ(fig.Center(), (Tochka{0, 0, 0}));
        EXPECT_EQ(fig.Radius(), 0.0);
        // Culling is on so that Update also meets the visibility step without a face set.
        fig.CullBackFaces = 1;
        fig.Update();
        EXPECT_EQ(fig.Body.Red, 101);
    }
}

} // namespace
