// Flat-shaded bodies: the face colour, the pixel mapping and the faces' painting order.
#include "platform/device_context.h"
#include "view/body_drawing.h"
#include "view/floor_reflections.h"
#include "view_test_support.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct ShadeCase {
    Rgb colour;
    Tochka normal, light;
    Rgb shaded;
};

TEST(ShadeColour, ScalesByTheLightCapsAt200AndAdds55)
{
    const Tochka z{0, 0, 1};
    const ShadeCase cases[] = {
        {{255, 0, 0}, {0, 0, 1}, z, {255, 0, 0}},
        {{255, 0, 0}, {0, 0, 0.5}, z, {182, 55, 55}},
        {{101, 100, 102}, {0, 0, 1}, z, {156, 155, 157}}, // a new figure's colour
        {{250, 250, 10}, {0, 0, 1}, z, {255, 255, 15}},   // all lowered by 250 - 200
        {{999, 500, 0}, {0, 0, 1}, z, {255, -244, -744}}, // not limited to 0..255
        {{100, 100, 100}, {0, 0.6, 0.8}, z, {135, 135, 135}},
        {{100, 100, 100}, {0, 1, 0}, {0, 0.5, 0}, {105, 105, 105}}, // any light direction
        {{200, 150, 100}, {0, 0, 0}, z, {55, 55, 55}},              // edge-on
        {{200, 150, 100}, {0, 0, -1}, z, {55, 55, 55}},             // turned away
        {{200, 150, 100}, {NaN, NaN, NaN}, z, {55, 55, 55}},        // a degenerate face
    };
    for (const ShadeCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "colour " << ::testing::PrintToString(c.colour)
                                          << " normal z " << c.normal.z);
        EXPECT_EQ(ShadeColour(c.colour.Red, c.colour.Green, c.colour.Blue, c.normal, c.light),
                  c.shaded);
    }
}

struct MixCase {
    Rgb colour, tint;
    float weight;
    Rgb mixed;
};

TEST(MixColour, TruncatesBothPartsWithTheSinglePrecisionWeight)
{
    const MixCase cases[] = {
        {{200, 100, 50}, {0, 0, 0}, 0.3f, {139, 69, 34}}, // 200 * (1 - 0.3f) is just below 140
        {{200, 100, 50}, {0, 0, 0}, 0.0f, {200, 100, 50}},
        {{200, 100, 50}, {0, 0, 0}, 1.0f, {0, 0, 0}},
        {{200, 100, 50}, {100, 100, 100}, 0.5f, {150, 100, 75}},
        {{10, 10, 10}, {255, 0, 3}, 0.3f, {82, 6, 6}}, // 6 + 76, 6 + 0, 6 + 0
    };
    for (const MixCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "weight " << c.weight);
        EXPECT_EQ(MixColour(c.colour.Red, c.colour.Green, c.colour.Blue, c.tint.Red, c.tint.Green,
                            c.tint.Blue, c.weight),
                  c.mixed);
    }
}

constexpr QRgb Paper = qRgb(1, 2, 3);

class BodyDrawing : public ::testing::Test {
protected:
    BodyDrawing() { image.fill(Paper); }

    // Draws and tells whether anything at all changed.
    bool Draw(Telo &body, double scale)
    {
        const QImage before = image.copy();
        {
            DeviceContext dc(image);
            DrawBody(dc, body, scale);
        }
        return image != before;
    }

    QImage image{100, 100, QImage::Format_RGB32};
};

TEST_F(BodyDrawing, ALitFaceInItsShadedColourAtViewOverScale)
{
    auto f = MakeDiamond({100, 100, 0}, 40, {200, 30, 10});
    ASSERT_TRUE(Draw(f->GetTelo(), 2.0));
    EXPECT_EQ(PixelAt(image, 50, 50), (Rgb{255, 85, 65}));
    EXPECT_EQ(PixelAt(image, 50, 32), (Rgb{255, 85, 65})) << "inside the top corner";
    EXPECT_EQ(PixelAt(image, 50, 28), (Rgb{1, 2, 3})) << "beyond the top corner at (50, 30)";
    EXPECT_EQ(PixelAt(image, 75, 50), (Rgb{1, 2, 3})) << "beyond the right corner at (70, 50)";
}

