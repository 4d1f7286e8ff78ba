#pragma once

#include "platform/colour.h"
#include "raster/coverage.h"
#include "raster/polygon_spans.h"

#include <QBrush>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// An off-screen picture, as a device-compatible bitmap: 32-bit RGB, w x h, filled with black.
// A size of 0 or less in either direction gives a null image, on which drawing does nothing.
QImage CreateCompatibleBitmap(int width, int height);

// A bitmap resource (1002, 1003, 1004) from the compiled-in resources, as RGB32; a null image
// when there is no such resource.
QImage LoadBitmapResource(int id);
// A bitmap resource's file as LoadBitmapResource reads it; a null image when it holds none.
QImage BitmapFromData(const QByteArray &data);

// How Polygon puts its pixels down. Both give the same pixels: Spans writes them directly and
// hands QPainter only what PolygonSpans leaves to it (a pen wider than one pixel, corners very
// far off, other formats); Painter draws every polygon with QPainter.
enum class PolygonFill { Spans, Painter };

// The order DrawHeldOver puts the polygons down in; both give the same pixels. Chosen takes
// NearestFirst when the polygons' boxes cover the picture several times over.
enum class HeldOrder { Chosen, AsDrawn, NearestFirst };

// Sees every polygon a context draws, before it is drawn (for measuring what a frame covers).
using PolygonObserver = std::function<void(const QPoint *points, int count, ColourRef pen,
                                           int penWidth, ColourRef brush)>;

// Where filled and outlined polygons go: drawn on a surface, or held for it.
class PolygonTarget {
public:
    virtual void Polygon(const QPoint *points, int count, ColourRef pen, int penWidth,
                         ColourRef brush) = 0;

protected:
    ~PolygonTarget() = default;
};

// A drawing surface on one bitmap, held while the bitmap is drawn on: filled polygons with a
// solid outline, exact block copies and unsmoothed stretched copies. Antialiasing is off,
// every operation replaces the pixels it covers, and coordinates are the bitmap's own pixels,
// whatever device pixel ratio it carries.
//
// The painter stays open for the context's life and writes straight into the target's pixels,
// so the target may be read (drawn onto a widget, copied) between calls and shows everything
// drawn so far. While the context lives, the target must not be assigned to or destroyed, and
// should be reached through const access only: a non-const access to a target whose data is
// shared with a copy detaches it, and the painter would go on drawing into the copy.
class DeviceContext : public PolygonTarget {
public:
    explicit DeviceContext(QImage &target);
    ~DeviceContext();

    DeviceContext(const DeviceContext &) = delete;
    DeviceContext &operator=(const DeviceContext &) = delete;

    // Odd-even fill in brush, then the outline in pen of penWidth pixels (less than 1 counts as
    // 1). Fewer than one point draws nothing.
    void Polygon(const QPoint *points, int count, ColourRef pen, int penWidth,
                 ColourRef brush) override;

    // Copies the w x h block at (sx, sy) of src to (x, y), pixel for pixel. Parts of the block
    // outside src are left out; src may be the target itself.
    void BitBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy);

    // Stretches the block (sx, sy, sw, sh) of src over (x, y, w, h) without smoothing: every
    // pixel takes the colour of the nearest source pixel. Empty rectangles draw nothing.
    void StretchBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy, int sw, int sh);

    // From here on, polygons are kept instead of drawn, until DrawHeldOver puts them down.
    // Until then only polygons may be drawn. They are kept in sections, put down one after
    // another: Polygon holds into the first, and Section(k) takes a section's own polygons, so
    // that sections can be filled side by side on several threads (no observer sees them).
    // Each section is given room for polygons polygons of points corners in all up front, so
    // that a frame within that allocates nothing whichever thread fills it.
    void HoldPolygons(int sections = 1, std::size_t polygons = 0, std::size_t points = 0);
    PolygonTarget &Section(int k) { return held[static_cast<std::size_t>(k)]; }
    bool Observed() const { return static_cast<bool>(polygonObserver); }
    // BitBlt of the whole of under to (0, 0), then every polygon held, in order; holding ends.
    // Nearest first (see HeldOrder), each polygon writes only the pixels no nearer one has
    // taken, and hidden ones are not drawn at all; over the same under as the frame before (one
    // whose cache key has not changed), only the pixels that frame took and this one leaves
    // free are copied from it. That needs the target unchanged but through this context.
    void DrawHeldOver(const QImage &under);

    QImage &Target() { return *image; }
    const QImage &Target() const { return *image; }

    void SetPolygonFill(PolygonFill fill) { polygonFill = fill; }
    PolygonFill GetPolygonFill() const { return polygonFill; }
    void SetPolygonObserver(PolygonObserver observer) { polygonObserver = std::move(observer); }
    void SetHeldOrder(HeldOrder order) { heldOrder = order; }

