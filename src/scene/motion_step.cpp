#include "scene/motion_step.h"

#include "body/body_transforms.h"
#include "geometry/truncate.h"
#include "parallel/work_crew.h"
#include "scene/contact.h"
#include "scene/pair_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The per-figure work of a tick is split in parts only where it pays for waking the threads,
// and in a few parts per thread so that a thread held back by the machine delays little.
constexpr int FiguresPerPart = 16;
constexpr int PartsPerThread = 4;

// Half the room's extent at depth z, truncated to whole units. The factor grows without limit in
// front of the room and is NaN for a NaN depth, so the truncation must be the defined one.
int DepthBound(double z, int extent, int depthSum)
{
    const double factor = 1.0 - z / static_cast<double>(depthSum);
    return TruncToInt(factor * static_cast<double>(extent) * 0.5);
}

// Velocities are exchanged when the bodies, one step ahead, overlap. The centres and radii are
// those the figures have at the start of the tick: neither figure of a pair has moved yet.
void CollidePair(Figue &a, Tochka ca, double ra, Figue &b, Tochka cb, double rb)
{
    const Tochka pa = ca + a.Velocity;
    const Tochka pb = cb + b.Velocity;
    const Tochka gap = pa - pb;
    const double d = std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z);
    if (contact::Share * (ra + rb) > d)
        std::swap(a.Velocity, b.Velocity);
}

struct Room {
    int width;
    int height;
    int longZ;
    int depthSum;
};

// The six faces in their fixed order. Each test reads the body afresh, so the faces after the
// back wall see the pushed body; the side bounds stay those of the depth before the push.
// Centre and radius are the body's as the tick found it; gives the centre after the bounce.
Tochka BounceOffWalls(Figue &a, const Room &room, Tochka start, double radius)
{
    const int kx = DepthBound(start.z, room.width, room.depthSum);
    const int ky = DepthBound(start.z, room.height, room.depthSum);
    // Summed in double: a saturated bound plus the half width must not overflow an int.
    const double right = static_cast<double>(room.width / 2) + kx;
    const double left = static_cast<double>(room.width / 2) - kx;
    const double floor = static_cast<double>(room.height / 2) + ky;
    const double ceiling = static_cast<double>(room.height / 2) - ky;
    const double back = room.longZ;

    // The body changes only when it is pushed off the back wall; then its centre and radius are
    // read again.
    Tochka c = start;
    double r = radius;
    Tochka &v = a.Velocity;
    if (c.x + r >= right && v.x > 0)
        v.x = -v.x;
    if (c.y + r >= floor && v.y > 0)
        v.y = -v.y;
    if (c.z + r >= back) {
        if (v.z > 0)
            v.z = -v.z;
        // Behind the back wall (only after the room was made shallower) the depth factor
        // dwindles to zero and turns negative, so a push scaled by it would stall the body
        // or throw it farther back. Such a body is pushed the whole overshoot at full size
        // (a reference point at depth 0 has factor 1); the move below shrinks it for its
        // new depth. Bodies whose centre is in the room are pushed as always.
        const Tochka reference = c.z > back ? Tochka{c.x, c.y, 0.0} : c;
        MoveBody(a.GetTelo(), {0.0, 0.0, -(c.z + r - back)}, reference, room.depthSum);
        c = a.Center();
        r = a.Radius();
    }
    if (c.x - r <= left && v.x < 0)
        v.x = -v.x;
    if (c.y - r <= ceiling && v.y < 0)
        v.y = -v.y;
    if (c.z - r <= 0.0 && v.z < 0)
        v.z = -v.z;
    return c;
}

} // namespace

void MotionStep(SpisokObject &figures, int width, int height, int longZ, int vanishZ)
{
    // A room without positive depth has no depth factor; such a room stands still.
    const std::int64_t depthSum = std::int64_t{longZ} + vanishZ;
    if (depthSum <= 0 || depthSum > std::numeric_limits<int>::max())
        return;
    const Room room{width, height, longZ, static_cast<int>(depthSum)};

    PairFinder &pairs = TickPairs();
    pairs.Find(figures);
    const int count = figures.Count;
    const auto collide = [&pairs](Figue &a, std::size_t ia, std::size_t ib) {
        CollidePair(a, pairs.Centres[ia], pairs.Radii[ia], *pairs.Figures[ib], pairs.Centres[ib],
                    pairs.Radii[ib]);
    };
    // The pair tests first, all of them in order: a figure's own wall tests and movement change
    // only its own velocity and body, which no later pair reads, so they may wait. Each figure
    // is reached by Select and GetCurrent, so the list ends on the last position.
    for (int i = 0; i < count; ++i) {
        figures.Select(i);
        Figue &a = *figures.GetCurrent();
        const std::size_t ia = static_cast<std::size_t>(i);
        if (pairs.EveryPair()) {
            for (std::size_t ib = ia + 1; ib < static_cast<std::size_t>(count); ++ib)
                collide(a, ia, ib);
        } else {
            a.Velocity = pairs.Exchange(i);
        }
    }
    // Then every figure on its own, in parts over the tick's threads.
    const auto move = [&pairs, &room, count](int part, int parts) {
        const std::size_t from = static_cast<std::size_t>(std::int64_t{count} * part / parts);
        const std::size_t to = static_cast<std::size_t>(std::int64_t{count} * (part + 1) / parts);
        for (std::size_t ia = from; ia < to; ++ia) {
            Figue &a = *pairs.Figures[ia];
            const Tochka centre = BounceOffWalls(a, room, pairs.Centres[ia], pairs.Radii[ia]);
            MoveBody(a.GetTelo(), a.Velocity, centre, room.depthSum);
            RotateBody(a.GetTelo(), a.Center(), a.Spin);
            a.Update();
        }
    };
    WorkCrew &crew = TickCrew();
    const int parts = std::min(crew.Threads() * PartsPerThread, count / FiguresPerPart);
    if (parts <= 1) {
        move(0, 1);
        return;
    }
    crew.Run(parts, [&move, parts](int part) { move(part, parts); });
}