TEST_F(BodyDrawing, AFaceTurnedAwayIsGrey)
{
    auto f = MakeDiamond({50, 50, 0}, 20, {200, 30, 10});
    f->GetTelo().Faces->Faces[0].Normal = {0, 0, -1};
    ASSERT_TRUE(Draw(f->GetTelo(), 1.0));
    EXPECT_EQ(PixelAt(image, 50, 50), (Rgb{55, 55, 55}));
}

TEST_F(BodyDrawing, NothingForAnInvisibleFaceOrAtScaleZero)
{
    auto f = MakeDiamond({50, 50, 0}, 20, {200, 30, 10});
    EXPECT_FALSE(Draw(f->GetTelo(), 0.0)) << "scale 0";
    f->GetTelo().Faces->Faces[0].Visible = 0;
    EXPECT_FALSE(Draw(f->GetTelo(), 1.0)) << "not even its outline";
}

// Pixel positions truncate toward zero: a corner at x = 29.9 lands on column 29.
TEST_F(BodyDrawing, PixelPositionsTruncate)
{
    auto f = MakeDiamond({20, 50, 0}, 9.9, {200, 30, 10});
    ASSERT_TRUE(Draw(f->GetTelo(), 1.0));
    EXPECT_NE(PixelAt(image, 29, 50), (Rgb{1, 2, 3}));
    EXPECT_EQ(PixelAt(image, 30, 50), (Rgb{1, 2, 3}));
}

// Two faces of one body on top of each other: the face painted last covers the other.
TEST_F(BodyDrawing, FacesFollowThePaintingOrder)
{
    Telo body;
    body.View = std::make_shared<Spisok>(4);
    body.View->Add(50, 20, 0).Add(20, 50, 0).Add(50, 80, 0).Add(80, 50, 0);
    body.Faces = std::make_shared<Grani>(2);
    body.Faces->AddVertex(1).AddVertex(2).AddVertex(3).AddVertex(4);
    body.Faces->NextFace();
    body.Faces->AddVertex(1).AddVertex(2).AddVertex(3).AddVertex(4);
    body.Faces->Light = {0, 0, 1};
    body.Faces->Faces[0].Normal = {0, 0, 1};   // drawn (255, 155, 55)
    body.Faces->Faces[1].Normal = {0, 0, 0.5}; // drawn (155, 105, 55)
    body.Red = 200;
    body.Green = 100;

    const struct {
        std::vector<std::int8_t> order;
        Rgb top;
    } cases[] = {{{0, 1}, {155, 105, 55}}, {{1, 0}, {255, 155, 55}}};
    for (const auto &c : cases) {
        body.Faces->Order = c.order;
        ASSERT_TRUE(Draw(body, 1.0));
        EXPECT_EQ(PixelAt(image, 50, 50), c.top) << "face " << int(c.order[1]) << " last";
    }
}

// A face of many vertices: every vertex is used, none read beyond the face.
TEST_F(BodyDrawing, AFaceOfManyVertices)
{
    constexpr int n = 64;
    Telo body;
    body.View = std::make_shared<Spisok>(n);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.141592653589793 * i / n;
        body.View->Add(50 + 40 * std::cos(a), 50 - 40 * std::sin(a), 0);
    }
    body.Faces = std::make_shared<Grani>(1);
    for (int i = 1; i <= n; ++i)
        body.Faces->AddVertex(i);
    body.Faces->Light = {0, 0, 1};
    body.Faces->Faces[0].Normal = {0, 0, 1};
    body.Red = 100;

    ASSERT_TRUE(Draw(body, 1.0));
    for (const QPoint p : {QPoint(50, 50), QPoint(50, 12), QPoint(88, 50), QPoint(22, 78)})
        EXPECT_EQ(PixelAt(image, p), (Rgb{155, 55, 55})) << p.x() << ", " << p.y();
    EXPECT_EQ(PixelAt(image, 5, 5), (Rgb{1, 2, 3}));
}

