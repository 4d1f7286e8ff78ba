/*
 * Draws floor reflections by changing a figure's own view points and colour for one DrawBody call,
 * then putting both back. DrawFloorReflections walks the figures in their current order, so the
 * caller sorts them first; DrawFloorReflection handles one figure and can also be called directly,
 * with a target and point room for each thread. Because the body itself is altered meanwhile, no
 * two threads may work on the same figure.
 */
#include "view/floor_reflections.h"

#include "geometry/matrica.h"
#include "geometry/truncate.h"
#include "view/room_view.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int MixChannel(int channel, int tint, double weight)
{
    // Each part is truncated before adding, so 5 toward 5 at weight 0.5 gives 2 + 2 = 4. The sum
    // is 64-bit because two ints can overflow one.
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
        // With yf 500 and squeeze 2, y 300 mirrors to 700 and ends at 600.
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

void TMoveToLineToWindow::DrawFloorReflections(float squeeze, int tintRed, int tintGreen,
                                               int tintBlue, float weight)
{
    if (!BackDC || !(squeeze > 0.0f)) // no surface, or a squeeze that would divide by zero
        return;
    for (int pos = 0; pos < Figures.Count; ++pos) {
        Figures.SelectByOrder(pos);
        DrawFloorReflection(*Figures.GetCurrent(), *BackDC, squeeze, tintRed, tintGreen, tintBlue,
                            weight, partPoints.front());
    }
}

void TMoveToLineToWindow::DrawFloorReflection(Figue &f, PolygonTarget &target, float squeeze,
                                              int tintRed, int tintGreen, int tintBlue,
                                              float weight, BodyPoints &room) const
{
    Telo &body = f.GetTelo();
    if (!body.View || !(squeeze > 0.0f))
        return;
    const double depthSum = LongZ + VanishZ;
    const Tochka c = f.Center();
    // The floor line under the figure's centre: Height at depth 0, rising to half of it at
    // depthSum.
    const double yf = Height / 2 + (1.0 - c.z / depthSum) * Height * 0.5;
    body.SaveView();
    MirrorInFloor(*body.View, yf, squeeze);

    // Measured again after mirroring, so the window test applies to the reflection, not the
    // figure.
    const Tochka mc = f.Center();
    const double mr = f.Radius();
    if (mc.y - mr < Height && mc.y + mr > 0 && mc.x - mr < Width && mc.x + mr > 0) {
        // DrawBody takes the colour from the body, so the mix is lent to it and undone afterwards.
        const Rgb kept{body.Red, body.Green, body.Blue};
        const Rgb mixed =
            MixColour(kept.Red, kept.Green, kept.Blue, tintRed, tintGreen, tintBlue, weight);
        body.Red = mixed.Red;
        body.Green = mixed.Green;
        body.Blue = mixed.Blue;
        DrawBody(target, body, Scale, room);
        body.Red = kept.Red;
        body.Green = kept.Green;
        body.Blue = kept.Blue;
    }
    body.RestoreView();
}
