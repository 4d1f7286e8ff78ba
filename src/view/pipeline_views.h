#pragma once

#include "body/figue.h"

#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <optional>

class QPainter;
class TMoveToLineToWindow;

// The views of the drawing, each drawn over a frame the room has composed. Every function
// works in the picture's pixels (the room's ClientWidth x ClientHeight), whatever the painter
// maps them to; unit is the width of a line in those pixels.

// [SECTION] What the views show
// The depth factor f(z) = 1 - z / (LongZ + VanishZ): the scale a body at depth z is drawn at.
double DepthFactor(const TMoveToLineToWindow &room, double z);
// Where the four side faces would meet, at f = 0: the room's centre.
QPointF VanishingPoint(const TMoveToLineToWindow &room);
// The pixels a click picks the figure at, by the picking rule; empty when there are none.
QRect PickPixels(const Figue &f, double scale);
// The nearest figure whose pick square holds the pixel, in the order the last frame sorted.
Figue *FigureAtPixel(TMoveToLineToWindow &room, QPoint pixel);
// A face's normal as the view draws it: from the face's centre along the normal the shading
// uses, NormalLength room units long at the front, shrunk by the figure's depth factor.
inline constexpr double NormalLength = 30.0;
QLineF NormalLine(const TMoveToLineToWindow &room, Figue &f, int face);

// [SECTION] One function a view
// «Каркас»: the empty room, then each drawn face of every reflection and body as its outline
// in its shaded colour, far to near, as the frame fills them.
void DrawWireframe(QPainter &painter, TMoveToLineToWindow &room);
// «Невидимые грани»: dashed outlines of the faces the visibility rule hides.
void DrawHiddenFaces(QPainter &painter, TMoveToLineToWindow &room, int unit);
// «Нормали»: each drawn face's normal.
void DrawNormals(QPainter &painter, TMoveToLineToWindow &room, int unit);
// «Порядок рисования»: each figure's place in the frame's far-to-near order, from 1; with faces,
// each drawn face's place in its figure's painting order too.
void DrawOrder(QPainter &painter, TMoveToLineToWindow &room, bool faces, int unit);
// «Перспектива»: the vanishing point, the lines from the room's front corners to it, and for
// the figure at the cursor its depth and depth factor.
void DrawPerspective(QPainter &painter, TMoveToLineToWindow &room, std::optional<QPoint> cursor,
                     int unit);
// «Зоны выбора»: around each figure, the line of pixels just outside its pick square.
void DrawPickSquares(QPainter &painter, TMoveToLineToWindow &room, int unit);

// A figure's place as the order view labels it, centred on at and kept inside the picture.
void DrawOrderLabel(QPainter &painter, QPoint at, int place, QSize picture, int unit);
