#pragma once

#include "raster/bitmap_painter.h"
#include "raster/coverage.h"
#include "raster/held_section.h"
#include "raster/polygon_spans.h"
#include "raster/polygon_target.h"
#include "raster/raster_options.h"

#include <QImage>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class WorkCrew;

// A frame's polygons, held while they are drawn and then put down over the picture under them:
// in the order drawn, or nearest first, where each polygon writes only the pixels no nearer one
// has taken, hidden ones are not drawn at all, and bands of rows go down side by side on the
// crew it is handed.
class FrameCompositor {
public:
    // Puts frames down on the bitmap, which must outlive it.
    explicit FrameCompositor(BitmapPainter &bitmap) : target(bitmap) {}

    FrameCompositor(const FrameCompositor &) = delete;
    FrameCompositor &operator=(const FrameCompositor &) = delete;

    // Starts a frame: polygons are held in sections, put down one after another, so that
    // sections can be filled side by side on several threads. Each section is given room for
    // polygons polygons of points corners in all up front, so that a frame within that
    // allocates nothing whichever thread fills it.
    void Hold(int sections = 1, std::size_t polygons = 0, std::size_t points = 0);
    bool Holding() const { return holding; }
    PolygonTarget &Section(int k) { return held[static_cast<std::size_t>(k)]; }

    // BitBlt of the whole of under to (0, 0), then every polygon held, in order; holding ends.
    // Nearest first (see HeldOrder), over the same under as the frame before (one whose cache
    // key has not changed), only the pixels that frame took and this one leaves free are copied
    // from it. That needs the target unchanged since, or TargetChanged called.
    void DrawOver(const QImage &under, WorkCrew &crew, const RasterOptions &options);
    // Something else was drawn on the target: the next frame goes down without the last one.
    void TargetChanged() { lastUnder = 0; }

private:
    bool NearestFirst(const RasterOptions &options) const;
    bool TilesPay() const;
    // Inlined into the groups' and polygons' loops: called out of line, with Covers, small
    // frames are 2-3 % slower.
    [[gnu::always_inline]] inline std::pair<int, int> OpenRows(int left, int top, int right,
                                                               int bottom, int first, int end);
    bool ScratchReady();
    bool PainterPolygonsReady();
    void RestoreLeft(const QImage &under, int first, int end);
    void DrawBand(const QImage &under, bool onLast, int first, int end, PolygonSpans &filler);
    void DrawGroup(const HeldSection &section, const HeldGroup &group, const PixelRows &band,
                   PolygonSpans &filler);
    void DrawPaintersUncovered(const QPoint *points, const HeldPolygon &p, int first, int end);

    BitmapPainter &target;
    static constexpr double NearestFirstCover = 4.0;
    static constexpr double TileArea = 64.0 * Coverage::TileRows;
    bool holding = false;
    std::vector<HeldSection> held; // the first heldSections are this frame's
    std::size_t heldSections = 1;
    Coverage coverage;
    bool byTiles = false; // whether this frame's hidden polygons are found by the tiles first
    // What the last frame put down nearest first took, and the cache key of the under it went
    // down on; 0 once anything else has been drawn here.
    Coverage lastTaken;
    qint64 lastUnder = 0;
    // Where the painter's polygons are drawn alone when they go down nearest first; made when
    // the first is met.
    QImage scratchImage;
    std::unique_ptr<BitmapPainter> scratch;
    std::mutex scratchInUse; // bands drawn side by side take turns on it
    // Nearest first, the picture goes down in bands of rows over the crew's threads, each with
    // a filler of its own; a picture in one band takes spans.
    std::vector<PolygonSpans> bandFillers;
    PolygonSpans spans;
};