// A body drawn as changed by the case and one built plainly give the same picture and cursors:
// numbers outside the list are clamped as Spisok::Get clamps them, and a vertex count set by hand
// apart from the chain is read as VertexOf reads it.
TEST_F(BodyDrawing, StrayNumbersAndHandSetCountsDrawAsTheVertexWalkReadsThem)
{
    const auto makeBody = [](std::initializer_list<int> numbers) {
        Telo body;
        body.View = std::make_shared<Spisok>(4);
        body.View->Add(50, 20, 0).Add(20, 50, 0).Add(50, 80, 0).Add(85, 50, 0);
        body.Faces = std::make_shared<Grani>(1);
        for (const int v : numbers)
            body.Faces->AddVertex(v);
        body.Faces->Light = {0, 0, 1};
        body.Faces->Faces[0].Normal = {0, 0, 1};
        body.Red = 100;
        return body;
    };
    const struct {
        const char *what;
        std::initializer_list<int> drawn, plain;
        int count; // set by hand when not 0
    } cases[] = {
        {"below the list", {0, 2, 3, 4}, {1, 2, 3, 4}, 0},
        {"past the list", {1, 2, 3, 9}, {1, 2, 3, 4}, 0},
        {"the int extremes",
         {std::numeric_limits<int>::min(), 2, std::numeric_limits<int>::max()},
         {1, 2, 4},
         0},
        {"a count below the chain", {1, 2, 3, 4}, {1, 2, 3}, 3},
        {"a count past the chain", {2, 3, 4}, {1, 1, 2, 3, 4}, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Telo drawn = makeBody(c.drawn);
        if (c.count != 0)
            drawn.Faces->Faces[0].VertexCount = c.count;
        Telo plain = makeBody(c.plain);
        image.fill(Paper);
        ASSERT_TRUE(Draw(drawn, 1.0));
        const QImage fromDrawn = image.copy();
        image.fill(Paper);
        ASSERT_TRUE(Draw(plain, 1.0));
        EXPECT_EQ(fromDrawn, image);
        EXPECT_EQ(drawn.Faces->Faces[0].Cursor, plain.Faces->Faces[0].Cursor);
    }
}

// Drawing leaves the face set's cursors as a walk through VertexOf leaves them: every drawn face
// on its last chain position, a face that is not visible where it was, the last face in the
// painting order current. A face current beyond the face count has slot 0 for every corner, as
// VertexOf answers there (so no edge of it is drawn), and keeps its cursor.
TEST_F(BodyDrawing, TheFacesCursorsAreLeftAsTheVertexWalkLeavesThem)
{
    Telo body;
    body.View = std::make_shared<Spisok>(5);
    body.View->Add(30, 30, 0).Add(10, 60, 0).Add(50, 60, 0).Add(70, 20, 0).Add(90, 40, 0);
    body.Faces = std::make_shared<Grani>(3);
    body.Faces->AddVertex(1).AddVertex(2).AddVertex(3); // a triangle
    body.Faces->NextFace();
    body.Faces->AddVertex(1).AddVertex(4).AddVertex(5).AddVertex(3); // four corners, hidden
    body.Faces->NextFace();
    body.Faces->AddVertex(4).AddVertex(5); // two corners
    body.Faces->Faces[1].Visible = 0;
    body.Faces->Light = {0, 0, 1};
    for (Gran &face : body.Faces->Faces) {
        face.Normal = {0, 0, 1};
        face.Cursor = -1;
    }
    body.Faces->Order = {2, 1, 0};
    body.Red = 100;

    ASSERT_TRUE(Draw(body, 1.0));
    EXPECT_EQ(body.Faces->Current, 0);
    const int cursors[] = {2, -1, 1};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(body.Faces->Faces[static_cast<std::size_t>(i)].Cursor, cursors[i])
            << "face " << i;

    image.fill(Paper);
    body.Faces->FaceCount = 1; // face 2 now lies beyond the count
    body.Faces->Current = 2;
    body.Faces->Faces[2].Cursor = -1;
    {
        DeviceContext dc(image);
        DrawFace(dc, body, 1.0);
    }
    EXPECT_EQ(body.Faces->Faces[2].Cursor, -1);
    EXPECT_EQ(PixelAt(image, 80, 30), (Rgb{1, 2, 3})) << "not the edge from slot 3 to slot 4";
}

} // namespace
