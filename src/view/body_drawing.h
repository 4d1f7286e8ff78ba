#pragma once

#include "body/telo.h"
#include "geometry/tochka.h"
#include "platform/device_context.h"

#include <QPoint>
#include <vector>

// A colour as three int channels; drawing keeps only each channel's low eight bits.
struct Rgb {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    friend constexpr bool operator==(const Rgb &, const Rgb &) = default;
};

// Flat shading: the colour scaled by k = normal . light (0 for a face turned away), its largest
// channel capped at 200, then 55 added to every channel.
Rgb ShadeColour(int red, int green, int blue, Tochka normal, Tochka light);

// Pixel points of the face being drawn, and of every slot of the body being drawn. They start
// with room for more than any body of the catalogue, grow to the largest face and body met and
// are then reused, so drawing a frame allocates nothing. One drawer at a time.
struct BodyPoints {
    BodyPoints();

    std::vector<QPoint> Face;
    std::vector<QPoint> Slots;
};

// Draws every face of the body in its painting order, at scale room units per pixel, with the
// points' room given, or else the calling thread's own.
void DrawBody(PolygonTarget &dc, Telo &body, double scale, BodyPoints &room);
void DrawBody(PolygonTarget &dc, Telo &body, double scale);

// Draws the face that is current in the body's face set: one polygon in its shaded colour.
// Nothing at scale 0 or for a face that is not visible.
void DrawFace(DeviceContext &dc, Telo &body, double scale);