private:
    void Draw(const QPoint *points, int count, ColourRef pen, int width, ColourRef brush);
    struct HeldPolygon;
    struct HeldGroup;
    struct HeldSection;
    bool NearestFirst() const;
    bool ScratchReady();
    bool PainterPolygonsReady();
    void RestoreLeft(const QImage &under, int first, int end);
    void DrawBand(const QImage &under, bool onLast, int first, int end, PolygonSpans &filler);
    void DrawGroup(const HeldSection &section, const HeldGroup &group, const PixelRows &band,
                   PolygonSpans &filler);
    void DrawPaintersUncovered(const QPoint *points, const HeldPolygon &p, int first, int end);
    void UsePen(ColourRef colour, int width);
    void UseBrush(ColourRef colour);

    QImage *image;
    QImage unscaled; // the target's own pixels without its device pixel ratio, when it has one
    QPainter painter;

    // The last pen and brush handed to the painter. A new colour goes into whichever of two
    // objects the painter no longer shares, so that changing colour face by face allocates
    // nothing.
    bool penSet = false;
    ColourRef penColour = 0;
    int penWidthSet = 0;
    bool brushSet = false;
    ColourRef brushColour = 0;
    std::array<QPen, 2> pens;
    std::array<QBrush, 2> penBrushes{QBrush(Qt::black), QBrush(Qt::black)};
    std::array<QBrush, 2> brushes{QBrush(Qt::black), QBrush(Qt::black)};
    std::size_t nextPen = 0;
    std::size_t nextBrush = 0;

    PolygonFill polygonFill = PolygonFill::Spans;
    PixelRows rows;     // the target's pixels as the painter writes them; empty for other formats
    PolygonSpans spans; // its buffers are reused from polygon to polygon
    PolygonObserver polygonObserver;

    // The polygons held, their corners one after another in their section; reused from frame
    // to frame.
    struct HeldPolygon {
        std::size_t First = 0;
        int Count = 0;
        ColourRef Pen = 0;
        int Width = 1;
        ColourRef Brush = 0;
        int Left = 0; // the corners' box
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
        bool Spans = true;   // the span filler's, not the painter's
        bool Inside = false; // wholly on the surface (for the span filler's)
    };
    // Polygons held one after another whose boxes touch (a body's faces, mostly), with the box
    // around them all: where nearer polygons have taken that box, none of them is looked at.
    struct HeldGroup {
        std::size_t First = 0; // the polygons First..End-1
        std::size_t End = 0;
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
        bool Spans = true; // every polygon the span filler's
    };
    // Each polygon is sorted out as it is held (whose it is, how much its box covers, which
    // group it joins), so that sections filled side by side leave the put-down little to go
    // through alone.
    struct HeldSection final : PolygonTarget {
        void Polygon(const QPoint *points, int count, ColourRef pen, int penWidth,
                     ColourRef brush) override;
        void Clear(const PixelRows &surface);
        void Group(const HeldPolygon &p);
        std::vector<HeldGroup> Groups;
        std::vector<HeldPolygon> Polygons;
        std::vector<QPoint> Points;
        PixelRows Surface;
        double Boxes = 0.0;    // the polygons' boxes' areas, summed
        bool Painters = false; // whether any polygon is the painter's
    };
    static constexpr double NearestFirstCover = 4.0;
    HeldOrder heldOrder = HeldOrder::Chosen;
    bool holding = false;
    std::vector<HeldSection> held; // the first heldSections are this frame's
    std::size_t heldSections = 1;
    Coverage coverage;
    // What the last frame put down nearest first took, and the cache key of the under it went
    // down on; 0 once anything else has been drawn here.
    Coverage lastTaken;
    qint64 lastUnder = 0;
    // Where the painter's polygons are drawn alone when they go down nearest first; made when
    // the first is met.
    QImage scratchImage;
    std::unique_ptr<DeviceContext> scratch;
    std::mutex scratchInUse; // bands drawn side by side take turns on it
    // Nearest first, the picture goes down in bands of rows over the tick's threads, each with
    // a filler of its own.
    std::vector<PolygonSpans> bandFillers;
};
