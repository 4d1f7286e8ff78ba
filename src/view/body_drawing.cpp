#include "view/body_drawing.h"

#include "geometry/truncate.h"

#include <QPoint>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace {

int Saturated(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

constexpr std::size_t ReservedPoints = 256;

// For the callers that give no room of their own.
BodyPoints &ThreadPoints()
{
    thread_local BodyPoints points;
    return points;
}

// A view point's pixel, truncated toward zero; z plays no part.
QPoint PixelOf(const Tochka &v, double scale)
{
    return {TruncToInt(v.x / scale), TruncToInt(v.y / scale)};
}

// The shading itself, inline in the per-face loop. Wide ints: channels are not limited to
// 0..255, and the cap must not overflow.
inline Rgb Shaded(int red, int green, int blue, const Tochka &normal, const Tochka &light)
{
    double k = Dot(normal, light);
    if (!(k >= 0.0)) // turned away from the light, or the NaN normal of a degenerate face
        k = 0.0;
    std::int64_t r = TruncToInt(red * k);
    std::int64_t g = TruncToInt(green * k);
    std::int64_t b = TruncToInt(blue * k);
    const std::int64_t m = std::max({r, g, b});
    if (m > 200) {
        r -= m - 200;
        g -= m - 200;
        b -= m - 200;
    }
    return {Saturated(r + 55), Saturated(g + 55), Saturated(b + 55)};
}

// The current face, each chain position's pixel given by pixelAt(slot); what DrawFace draws.
// The slots are read from the set's flat chains, as Grani::VertexOf gives them, and the face's
// cursor is left where that walk leaves it: on the last position (a face that is current
// beyond the face count gives slot 0 for every position and keeps its cursor).
template <class PixelAt>
void DrawCurrentFaceWith(PolygonTarget &dc, Telo &body, std::vector<QPoint> &points,
                         PixelAt pixelAt)
{
    Grani &faces = *body.Faces;
    if (faces.Current < 0 || faces.Current >= static_cast<int>(faces.Faces.size()))
        return;
    Gran &face = faces.Faces[static_cast<std::size_t>(faces.Current)];
    const int n = face.VertexCount;
    if (face.Visible == 0 || n <= 0)
        return;

    const Rgb c = Shaded(body.Red, body.Green, body.Blue, face.Normal, faces.Light);
    if (points.size() < static_cast<std::size_t>(n))
        points.resize(static_cast<std::size_t>(n));
    QPoint *const out = points.data();
    const std::span<const int> chain = faces.ChainSlots(faces.Current);
    if (faces.Current < faces.FaceCount && chain.size() == static_cast<std::size_t>(n)) {
        for (int k = 0; k < n; ++k)
            out[k] = pixelAt(chain[static_cast<std::size_t>(k)]);
        face.Cursor = n - 1;
    } else if (faces.Current < faces.FaceCount) {
        for (int k = 0; k < n; ++k) // a count set by hand apart from the chain
            out[k] = pixelAt(faces.VertexOf(k));
    } else {
        for (int k = 0; k < n; ++k)
            out[k] = pixelAt(0);
    }
    const ColourRef colour = PackColour(c.Red, c.Green, c.Blue);
    dc.Polygon(out, n, colour, 1, colour);
}

} // namespace

Rgb ShadeColour(int red, int green, int blue, Tochka normal, Tochka light)
{
    return Shaded(red, green, blue, normal, light);
}

BodyPoints::BodyPoints()
{
    Face.reserve(ReservedPoints);
    Slots.reserve(ReservedPoints);
}

void DrawBody(PolygonTarget &dc, Telo &body, double scale)
{
    DrawBody(dc, body, scale, ThreadPoints());
}

// Each slot's pixel is found once for the whole body, rather than once per face that uses it.
void DrawBody(PolygonTarget &dc, Telo &body, double scale, BodyPoints &room)
{
    if (!body.Faces)
        return;
    Grani &faces = *body.Faces;
    if (scale == 0.0 || !body.View || body.View->Capacity() == 0) {
        // Nothing is drawn, but the faces are walked all the same.
        for (int pos = 0; faces.SelectByOrder(pos) != -1; ++pos) {
        }
        return;
    }
    const Spisok &view = *body.View;
    std::vector<QPoint> &slotPixels = room.Slots;
    slotPixels.resize(static_cast<std::size_t>(view.Capacity()));
    for (int i = 0; i < view.Capacity(); ++i)
        slotPixels[static_cast<std::size_t>(i)] = PixelOf(view.Get(i), scale);
    if (faces.SlotsWithin(view.Capacity())) {
        const QPoint *const pixels = slotPixels.data();
        const auto pixelAt = [pixels](int slot) { return pixels[slot]; };
        for (int pos = 0; faces.SelectByOrder(pos) != -1; ++pos)
            DrawCurrentFaceWith(dc, body, room.Face, pixelAt);
        return;
    }
    const int last = static_cast<int>(slotPixels.size()) - 1;
    const auto pixelAt = [&](int slot) { // the slot clamped as Spisok::Get clamps it
        return slotPixels[static_cast<std::size_t>(std::clamp(slot, 0, last))];
    };
    for (int pos = 0; faces.SelectByOrder(pos) != -1; ++pos)
        DrawCurrentFaceWith(dc, body, room.Face, pixelAt);
}

void DrawFace(DeviceContext &dc, Telo &body, double scale)
{
    if (scale == 0.0 || !body.Faces || !body.View || body.View->Capacity() == 0)
        return;
    const Spisok &view = *body.View;
    DrawCurrentFaceWith(dc, body, ThreadPoints().Face,
                        [&](int slot) { return PixelOf(view.Get(slot), scale); });
}
