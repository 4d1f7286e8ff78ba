/*
 * Paints a framed sunset over a mountain lake, back to front, each layer covering the lower edge
 * or the loose ends of those before it. The irregular shapes draw their numbers from one seeded
 * Noise passed along by reference, so the same size gives the same scene on each run, and one draw
 * more or less in an early step changes the random details of the later ones. The ridges are built
 * once and used twice, for the mountains and for their reflections. Coordinates are pixels with y
 * growing downwards, so heights are subtracted.
 */
#include "wall_picture.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Taken off all four sides: a 250 x 200 picture keeps a canvas of 224 x 174.
constexpr double FrameWidth = 13.0;

// A fixed sequence on every platform: std::minstd_rand, scaled by hand (the standard
// distributions differ between libraries).
class Noise {
public:
    explicit Noise(unsigned seed) : engine(seed)
    {
        engine.discard(16); // the first numbers after a small seed are small too
    }
    // Takes exactly one number from the engine per call; both low and high can come out.
    double Between(double low, double high)
    {
        // The engine's smallest number is 1, not 0, so the minimum is subtracted to make unit run
        // from 0 to 1.
        const double unit = static_cast<double>(engine() - std::minstd_rand::min()) /
                            static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
        return low + (high - low) * unit;
    }

private:
    std::minstd_rand engine;
};

// A mountain ridge by midpoint displacement: heights above baseY (negative ones below it) at
// 2^levels + 1 evenly spaced x from left to right.
std::vector<QPointF> Ridge(Noise &noise, double left, double right, double baseY, double low,
                           double high, double roughness, int levels)
{
    // Seven levels give 129 points. The power of two lets every halving of step below land on
    // whole indices.
    const std::size_t count = (std::size_t{1} << levels) + 1;
    std::vector<double> height(count, 0.0);
    height.front() = noise.Between(low, high);
    height.back() = noise.Between(low, high);
    // Limits the random offsets, not the heights: a middle point can end up outside low to high.
    double spread = (high - low) * 0.9;
    // Each pass fills the points halfway between those already set: with 129 points the first sets
    // 64 from 0 and 128, the next 32 and 96. Going from coarse to fine is what guarantees that
    // both neighbours are known.
    for (std::size_t step = count - 1; step > 1; step /= 2) {
        for (std::size_t i = step / 2; i < count; i += step) {
            const double middle = (height[i - step / 2] + height[i + step / 2]) / 2.0;
            height[i] = middle + noise.Between(-spread, spread) / 2.0;
        }
        // A roughness below 1 makes the finer bumps smaller. With heights from -10 to 10 and
        // roughness 0.6 the offsets reach 9 in the first pass and 5.4 in the second.
        spread *= roughness;
    }
    std::vector<QPointF> ridge;
    ridge.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Divided by count - 1, so the last point falls exactly on right.
        const double x =
            left + (right - left) * static_cast<double>(i) / static_cast<double>(count - 1);
        ridge.emplace_back(x, baseY - height[i]);
    }
    return ridge;
}

// A range of mountains shaped by a few summits (x as a fraction of the width, height above
// baseY), joined smoothly and roughened by a ridge of small heights.
struct Summit {
    // Range needs at least two summits in rising order of x, and no two neighbours at the same x,
    // since it divides by the distance between them.
    double x, height;
};

