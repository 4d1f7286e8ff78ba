#pragma once

#include "raster/bitmap_painter.h"
#include "raster/colour.h"
#include "raster/frame_compositor.h"
#include "raster/polygon_target.h"
#include "raster/raster_options.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <cstddef>
#include <functional>
#include <utility>

class WorkCrew;

// An off-screen picture, as a device-compatible bitmap: 32-bit RGB, w x h, filled with black.
// A size of 0 or less in either direction gives a null image, on which drawing does nothing.
QImage CreateCompatibleBitmap(int width, int height);

// A bitmap resource (1002, 1003, 1004) from the compiled-in resources, as RGB32; a null image
// when there is no such resource.
QImage LoadBitmapResource(int id);
// A bitmap resource's file as LoadBitmapResource reads it; a null image when it holds none.
QImage BitmapFromData(const QByteArray &data);

// Sees every polygon a context draws, before it is drawn (for measuring what a frame covers).
using PolygonObserver = std::function<void(const QPoint *points, int count, ColourRef pen,
                                           int penWidth, ColourRef brush)>;

// How a context puts its polygons down: the program keeps the defaults; tests and benchmarks
// set the others to compare the ways that give the same pixels and to measure them.
struct DrawOptions {
    PolygonFill Fill = PolygonFill::Spans;
    HeldOrder Order = HeldOrder::Chosen;
    PolygonObserver Observer = {}; // held polygons go down in one section while one is set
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
class DeviceContext final : public PolygonTarget {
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
    PolygonTarget &Section(int k) { return compositor.Section(k); }
    bool Observed() const { return static_cast<bool>(options.Observer); }
    // BitBlt of the whole of under to (0, 0), then every polygon held, in order; holding ends.
    // Nearest first (see HeldOrder), each polygon writes only the pixels no nearer one has
    // taken, and hidden ones are not drawn at all, in bands of rows side by side on the crew;
    // over the same under as the frame before (one whose cache key has not changed), only the
    // pixels that frame took and this one leaves free are copied from it. That needs the target
    // unchanged but through this context.
    void DrawHeldOver(const QImage &under, WorkCrew &crew);

    QImage &Target() { return painter.Target(); }
    const QImage &Target() const { return painter.Target(); }

    const DrawOptions &Options() const { return options; }
    void SetOptions(DrawOptions set) { options = std::move(set); }

private:
    BitmapPainter painter;
    FrameCompositor compositor{painter};
    DrawOptions options;
};
