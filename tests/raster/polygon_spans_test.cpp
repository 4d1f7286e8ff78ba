#include "case_names.h"
#include "raster/bitmap_painter.h"
#include "raster/colour.h"
#include "raster/coverage.h"
#include "raster/polygon_spans.h"
#include "raster/spans/pixel_sinks.h"
#include "raster/spans/render.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The span filler must put down exactly the pixels QPainter does. Each case draws many random
// polygons of one family both ways, onto the same random background, and compares every pixel.
namespace {

using Polygon = std::vector<QPoint>;
using Generator = std::function<Polygon(std::minstd_rand &, int w, int h)>;

int Uniform(std::minstd_rand &random, int lo, int hi) // lo..hi inclusive
{
    return std::uniform_int_distribution<int>(lo, hi)(random);
}

QPoint Anywhere(std::minstd_rand &random, int w, int h)
{
    return {Uniform(random, 0, w - 1), Uniform(random, 0, h - 1)};
}

// Corners around a centre at increasing angles: convex with equal radii, concave (star-shaped)
// with radii that vary from corner to corner.
Polygon AroundACentre(std::minstd_rand &random, int w, int h, int corners, bool vary)
{
    const QPoint centre = Anywhere(random, w, h);
    const double reach = Uniform(random, 1, std::min(w, h) / 2);
    std::vector<double> angles(static_cast<std::size_t>(corners));
    for (double &a : angles)
        a = std::uniform_real_distribution<double>(0.0, 6.283185307179586)(random);
    std::sort(angles.begin(), angles.end());
    Polygon polygon;
    for (const double a : angles) {
        const double r = vary ? reach * Uniform(random, 2, 10) / 10.0 : reach;
        const int x = std::clamp(centre.x() + static_cast<int>(r * std::cos(a)), 0, w - 1);
        const int y = std::clamp(centre.y() + static_cast<int>(r * std::sin(a)), 0, h - 1);
        polygon.push_back({x, y});
    }
    return polygon;
}

Polygon Triangle(std::minstd_rand &random, int w, int h)
{
    return {Anywhere(random, w, h), Anywhere(random, w, h), Anywhere(random, w, h)};
}

Polygon Convex(std::minstd_rand &random, int w, int h)
{
    return AroundACentre(random, w, h, Uniform(random, 3, 9), false);
}

Polygon Concave(std::minstd_rand &random, int w, int h)
{
    return AroundACentre(random, w, h, Uniform(random, 5, 14), true);
}

// Corners in any order: edges cross each other, and odd-even leaves holes.
Polygon SelfIntersecting(std::minstd_rand &random, int w, int h)
{
    Polygon polygon(static_cast<std::size_t>(Uniform(random, 4, 12)));
    for (QPoint &p : polygon)
        p = Anywhere(random, w, h);
    return polygon;
}

// Corners within a few pixels: repeated corners, zero-length and one-pixel edges, turns back.
Polygon Tiny(std::minstd_rand &random, int w, int h)
{
    const QPoint at = Anywhere(random, w - 4, h - 4);
    Polygon polygon(static_cast<std::size_t>(Uniform(random, 1, 7)));
    for (QPoint &p : polygon)
        p = at + QPoint(Uniform(random, 0, 3), Uniform(random, 0, 3));
    return polygon;
}

// Corners on one line, and polygons closed by repeating their first corner.
Polygon Degenerate(std::minstd_rand &random, int w, int h)
{
    const QPoint at = Anywhere(random, w, h);
    const QPoint step(Uniform(random, -3, 3), Uniform(random, -3, 3));
    Polygon polygon;
    for (int i = Uniform(random, 2, 6); i > 0; --i) {
        const QPoint p = at + step * Uniform(random, 0, 8);
        polygon.push_back({std::clamp(p.x(), 0, w - 1), std::clamp(p.y(), 0, h - 1)});
    }
    if (Uniform(random, 0, 1) == 1)
        polygon.push_back(polygon.front());
    return polygon;
}

// Long and nearly flat or nearly steep: the fixed-point steps add up over many rows.
Polygon Sliver(std::minstd_rand &random, int w, int h)
{
    const bool flat = Uniform(random, 0, 1) == 1;
    const QPoint a =
        flat ? QPoint(0, Uniform(random, 0, h - 1)) : QPoint(Uniform(random, 0, w - 1), 0);
    const QPoint b =
        flat ? QPoint(w - 1, Uniform(random, 0, h - 1)) : QPoint(Uniform(random, 0, w - 1), h - 1);
    const QPoint c = a + (flat ? QPoint(Uniform(random, 1, w - 1), Uniform(random, -2, 2))
                               : QPoint(Uniform(random, -2, 2), Uniform(random, 1, h - 1)));
    return {a, b, {std::clamp(c.x(), 0, w - 1), std::clamp(c.y(), 0, h - 1)}};
}

// Corners on the first and last rows and columns.
Polygon OnTheBorder(std::minstd_rand &random, int w, int h)
{
    Polygon polygon = SelfIntersecting(random, w, h);
    for (QPoint &p : polygon) {
        if (Uniform(random, 0, 1) == 1)
            p.setX(Uniform(random, 0, 1) == 1 ? w - 1 : 0);
        else
            p.setY(Uniform(random, 0, 1) == 1 ? h - 1 : 0);
    }
    return polygon;
}

// Corners off the bitmap: edges cross its border and are clipped on the way.
Polygon CrossingTheBorder(std::minstd_rand &random, int w, int h)
{
    Polygon polygon(static_cast<std::size_t>(Uniform(random, 3, 9)));
    for (QPoint &p : polygon)
        p = {Uniform(random, -w, 2 * w), Uniform(random, -h, 2 * h)};
    return polygon;
}

// A body partly out of the window: a small polygon straddling one side or a corner.
Polygon Straddling(std::minstd_rand &random, int w, int h)
{
    const QPoint centre(
        Uniform(random, 0, 1) == 1 ? Uniform(random, -20, 20) : Uniform(random, 0, w),
        Uniform(random, 0, 1) == 1 ? h + Uniform(random, -20, 20) : Uniform(random, 0, h));
    Polygon polygon(static_cast<std::size_t>(Uniform(random, 3, 6)));
    for (QPoint &p : polygon)
        p = centre + QPoint(Uniform(random, -40, 40), Uniform(random, -40, 40));
    return polygon;
}

// Any number of corners whose y rises to one turn and falls back, x anywhere: every row centre
// is crossed twice, though the edges may cross each other. Some get a corner that breaks the
// rise, so that both kinds meet on either side of the corner limit of the one-pass set-up.
Polygon TwoSided(std::minstd_rand &random, int w, int h)
{
    const int corners = Uniform(random, 1, PolygonSpans::MaxSides + 3);
    std::vector<int> ys(static_cast<std::size_t>(corners));
    for (int &y : ys)
        y = Uniform(random, 0, h - 1);
    const auto turn = ys.begin() + Uniform(random, 0, corners - 1);
    std::sort(ys.begin(), turn);
    std::sort(turn, ys.end(), std::greater<>());
    if (Uniform(random, 0, 3) == 0)
        ys[static_cast<std::size_t>(Uniform(random, 0, corners - 1))] = Uniform(random, 0, h - 1);
    Polygon polygon;
    for (const int y : ys)
        polygon.push_back({Uniform(random, 0, w - 1), y});
    return polygon;
}

// Convex polygons with about as many corners as the one-pass set-up takes, and a few more.
Polygon ManyCorners(std::minstd_rand &random, int w, int h)
{
    const int corners = Uniform(random, PolygonSpans::MaxSides - 2, PolygonSpans::MaxSides + 2);
    return AroundACentre(random, w, h, corners, false);
}

// A corner far beyond anything the filler takes: such polygons stay the painter's.
Polygon FarOff(std::minstd_rand &random, int w, int h)
{
    Polygon polygon = SelfIntersecting(random, w, h);
    const int far = 1 << Uniform(random, 15, 28);
    polygon[0] = {Uniform(random, 0, 1) == 1 ? far : -far, Uniform(random, -far, far)};
    return polygon;
}

struct FamilyCase {
    const char *name;
    Generator make;
    int polygons;
    int width;
    int height;
    int spannedOff = 0; // the least share, in percent, of partly-off polygons the filler takes
};

void PrintTo(const FamilyCase &c, std::ostream *out)
{
    *out << c.name;
}

std::string Describe(const Polygon &polygon)
{
    std::ostringstream text;
    for (const QPoint &p : polygon)
        text << " (" << p.x() << ", " << p.y() << ")";
    return text.str();
}

QImage Background(int w, int h, unsigned seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    std::minstd_rand random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(Uniform(random, 0, 255), Uniform(random, 0, 255), 0));
    return image;
}

