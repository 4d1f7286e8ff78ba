#include "room_bound.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounding in the transforms moves a centre by far less than this over a million ticks.
constexpr double Slack = 1e-6;

} // namespace

bool RoomBound::Contains(Tochka c) const
{
    return c.x >= Low.x && c.x <= High.x && c.y >= Low.y && c.y <= High.y && c.z >= Low.z &&
           c.z <= High.z;
}

RoomBound BoundFor(int width, int height, int longZ, int vanishZ, double maxSpeed)
{
    const double depthSum = static_cast<double>(longZ) + vanishZ;
    const double factor = 1.0 + maxSpeed / depthSum; // the depth factor vmax in front of the room
    const double midX = width / 2;                   // integer halves, as the walls use them
    const double midY = height / 2;
    const double reachX = factor * (width * 0.5 + maxSpeed) + Slack;
    const double reachY = factor * (height * 0.5 + maxSpeed) + Slack;
    return {{midX - reachX, midY - reachY, -factor * maxSpeed - Slack},
            {midX + reachX, midY + reachY, longZ + maxSpeed + Slack}};
}

double LargestComponent(Tochka v)
{
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