std::vector<QPointF> Range(Noise &noise, double left, double right, double baseY,
                           const std::vector<Summit> &summits, double roughness)
{
    // With a base of 0 the y values are just the negated bumps, which are added to the summit
    // heights below as -p.y().
    std::vector<QPointF> ridge = Ridge(noise, left, right, 0.0, -roughness, roughness, 0.6, 7);
    for (QPointF &p : ridge) {
        const double u = (p.x() - left) / (right - left);
        std::size_t k = 0;
        // Finds the pair of summits around u and stops at the last pair, so k + 1 stays a valid
        // index. For summits at 0.36, 0.46 and 0.63, u = 0.5 picks the last two.
        while (k + 2 < summits.size() && summits[k + 1].x < u) {
            ++k;
        }
        const Summit &a = summits[k];
        const Summit &b = summits[k + 1];
        // Clamped, so a point outside the first or last summit takes that summit's height.
        const double t = std::clamp((u - a.x) / (b.x - a.x), 0.0, 1.0);
        // Mostly straight flanks, a little rounded near the foot.
        const double eased = 0.75 * t + 0.25 * (1.0 - std::cos(t * std::numbers::pi)) / 2.0;
        // A quarter of the way from a summit of 48 to one of 10, eased is about 0.224, which gives
        // a height of about 39.5 before the bump is added.
        const double height = a.height + (b.height - a.height) * eased + (-p.y());
        // Bumps may not push the ridge under its base line; there it lies flat.
        p.setY(baseY - std::max(height, 0.0));
    }
    return ridge;
}

// A line of distant trees along the far shore: a jagged, low silhouette of small spires.
std::vector<QPointF> Treeline(Noise &noise, double left, double right, double baseY)
{
    std::vector<QPointF> line;
    double x = left;
    line.emplace_back(x, baseY - 2.0);
    // Each turn adds a tip and the notch after it. The last tree may end up to 3.4 pixels beyond
    // right, which the caller's clipping has to hide.
    while (x < right) {
        const double width = noise.Between(1.6, 3.4);
        const double height = noise.Between(3.0, 8.0);
        line.emplace_back(x + width / 2.0, baseY - height);
        x += width;
        line.emplace_back(x, baseY - noise.Between(1.0, 3.0));
    }
    return line;
}

// The area between a ridge and the line y = bottom.
QPainterPath Below(const std::vector<QPointF> &ridge, double bottom)
{
    // The ridge must have at least one point, and its points must run from left to right or the
    // outline would cross itself.
    QPainterPath path;
    path.moveTo(ridge.front().x(), bottom);
    for (const QPointF &p : ridge) {
        path.lineTo(p);
    }
    path.lineTo(ridge.back().x(), bottom);
    path.closeSubpath();
    return path;
}

// The same ridge mirrored in the water line, for its reflection in the lake.
std::vector<QPointF> Mirrored(const std::vector<QPointF> &ridge, double waterY)
{
    std::vector<QPointF> mirrored;
    mirrored.reserve(ridge.size());
    for (const QPointF &p : ridge) {
        // With the water line at 100, a peak at y = 70 is reflected at y = 130.
        mirrored.emplace_back(p.x(), 2.0 * waterY - p.y());
    }
    return mirrored;
}

void PaintSky(QPainter &p, const QRectF &canvas, double horizon)
{
    // The stops are tied to the horizon, not to the canvas, so the brightest band always lies
    // where the sky meets the land.
    QLinearGradient sky(0.0, canvas.top(), 0.0, horizon);
    sky.setColorAt(0.0, QColor(27, 38, 88));
    sky.setColorAt(0.40, QColor(76, 96, 164));
    sky.setColorAt(0.72, QColor(206, 138, 138));
    sky.setColorAt(0.90, QColor(246, 176, 112));
    sky.setColorAt(1.0, QColor(252, 214, 140));
    p.fillRect(QRectF(canvas.left(), canvas.top(), canvas.width(), horizon - canvas.top()), sky);
}