// Whether the filler takes the polygon, found as the compositor finds it (from the corners'
// box), and whether it lies wholly on the surface.
bool Accepted(const PixelRows &surface, const Polygon &polygon, bool &inside)
{
    if (polygon.empty())
        return false;
    int left = polygon.front().x();
    int right = left;
    int top = polygon.front().y();
    int bottom = top;
    for (const QPoint &p : polygon) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return PolygonSpans::Accepts(surface, polygon.data(), static_cast<int>(polygon.size()), left,
                                 top, right, bottom, inside);
}

// The fill's spans of a polygon drawn as Draw draws it, the outline's dots left out.
struct FillOnly {
    static constexpr bool OutlineFirst = false;
    const PixelRows &Surface;

    void Span(std::uint32_t *row, int y, int from, int to, std::uint32_t pixel) const
    {
        spans::AllPixels{Surface}.Span(row, y, from, to, pixel);
    }
    void Dot(std::uint32_t *, std::int64_t, std::int64_t, std::uint32_t) const {}
    struct Dotter {
        void Put(std::uint32_t *, std::int64_t, std::int64_t, std::uint32_t) const {}
        void PutInBand(std::uint32_t *, std::int64_t, std::int64_t, std::uint32_t) const {}
    };
    Dotter Dots() const { return {}; }
};

