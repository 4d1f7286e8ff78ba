#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

// Logical pixels (what widgets are sized and placed in) to device pixels (what a screen shows),
// at a window's device pixel ratio. A ratio that is not a positive finite number counts as 1.
qreal UsableRatio(qreal ratio);

// Each side times the ratio, rounded as Qt sizes a window's backing store and a widget's grab
// (QSize * qreal rounds with qRound), and kept within the largest widget Qt makes
// (QWIDGETSIZE_MAX), so that sizes stay as far from int's end at any ratio as they are at 1.
QSize DeviceSize(QSize logical, qreal ratio);

// A point times the ratio, rounded as QPointF::toPoint rounds and kept within int; at ratio 1 it
// is toPoint wherever that is defined.
QPoint DevicePoint(QPointF logical, qreal ratio);
