/*
 * Draws a reflection by altering the body itself for a moment. Its view points are saved, mirrored
 * and squeezed, its colour is mixed with the tint, the ordinary body drawing runs, then colour and
 * points are put back. The whole-room function passes the figures one by one to the single-figure
 * one, sharing one point buffer.
 */
#include "view/floor_reflections.h"

#include "body/figue.h"
#include "body/spisok_object.h"
#include "geometry/matrica.h"
#include "geometry/truncate.h"
#include "view/room_view.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int MixChannel(int channel, int tint, double weight)
{
    // Truncating the parts apart can lose a unit: 200 toward 100 at 0.3f is 139 + 30 = 169. The
    // sum is 64-bit so that two large ints cannot overflow before the clamp.
    const std::int64_t mixed =
        static_cast<std::int64_t>(TruncToInt(channel * (1.0 - weight))) + TruncToInt(tint * weight);
    return static_cast<int>(std::clamp<std::int64_t>(mixed, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The body's view points mirrored in the floor line y = yf and squeezed toward it.
void MirrorInFloor(Spisok &view, double yf, double squeeze)
{
    const Matrica mirror =
        Multiply(Multiply(Matrica::Translation({0.0, -yf, 0.0}), Matrica::MirrorY()),
                 Matrica::Translation({0.0, yf, 0.0}));
    for (int i = 0; i < view.Capacity(); ++i) {
        Tochka &p = view.Get(i);
        p = Apply(mirror, p);
        // With yf = 400 and a squeeze of 2, a point at 300 mirrors to 500 and lands at 450.
        p.y = yf + (p.y - yf) / squeeze;
    }
}

} // namespace

Rgb MixColour(int red, int green, int blue, int tintRed, int tintGreen, int tintBlue, float weight)
{
    const double w = weight;
    return {MixChannel(red, tintRed, w), MixChannel(green, tintGreen, w),
            MixChannel(blue, tintBlue, w)};
}

void DrawFigureReflections(TMoveToLineToWindow &room, PolygonTarget &target, float squeeze,
                           int tintRed, int tintGreen, int tintBlue, float weight,
                           BodyPoints &points)
{
    // Written as a negation so that NaN is turned away too.
    if (!(squeeze > 0.0f)) // a squeeze that would divide by zero
        return;
    SpisokObject &figures = room.Figures;
    for (int pos = 0; pos < figures.Count; ++pos) {
        figures.SelectByOrder(pos);
        DrawFigureReflection(room, *figures.GetCurrent(), target, squeeze, tintRed, tintGreen,
                             tintBlue, weight, points);
    }
}

void DrawFigureReflection(const TMoveToLineToWindow &room, Figue &f, PolygonTarget &target,
                          float squeeze, int tintRed, int tintGreen, int tintBlue, float weight,
                          BodyPoints &points)
{
    Telo &body = f.GetTelo();
    if (!body.View || !(squeeze > 0.0f))
        return;
    const int width = room.Width;
    const int height = room.Height;
    const double depthSum = room.LongZ + room.VanishZ;
    const Tochka c = f.Center();
    // The floor line runs from the bottom edge at z = 0 to mid-height at z = depthSum: for height
    // 600, halfway deep gives 450.
    const double yf = height / 2 + (1.0 - c.z / depthSum) * height * 0.5;
    body.SaveView();
    MirrorInFloor(*body.View, yf, squeeze);

    // Asked again after the mirroring, so the test is on the image, not the figure.
    const Tochka mc = f.Center();
    const double mr = f.Radius();
    if (mc.y - mr < height && mc.y + mr > 0 && mc.x - mr < width && mc.x + mr > 0) {
        const Rgb kept{body.Red, body.Green, body.Blue};
        const Rgb mixed =
            MixColour(kept.Red, kept.Green, kept.Blue, tintRed, tintGreen, tintBlue, weight);
        body.Red = mixed.Red;
        body.Green = mixed.Green;
        body.Blue = mixed.Blue;
        DrawBody(target, body, room.Scale, points);
        body.Red = kept.Red;
        body.Green = kept.Green;
        body.Blue = kept.Blue;
    }
    // Outside the test, because the points were mirrored even when nothing was drawn.
    body.RestoreView();
}