class FamilyTest : public testing::TestWithParam<FamilyCase> {};

// Polygon by polygon: the filler's pixels against the painter's, on their own.
TEST_P(FamilyTest, SpansPutDownThePaintersPixels)
{
    const FamilyCase &c = GetParam();
    std::minstd_rand random(20240611);
    int partlyOff = 0;
    int partlyOffDrawn = 0;
    for (int i = 0; i < c.polygons; ++i) {
        const Polygon polygon = c.make(random, c.width, c.height);
        const ColourRef pen = PackColour(Uniform(random, 0, 255), 0, 255);
        const ColourRef brush = Uniform(random, 0, 1) == 1 ? pen : PackColour(0, 255, 77);
        const QImage before = Background(c.width, c.height, static_cast<unsigned>(i));

        QImage painted = before;
        {
            BitmapPainter painter(painted);
            painter.Polygon(polygon.data(), static_cast<int>(polygon.size()), pen, 1, brush,
                            PolygonFill::Painter);
        }
        QImage spanned = before;
        PolygonSpans spans;
        const PixelRows rows{reinterpret_cast<std::uint32_t *>(spanned.bits()),
                             spanned.bytesPerLine() / 4, spanned.width(), spanned.height()};
        const bool inside = std::all_of(polygon.begin(), polygon.end(),
                                        [&](QPoint p) { return spanned.rect().contains(p); });
        const bool drawn = spans.Draw(rows, polygon.data(), static_cast<int>(polygon.size()),
                                      ToQRgb(pen), ToQRgb(brush));
        if (inside) {
            ASSERT_TRUE(drawn) << "polygon" << Describe(polygon);
        }
        partlyOff += inside ? 0 : 1;
        partlyOffDrawn += !inside && drawn ? 1 : 0;
        if (!drawn) {
            EXPECT_EQ(spanned, before) << "a refused polygon must leave the pixels alone";
            continue;
        }
        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                differing += spanned.pixel(x, y) != painted.pixel(x, y) ? 1 : 0;
        ASSERT_EQ(differing, 0) << "polygon" << Describe(polygon);
    }
    // Polygons partly off the surface are the filler's too, but for a few it leaves alone.
    EXPECT_GE(partlyOffDrawn, partlyOff * c.spannedOff / 100) << partlyOff << " partly off";
}

