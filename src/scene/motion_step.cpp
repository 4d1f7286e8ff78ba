#include "scene/motion_step.h"

#include "body/body_transforms.h"
#include "geometry/truncate.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr double ContactShare = 0.8; // bodies touch a little before their spheres do

// Half the room's extent at depth z, truncated to whole units. The factor grows without limit in
// front of the room and is NaN for a NaN depth, so the truncation must be the defined one.
int DepthBound(double z, int extent, int depthSum)
{
    const double factor = 1.0 - z / static_cast<double>(depthSum);
    return TruncToInt(factor * static_cast<double>(extent) * 0.5);
}

// Velocities are exchanged when the bodies, one step ahead, overlap.
void CollidePair(Figue &a, Figue &b)
{
    const Tochka pa = a.Center() + a.Velocity;
    const Tochka pb = b.Center() + b.Velocity;
    const Tochka gap = pa - pb;
    const double d = std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z);
    if (ContactShare * (a.Radius() + b.Radius()) > d)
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
void BounceOffWalls(Figue &a, const Room &room)
{
    const Tochka start = a.Center();
    const int kx = DepthBound(start.z, room.width, room.depthSum);
    const int ky = DepthBound(start.z, room.height, room.depthSum);
    // Summed in double: a saturated bound plus the half width must not overflow an int.
    const double right = static_cast<double>(room.width / 2) + kx;
    const double left = static_cast<double>(room.width / 2) - kx;
    const double floor = static_cast<double>(room.height / 2) + ky;
    const double ceiling = static_cast<double>(room.height / 2) - ky;
    const double back = room.longZ;

    Tochka &v = a.Velocity;
    if (a.Center().x + a.Radius() >= right && v.x > 0)
        v.x = -v.x;
    if (a.Center().y + a.Radius() >= floor && v.y > 0)
        v.y = -v.y;
    {
        const Tochka c = a.Center();
        const double r = a.Radius();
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
        }
    }
    if (a.Center().x - a.Radius() <= left && v.x < 0)
        v.x = -v.x;
    if (a.Center().y - a.Radius() <= ceiling && v.y < 0)
        v.y = -v.y;
    if (a.Center().z - a.Radius() <= 0.0 && v.z < 0)
        v.z = -v.z;
}

} // namespace

void MotionStep(SpisokObject &figures, int width, int height, int longZ, int vanishZ)
{
    // A room without positive depth has no depth factor; such a room stands still.
    const std::int64_t depthSum = std::int64_t{longZ} + vanishZ;
    if (depthSum <= 0 || depthSum > std::numeric_limits<int>::max())
        return;
    const Room room{width, height, longZ, static_cast<int>(depthSum)};

    const int count = figures.Count;
    for (int i = 0; i < count; ++i) {
        figures.Select(i);
        Figue &a = *figures.GetCurrent();
        for (int j = i + 1; j < count; ++j) {
            figures.Select(j);
            CollidePair(a, *figures.GetCurrent());
        }
        BounceOffWalls(a, room);
        MoveBody(a.GetTelo(), a.Velocity, a.Center(), room.depthSum);
        RotateBody(a.GetTelo(), a.Center(), a.Spin);
        a.Update();
    }
}