void PaintSun(QPainter &p, QPointF centre, double radius)
{
    // The glow fades to full transparency at its rim, six radii out, so no edge shows against the
    // sky. The disc has to come after it to stay sharp.
    QRadialGradient glow(centre, radius * 6.0);
    glow.setColorAt(0.0, QColor(255, 236, 170, 200));
    glow.setColorAt(0.25, QColor(255, 206, 130, 110));
    glow.setColorAt(1.0, QColor(255, 180, 110, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 6.0, radius * 6.0);
    QRadialGradient disc(centre, radius);
    disc.setColorAt(0.0, QColor(255, 252, 228));
    disc.setColorAt(0.85, QColor(255, 238, 176));
    disc.setColorAt(1.0, QColor(255, 222, 150));
    p.setBrush(disc);
    p.drawEllipse(centre, radius, radius);
}

void PaintClouds(QPainter &p, const QRectF &canvas, double horizon, Noise &noise)
{
    p.setPen(Qt::NoPen);
    // Clouds are placed between 12% and 62% of this height, clear of the canvas's top and of the
    // horizon.
    const double skyHeight = horizon - canvas.top();
    for (int bank = 0; bank < 5; ++bank) {
        const double y = canvas.top() + skyHeight * noise.Between(0.12, 0.62);
        const double x = canvas.left() + canvas.width() * noise.Between(-0.1, 0.9);
        const double length = canvas.width() * noise.Between(0.22, 0.42);
        const int warmth = static_cast<int>(noise.Between(0.0, 60.0));
        const double lit = (y - canvas.top()) / skyHeight; // lower clouds catch more sunset
        // The low alpha lets the sky through and makes the bank denser where puffs overlap.
        // Halfway down the sky red is 170 + 40 = 210.
        const QColor colour(std::min(255, 170 + static_cast<int>(lit * 80.0)), 130 + warmth,
                            std::min(255, 170 + warmth), 70);
        for (int puff = 0; puff < 6; ++puff) {
            // Puffs start a sixth of the length apart and are at least a fifth of it wide, so they
            // tend to run together into one bank.
            const double px = x + length * puff / 6.0 + noise.Between(-4.0, 4.0);
            const double rx = length * noise.Between(0.10, 0.22);
            const double ry = noise.Between(1.6, 3.6);
            p.setBrush(colour);
            p.drawEllipse(QPointF(px, y + noise.Between(-1.5, 1.5)), rx, ry);
        }
    }
}

void PaintMountains(QPainter &p, const std::vector<QPointF> &ridge, double horizon,
                    const QColor &top, const QColor &bottom, double snowLine, Noise &noise)
{
    // One pixel below the horizon, so no sky shows through along the water line; the lake is
    // painted over the excess.
    const QPainterPath body = Below(ridge, horizon + 1.0);
    // Peaks more than 60 pixels above the horizon keep the plain top colour, as the gradient does
    // not change beyond its ends.
    QLinearGradient haze(0.0, horizon - 60.0, 0.0, horizon);
    haze.setColorAt(0.0, top);
    haze.setColorAt(1.0, bottom);
    p.setPen(Qt::NoPen);
    p.fillPath(body, haze);
    // A snow line of 0 means no snow, and then no numbers are drawn from noise either.
    if (snowLine <= 0.0) {
        return;
    }
    // Snow above a ragged line, clipped to the mountains.
    std::vector<QPointF> line =
        Ridge(noise, ridge.front().x(), ridge.back().x(), horizon - snowLine, -7.0, 7.0, 0.75, 6);
    QPainterPath snow;
    // 200 pixels up is far above the peaks, so the shape takes in everything over the ragged line
    // and the clip alone decides where snow falls.
    snow.moveTo(line.front().x(), horizon - 200.0);
    for (const QPointF &q : line) {
        snow.lineTo(q);
    }
    snow.lineTo(line.back().x(), horizon - 200.0);
    snow.closeSubpath();
    p.save();
    // This replaces the caller's clip to the canvas, so snow may spill into the two pixels by
    // which the ridges overrun it; the frame covers them later. restore() brings the canvas clip
    // back.
    p.setClipPath(body);
    QLinearGradient glow(0.0, horizon - 80.0, 0.0, horizon - snowLine);
    glow.setColorAt(0.0, QColor(246, 238, 246));
    glow.setColorAt(1.0, QColor(218, 196, 222)); // the last light of the sun on the snow
    p.fillPath(snow, glow);
    p.restore();
}

void PaintLake(QPainter &p, const QRectF &canvas, double horizon, double shore,
               const std::vector<std::vector<QPointF>> &ridges, QPointF sun, Noise &noise)
{
    // The water goes down to the canvas's bottom although its colours end at the shore: the bank's
    // edge is curved, and no gap may open above it.
    const QRectF water(canvas.left(), horizon, canvas.width(), canvas.bottom() - horizon);
    QLinearGradient deep(0.0, horizon, 0.0, shore);
    deep.setColorAt(0.0, QColor(214, 160, 128));
    deep.setColorAt(0.25, QColor(120, 110, 150));
    deep.setColorAt(1.0, QColor(46, 62, 112));
    p.fillRect(water, deep);

    p.save();
    // Cuts off the row above the horizon where the reflections begin, and ripples that run past
    // the right edge.
    p.setClipRect(water);
    // The mountains and hills upside down, dimmed by the water.
    const QColor mirrorColours[] = {QColor(120, 108, 150, 90), QColor(60, 74, 100, 110),
                                    QColor(44, 72, 48, 130)};
    // Colours go by position, so ridges must come in the order far mountains, near hills, trees.
    // The remainder keeps the index in range for a longer list.
    for (std::size_t i = 0; i < ridges.size(); ++i) {
        // Mirrored ridges hang below the horizon, so here the closing line is above them; starting
        // it a pixel high avoids a seam at the water's edge.
        QPainterPath reflection = Below(Mirrored(ridges[i], horizon), horizon - 1.0);
        p.fillPath(reflection, mirrorColours[i % 3]);
    }
    // The sun's path on the water: short bright strokes, narrowing towards the shore.
    const double sunX = sun.x();
    for (double y = horizon + 1.5; y < shore - 1.0; y += 2.0) {
        // t goes from 0 at the horizon towards 1 at the shore. Halfway, at 0.5, a row has 3
        // strokes scattered up to 11 pixels either side of the sun, at three quarters of their
        // drawn length and with alpha 132.
        const double t = (y - horizon) / (shore - horizon);
        const double half = 4.0 + 14.0 * t;
        const int strokes = 2 + static_cast<int>(t * 3.0);
        for (int s = 0; s < strokes; ++s) {
            const double x = sunX + noise.Between(-half, half);
            const double length = noise.Between(2.0, 7.0) * (1.0 - 0.5 * t);
            const int alpha = static_cast<int>(220.0 * (1.0 - t * 0.8));
            p.setPen(QPen(QColor(255, 228, 160, alpha), 1.0));
            p.drawLine(QPointF(x - length / 2.0, y), QPointF(x + length / 2.0, y));
        }
    }
    // Ripples all across.
    for (int r = 0; r < 26; ++r) {
        // The margins of 3 and 2 pixels keep ripples off the horizon and the shore line.
        const double y = noise.Between(horizon + 3.0, shore - 2.0);
        const double x = noise.Between(canvas.left(), canvas.right());
        const double length = noise.Between(6.0, 22.0);
        p.setPen(QPen(QColor(220, 220, 245, 55), 1.0));
        p.drawLine(QPointF(x, y), QPointF(x + length, y));
    }
    p.restore();
}

void PaintShore(QPainter &p, const QRectF &canvas, double shore, Noise &noise)
{
    // The bank is high at both sides and lowest at 62% of the width, close under the sun, so the
    // bright path on the water stays open to view. It is filled to the bottom and hides the lake
    // there.
    QPainterPath land;
    land.moveTo(canvas.left(), shore - 10.0);
    land.cubicTo(canvas.left() + canvas.width() * 0.25, shore - 2.0,
                 canvas.left() + canvas.width() * 0.45, shore + 6.0,
                 canvas.left() + canvas.width() * 0.62, shore + 4.0);
    land.cubicTo(canvas.left() + canvas.width() * 0.78, shore + 2.0,
                 canvas.left() + canvas.width() * 0.9, shore - 6.0, canvas.right(), shore - 8.0);
    land.lineTo(canvas.right(), canvas.bottom());
    land.lineTo(canvas.left(), canvas.bottom());
    land.closeSubpath();
    QLinearGradient grass(0.0, shore - 10.0, 0.0, canvas.bottom());
    grass.setColorAt(0.0, QColor(92, 120, 52));
    grass.setColorAt(0.4, QColor(52, 88, 38));
    grass.setColorAt(1.0, QColor(24, 44, 22));
    p.fillPath(land, grass);

    // Blades and reeds along the water's edge.
    p.save();
    // Blades are rooted anywhere in the band, even where the bank dips below it; the clip removes
    // what would stand over the water.
    p.setClipPath(land);
    for (int blade = 0; blade < 160; ++blade) {
        const double x = noise.Between(canvas.left(), canvas.right());
        const double y = noise.Between(shore - 10.0, canvas.bottom());
        const double h = noise.Between(2.0, 5.0);
        const int g = static_cast<int>(noise.Between(70.0, 140.0));
        p.setPen(QPen(QColor(40, g, 36, 180), 1.0));
        p.drawLine(QPointF(x, y), QPointF(x + noise.Between(-1.5, 1.5), y - h));
    }
    p.restore();
    // A few flowers in the grass.
    p.setPen(Qt::NoPen);
    for (int flower = 0; flower < 14; ++flower) {
        const double x = noise.Between(canvas.left() + 4.0, canvas.right() - 4.0);
        const double y = noise.Between(shore + 6.0, canvas.bottom() - 2.0);
        // A flower off the land is dropped after its two numbers are drawn, so the ones that
        // follow keep their places.
        if (!land.contains(QPointF(x, y))) {
            continue;
        }
        // Flowers 0, 3, 6, 9 and 12 are white, the others yellow.
        const bool yellow = flower % 3 != 0;
        p.setBrush(yellow ? QColor(240, 210, 90) : QColor(236, 236, 246));
        p.drawEllipse(QPointF(x, y), 1.0, 1.0);
    }
}

// A pine: a trunk and tiers of boughs, lit from the sun's side.
void PaintPine(QPainter &p, double x, double groundY, double height, Noise &noise)
{
    // The constant keeps small trees from having hairline trunks: a height of 96 gives a trunk 5.6
    // wide and 24 tall.
    const double trunk = height * 0.05 + 0.8;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(62, 40, 28));
    p.drawRect(QRectF(x - trunk / 2.0, groundY - height * 0.25, trunk, height * 0.25));
    // A height of 96 gives 10 tiers, one of 50 gives 7.
    const int tiers = 5 + static_cast<int>(height / 18.0);
    // From the bottom up, so each tier overlaps the one below it.
    for (int t = 0; t < tiers; ++t) {
        const double u = static_cast<double>(t) / tiers; // 0 at the bottom tier
        // height is a measure for the proportions, not the exact top. For 96 the lowest tier
        // starts about 11.5 above the ground, and the tip of the tenth ends about 107 above it.
        const double base = groundY - height * 0.12 - height * 0.82 * u;
        // The added 1.5 keeps the top tiers from shrinking to a line: for 96 the half width goes
        // from about 24.5 down to 3.8.
        const double half = height * 0.24 * (1.0 - u) + 1.5 + noise.Between(-0.6, 0.6);
        const double tip = base - height * 0.26;
        const double sag = height * 0.035; // boughs droop at their ends
        QPolygonF bough;
        // Clockwise from the tip. The underside is raised between the two outer ends, which makes
        // them hang lowest.
        bough << QPointF(x, tip) << QPointF(x + half, base) << QPointF(x + half * 0.45, base - sag)
              << QPointF(x, base - sag * 0.4) << QPointF(x - half * 0.45, base - sag)
              << QPointF(x - half, base);
        p.setBrush(QColor(22, 52, 36));
        p.drawPolygon(bough);
        QPolygonF lit; // the side towards the sun
        lit << QPointF(x + half * 0.1, tip + 1.0) << QPointF(x + half, base)
            << QPointF(x + half * 0.55, base - sag * 0.8);
        p.setBrush(QColor(58, 96, 54, 150));
        p.drawPolygon(lit);
    }
}