// The fill on its own, against the painter's fill with no pen: most of a fill's border lies under
// the outline, so a crossing one pixel off would hide there in the test above.
TEST_P(FamilyTest, TheFillAloneIsThePaintersFill)
{
    const FamilyCase &c = GetParam();
    std::minstd_rand random(77);
    for (int i = 0; i < c.polygons; ++i) {
        const Polygon polygon = c.make(random, c.width, c.height);
        const QImage before = Background(c.width, c.height, static_cast<unsigned>(i));
        QImage painted = before;
        {
            QPainter painter(&painted);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 255, 77));
            painter.drawPolygon(polygon.data(), static_cast<int>(polygon.size()), Qt::OddEvenFill);
        }
        QImage filled = before;
        PolygonSpans spans;
        const PixelRows rows{reinterpret_cast<std::uint32_t *>(filled.bits()),
                             filled.bytesPerLine() / 4, filled.width(), filled.height()};
        if (!spans.Render(FillOnly{rows}, polygon.data(), static_cast<int>(polygon.size()),
                          qRgb(255, 0, 0), qRgb(0, 255, 77)))
            continue;
        ASSERT_EQ(filled, painted) << "polygon" << Describe(polygon);
    }
}

// Many polygons over each other through one bitmap in each mode: the dispatch, the painter's
// colour state between span-drawn polygons, and the wider pens it keeps, all agree.
TEST_P(FamilyTest, AContextDrawsTheSameSequenceEitherWay)
{
    const FamilyCase &c = GetParam();
    QImage pictures[2] = {Background(c.width, c.height, 7), Background(c.width, c.height, 7)};
    const PolygonFill fills[2] = {PolygonFill::Painter, PolygonFill::Spans};
    for (int mode = 0; mode < 2; ++mode) {
        std::minstd_rand random(99);
        BitmapPainter painter(pictures[mode]);
        for (int i = 0; i < c.polygons; ++i) {
            const Polygon polygon = c.make(random, c.width, c.height);
            const ColourRef pen = PackColour(Uniform(random, 0, 255), Uniform(random, 0, 255), 9);
            const ColourRef brush = Uniform(random, 0, 2) == 0 ? PackColour(1, 2, 3) : pen;
            const int width = Uniform(random, 0, 9) == 0 ? 2 : Uniform(random, 0, 1);
            painter.Polygon(polygon.data(), static_cast<int>(polygon.size()), pen,
                            std::max(width, 1), brush, fills[mode]);
        }
    }
    EXPECT_EQ(pictures[1], pictures[0]);
}

