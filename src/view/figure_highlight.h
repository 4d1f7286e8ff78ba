#pragma once

#include <QPolygonF>
#include <QString>

class Figue;
class QPainter;
class Telo;

// The figure under the cursor, or the one Tab has reached, shown on the screen only: its outline
// over the frame and a tooltip of its numbers.

// The outline of the body as drawn: the convex hull of its displayed vertices at (x / scale,
// y / scale) in the room's pixels; empty for a body with no area on the screen.
QPolygonF FigureOutline(const Telo &body, double scale);

// The outline in the window's coordinates, a light line over a dark one so that it shows on
// every wall and body.
void DrawFigureOutline(QPainter &painter, const QPolygonF &outline);

// The tooltip: name, velocity, spin, size in tenths and the depth factor at the figure's
// centre, f(z) = 1 - z / depthSum with depthSum = LongZ + VanishZ.
QString FigureTip(const Figue &f, int depthSum);