void PaintBirds(QPainter &p, const QRectF &canvas, double horizon)
{
    p.setPen(QPen(QColor(40, 34, 52), 0.9));
    p.setBrush(Qt::NoBrush);
    // Fractions of the canvas's width and of the sky's height. They are fixed, so the birds stay
    // put when the noise sequence changes.
    const QPointF birds[] = {{0.30, 0.34}, {0.34, 0.30}, {0.37, 0.37}, {0.78, 0.20}};
    const double skyHeight = horizon - canvas.top();
    for (const QPointF &b : birds) {
        const QPointF c(canvas.left() + b.x() * canvas.width(), canvas.top() + b.y() * skyHeight);
        QPainterPath wings;
        // The wings span 6 pixels and meet at c, a pixel below their tips; the control points lie
        // higher still and arch them.
        wings.moveTo(c + QPointF(-3.0, -1.0));
        wings.quadTo(c + QPointF(-1.2, -1.6), c);
        wings.quadTo(c + QPointF(1.2, -1.6), c + QPointF(3.0, -1.0));
        p.drawPath(wings);
    }
}

// A gilded frame: bevelled, lighter on the top and left, with a dark inner shadow.
void PaintFrame(QPainter &p, const QRectF &outer)
{
    // Has to match the canvas in WallPicture, which is inset by the same FrameWidth; otherwise a
    // gap shows or the frame covers the scene.
    const QRectF inner = outer.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
    // Both corner lists run clockwise from the top left, and sides follows as top, right, bottom,
    // left: side n lies between corners n and n + 1, and the last wraps round to corner 0.
    const QPointF o[] = {outer.topLeft(), outer.topRight(), outer.bottomRight(),
                         outer.bottomLeft()};
    const QPointF i[] = {inner.topLeft(), inner.topRight(), inner.bottomRight(),
                         inner.bottomLeft()};
    const QColor sides[] = {QColor(214, 170, 84), QColor(136, 94, 40), QColor(108, 72, 30),
                            QColor(186, 140, 64)};
    p.setPen(Qt::NoPen);
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        QPolygonF bevel;
        bevel << o[side] << o[next] << i[next] << i[side];
        // Across the moulding: dark at the edges, bright along a ridge a third of the way in.
        const QPointF from = (o[side] + o[next]) / 2.0;
        // Joining the middles of the outer and inner edges makes the gradient run straight across
        // the moulding: for the top of a 250 wide frame, from (125, 0) to (125, 13).
        const QPointF to = (i[side] + i[next]) / 2.0;
        QLinearGradient moulding(from, to);
        // Factors are percentages: darker(170) divides the brightness by 1.7, lighter(125)
        // multiplies it by 1.25.
        moulding.setColorAt(0.0, sides[side].darker(170));
        moulding.setColorAt(0.35, sides[side].lighter(125));
        moulding.setColorAt(0.55, sides[side]);
        moulding.setColorAt(0.8, sides[side].darker(120));
        moulding.setColorAt(1.0, sides[side].darker(200));
        p.setBrush(moulding);
        p.drawPolygon(bevel);
    }
    // Mitres and a thin gold lip around the canvas.
    p.setPen(QPen(QColor(80, 52, 20, 150), 0.8));
    for (int corner = 0; corner < 4; ++corner) {
        p.drawLine(o[corner], i[corner]);
    }
    // Without this, drawRect would fill the whole picture with the last side's gradient.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(240, 206, 120), 1.0));
    // One pixel out, so the lip lies on the frame; the dark line after it falls just inside, on
    // the canvas.
    p.drawRect(inner.adjusted(-1.0, -1.0, 1.0, 1.0));
    p.setPen(QPen(QColor(20, 12, 6, 150), 1.0));
    // Half a pixel in puts the one-pixel pen on pixel centres; on the edge itself it would smear
    // over two rows.
    p.drawRect(inner.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(QColor(40, 24, 10), 1.0));
    p.drawRect(outer.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace

// Both sides must exceed twice FrameWidth, or no canvas is left. Positions follow the size, but
// the sun's radius and the heights of summits and pines are fixed in pixels, so another size
// changes the composition.
QImage WallPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);

    const QRectF outer(0.0, 0.0, width, height);
    const QRectF canvas = outer.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
    // For 250 x 200 the horizon is at y = 110.4, the shore at 157.4 and the sun at about (154,
    // 93), some 17 pixels above the water.
    const double horizon = canvas.top() + canvas.height() * 0.56;
    const double shore = canvas.bottom() - canvas.height() * 0.17;
    const QPointF sun(canvas.left() + canvas.width() * 0.63, horizon - canvas.height() * 0.1);

    Noise noise(1002);
    p.save();
    // Lets the painters below overrun the canvas freely.
    p.setClipRect(canvas);
    PaintSky(p, canvas, horizon);
    PaintSun(p, sun, 8.5);
    PaintClouds(p, canvas, horizon, noise);
    PaintBirds(p, canvas, horizon);

    // Two pixels beyond the canvas on either side, so the upright ends of the ridges are hidden.
    // The three ridges below are built in the order written, as braces guarantee, which fixes the
    // numbers each one gets.
    const double l = canvas.left() - 2.0;
    const double r = canvas.right() + 2.0;
    // Summits either side of a low pass, where the sun goes down.
    const std::vector<std::vector<QPointF>> ridges = {
        Range(noise, l, r, horizon,
              {{0.0, 30.0},
               {0.2, 64.0},
               {0.36, 38.0},
               {0.46, 48.0},
               {0.63, 10.0},
               {0.84, 70.0},
               {1.0, 40.0}},
              10.0),
        Range(noise, l, r, horizon,
              {{0.0, 14.0},
               {0.1, 24.0},
               {0.3, 12.0},
               {0.52, 26.0},
               {0.66, 6.0},
               {0.74, 16.0},
               {1.0, 28.0}},
              4.0),
        Treeline(noise, l, r, horizon),
    };
    // Farthest first, so nearer ridges cover it. Snow starts about 48 pixels up, which whitens
    // mainly the summits of 64 and 70; the two calls after this one pass 0 for none.
    PaintMountains(p, ridges[0], horizon, QColor(112, 110, 164), QColor(186, 150, 170), 48.0,
                   noise);
    PaintMountains(p, ridges[1], horizon, QColor(62, 78, 116), QColor(108, 106, 130), 0.0, noise);
    PaintMountains(p, ridges[2], horizon, QColor(30, 56, 44), QColor(40, 64, 48), 0.0, noise);
    // Needs the mountains painted already, since it covers their feet below the horizon.
    PaintLake(p, canvas, horizon, shore, ridges, sun, noise);
    PaintShore(p, canvas, shore, noise);

    // Pines on both shores, the tallest reaching into the sky.
    const struct {
        // x is a fraction of the canvas's width, height is in pixels.
        double x, height;
    } pines[] = {{0.05, 96.0}, {0.12, 74.0}, {0.19, 58.0}, {0.025, 52.0},
                 {0.86, 66.0}, {0.93, 84.0}, {0.975, 50.0}};
    // The list's order is also the painting order: where pines overlap, the later one is in front.
    for (const auto &pine : pines) {
        const double x = canvas.left() + pine.x * canvas.width();
        // The trunks stand 4 to 8 pixels above the canvas's bottom, so the row does not look
        // ruled.
        PaintPine(p, x, canvas.bottom() - 6.0 + noise.Between(-2.0, 2.0), pine.height, noise);
    }
    // Lifts the clip to the canvas; under it the frame, which lies outside, would not appear.
    p.restore();

    // Last, so that it covers whatever spilled over the canvas's edges.
    PaintFrame(p, outer);
    return picture;
}