// A family's polygons over each other, pens apart from brushes among them: drawn nearest first
// onto a coverage, with the background put into what they leave, they make the picture they
// make drawn farthest first. Only the polygons the filler takes are drawn either way.
TEST_P(FamilyTest, NearestFirstOntoACoverageIsFarthestFirst)
{
    const FamilyCase &c = GetParam();
    std::minstd_rand random(123);
    const QImage background = Background(c.width, c.height, 11);
    QImage farthestFirst = background;
    const PixelRows forward{reinterpret_cast<std::uint32_t *>(farthestFirst.bits()),
                            farthestFirst.bytesPerLine() / 4, c.width, c.height};
    struct Drawn {
        Polygon Corners;
        std::uint32_t Pen;
        std::uint32_t Brush;
        bool Inside;
    };
    std::vector<Drawn> drawn;
    PolygonSpans spans;
    for (int i = 0; i < std::min(c.polygons, 300); ++i) {
        Polygon polygon = c.make(random, c.width, c.height);
        const std::uint32_t pen = qRgb(Uniform(random, 0, 255), Uniform(random, 0, 255), 1);
        const std::uint32_t brush =
            Uniform(random, 0, 2) == 0 ? qRgb(0, 0, Uniform(random, 2, 255)) : pen;
        const int count = static_cast<int>(polygon.size());
        bool inside = false;
        const bool accepted = Accepted(forward, polygon, inside);
        ASSERT_EQ(accepted, spans.Draw(forward, polygon.data(), count, pen, brush))
            << "polygon" << Describe(polygon);
        if (accepted)
            drawn.push_back({std::move(polygon), pen, brush, inside});
    }
    QImage nearestFirst(c.width, c.height, QImage::Format_RGB32);
    nearestFirst.fill(Qt::white);
    const PixelRows backward{reinterpret_cast<std::uint32_t *>(nearestFirst.bits()),
                             nearestFirst.bytesPerLine() / 4, c.width, c.height};
    Coverage coverage;
    coverage.Reset(c.width, c.height);
    for (auto p = drawn.rbegin(); p != drawn.rend(); ++p)
        spans.DrawAccepted(backward, coverage, p->Corners.data(),
                           static_cast<int>(p->Corners.size()), p->Inside, p->Pen, p->Brush);
    // The background goes into what a coverage of every pixel takes and this one leaves free.
    Coverage whole;
    whole.Reset(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
        whole.Take(y, 0, c.width, [](int, int) {});
        whole.ForEachLeft(coverage, y, [&](int a, int b) {
            for (int x = a; x < b; ++x)
                nearestFirst.setPixel(x, y, background.pixel(x, y));
        });
    }
    EXPECT_EQ(nearestFirst, farthestFirst);
}

// A frame drawn on several threads goes down in bands of rows, each polygon set up on the whole
// surface but writing only its band's rows. Split at random rows, a polygon's bands must put
// down exactly its whole pixels, drawn over everything and through a coverage alike.
TEST_P(FamilyTest, BandsOfRowsPutDownThePolygonWhole)
{
    const FamilyCase &c = GetParam();
    std::minstd_rand random(321);
    QImage whole = Background(c.width, c.height, 5);
    QImage banded = whole;
    QImage wholeFree = whole;
    QImage bandedFree = whole;
    const auto rowsOf = [](QImage &image) {
        return PixelRows{reinterpret_cast<std::uint32_t *>(image.bits()), image.bytesPerLine() / 4,
                         image.width(), image.height()};
    };
    Coverage wholeTaken;
    Coverage bandedTaken;
    wholeTaken.Reset(c.width, c.height);
    bandedTaken.Reset(c.width, c.height);
    PolygonSpans spans;
    for (int i = 0; i < std::min(c.polygons, 400); ++i) {
        const Polygon polygon = c.make(random, c.width, c.height);
        const int count = static_cast<int>(polygon.size());
        const std::uint32_t pen = qRgb(Uniform(random, 0, 255), Uniform(random, 0, 255), 1);
        const std::uint32_t brush = Uniform(random, 0, 1) == 0 ? qRgb(0, 0, 200) : pen;
        if (!spans.Draw(rowsOf(whole), polygon.data(), count, pen, brush))
            continue;
        bool inside = false;
        ASSERT_TRUE(Accepted(rowsOf(whole), polygon, inside));
        spans.DrawAccepted(rowsOf(wholeFree), wholeTaken, polygon.data(), count, inside, pen,
                           brush);
        // Cuts anywhere, a band of one row and bands beyond the surface's ends included.
        std::vector<int> cuts{-3, c.height + 2};
        for (int k = Uniform(random, 0, 4); k > 0; --k)
            cuts.push_back(Uniform(random, 0, c.height));
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            PixelRows band = rowsOf(banded);
            band.FirstRow = cuts[k];
            band.EndRow = cuts[k + 1];
            ASSERT_TRUE(spans.Draw(band, polygon.data(), count, pen, brush));
            PixelRows freeBand = rowsOf(bandedFree);
            freeBand.FirstRow = cuts[k];
            freeBand.EndRow = cuts[k + 1];
            spans.DrawAccepted(freeBand, bandedTaken, polygon.data(), count, inside, pen, brush);
        }
        ASSERT_EQ(banded, whole) << "polygon" << Describe(polygon);
        ASSERT_EQ(bandedFree, wholeFree) << "polygon" << Describe(polygon);
    }
}

// Polygons met in random runs whose clipped edges leave a corner next to the border with no
// pixel of their own; there the painter's joins differ from the filler's (by one pixel each),
// so the filler must leave them to the painter. On a 40 x 30 bitmap.
TEST(PolygonSpansBorder, CornersNextToTheBorderOfAClippedPolygonAreLeftToThePainter)
{
    const std::vector<Polygon> cases = {
        {{35, 0}, {-11, 34}, {-14, -14}, {7, 25}, {37, 49}, {34, -15}},
        {{0, 21}, {53, 30}, {6, 13}, {9, 37}, {47, -10}, {39, 0}},
        {{4, 8}, {-1, 18}, {-15, 47}, {7, 23}, {49, 20}, {5, 34}},
        {{21, -15}, {5, 17}, {-6, -15}, {7, 0}, {6, -5}},
        {{36, 0}, {-7, 12}, {17, 26}, {36, -14}, {48, 46}, {16, 12}, {53, 43}, {28, -19}},
        {{19, 0}, {6, -17}, {10, -16}, {-7, 30}, {56, 0}, {-13, 24}, {43, 13}, {-16, -20}},
    };
    for (const Polygon &polygon : cases) {
        const ColourRef colour = PackColour(255, 255, 255);
        QImage pictures[2] = {Background(40, 30, 3), Background(40, 30, 3)};
        const PolygonFill fills[2] = {PolygonFill::Painter, PolygonFill::Spans};
        for (int mode = 0; mode < 2; ++mode) {
            BitmapPainter painter(pictures[mode]);
            painter.Polygon(polygon.data(), static_cast<int>(polygon.size()), colour, 1, colour,
                            fills[mode]);
        }
        EXPECT_EQ(pictures[1], pictures[0]) << "polygon" << Describe(polygon);

        QImage untouched = Background(40, 30, 3);
        PolygonSpans spans;
        const PixelRows rows{reinterpret_cast<std::uint32_t *>(untouched.bits()),
                             untouched.bytesPerLine() / 4, 40, 30};
        EXPECT_FALSE(spans.Draw(rows, polygon.data(), static_cast<int>(polygon.size()),
                                ToQRgb(colour), ToQRgb(colour)))
            << "polygon" << Describe(polygon);
    }
}

// Partly-off families give the least share of their polygons the filler must take itself.
INSTANTIATE_TEST_SUITE_P(
    Polygons, FamilyTest,
    testing::Values(
        FamilyCase{"Triangles", Triangle, 1500, 61, 47}, FamilyCase{"Convex", Convex, 1000, 80, 64},
        FamilyCase{"Concave", Concave, 1000, 80, 64},
        FamilyCase{"SelfIntersecting", SelfIntersecting, 1000, 64, 80},
        FamilyCase{"Tiny", Tiny, 3000, 24, 20}, FamilyCase{"Degenerate", Degenerate, 2000, 40, 40},
        FamilyCase{"Slivers", Sliver, 400, 640, 360},
        FamilyCase{"LargeConvex", Convex, 60, 1024, 768},
        FamilyCase{"OnTheBorder", OnTheBorder, 1000, 33, 29},
        FamilyCase{"CrossingTheBorder", CrossingTheBorder, 3000, 50, 40, 60},
        FamilyCase{"Straddling", Straddling, 3000, 120, 90, 80},
        FamilyCase{"FarOff", FarOff, 300, 50, 40}, FamilyCase{"TwoSided", TwoSided, 2000, 48, 40},
        FamilyCase{"ManyCorners", ManyCorners, 1000, 90, 70}),
    ByName());

} // namespace
