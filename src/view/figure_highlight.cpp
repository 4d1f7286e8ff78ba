/*
 * Projects a body's view points to pixels, wraps them in a convex outline, strokes that outline
 * with a painter, and words a figure's tip text. Outline and drawing share no state: the polygon
 * passes between them, and an empty one means there is nothing to draw.
 */
#include "view/figure_highlight.h"

#include "body/figue.h"

#include <QLocale>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Positive when o, a, b turn from +x toward +y, zero when they lie on one line: (0,0), (1,0),
// (0,1) gives 1.
double Cross(QPointF o, QPointF a, QPointF b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Andrew's monotone chain, counter-clockwise; collinear points are left out.
QPolygonF ConvexHull(std::vector<QPointF> points)
{
    std::sort(points.begin(), points.end(), [](QPointF a, QPointF b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return {};
    // The lower chain writes at most n points and the upper n - 1, so 2n slots suffice.
    std::vector<QPointF> hull(2 * points.size());
    std::size_t k = 0;
    for (const QPointF p : points) { // lower chain
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // Keeps the upper chain from popping the point where the lower one ended.
    const std::size_t lower = k + 1;
    for (auto p = points.rbegin() + 1; p != points.rend(); ++p) { // upper chain
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], *p) <= 0)
            --k;
        hull[k++] = *p;
    }
    hull.resize(k - 1); // the last point is the first again
    // Points all on one line leave just their two ends, which enclose nothing.
    if (hull.size() < 3)
        return {};
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

QString Number(double value, int decimals)
{
    return QLocale(QLocale::Russian).toString(value, 'f', decimals);
}

// Semicolons part the values because the Russian locale writes a decimal comma: 1.5 reads 1,5.
QString Triple(const Tochka &t, int decimals)
{
    return QStringLiteral("%1; %2; %3")
        .arg(Number(t.x, decimals), Number(t.y, decimals), Number(t.z, decimals));
}

} // namespace

QPolygonF FigureOutline(const Telo &body, double scale)
{
    // Written as a negated comparison so that a NaN scale is refused too.
    if (!body.View || !(scale > 0.0) || !std::isfinite(scale))
        return {};
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(std::max(body.View->Capacity(), 0)));
    for (int i = 0; i < body.View->Capacity(); ++i) {
        const Tochka v = body.View->Get(i);
        const QPointF p(v.x / scale, v.y / scale);
        // A NaN coordinate would break the ordering the hull's sort relies on.
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            points.push_back(p);
    }
    return ConvexHull(std::move(points));
}

void DrawFigureOutline(QPainter &painter, const QPolygonF &outline)
{
    if (outline.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // The wider dark stroke goes first, leaving a rim of about one unit on each side of the yellow
    // one.
    painter.setPen(QPen(QColor(0, 0, 0, 200), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(outline);
    painter.setPen(QPen(QColor(255, 230, 60), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(outline);
    painter.restore();
}

QString FigureTip(const Figue &f, int depthSum)
{
    const Tochka c = f.Center();
    // With z = 250 and a depth sum of 1000 the factor is 0.75; a zero sum gives 1 instead of
    // dividing.
    const double factor = depthSum != 0 ? 1.0 - c.z / depthSum : 1.0;
    return QStringLiteral("%1\n"
                          "Скорость по X, Y, Z: %2 за такт\n"
                          "Вращение по X, Y, Z: %3° за такт\n"
                          "Размер: %4 десятых\n"
                          "Глубина z = %5, f(z) = 1 − z / %6 = %7")
        .arg(QString::fromStdString(f.Name), Triple(f.Velocity, 1), Triple(f.Spin, 0))
        .arg(f.SizeTenths)
        .arg(Number(c.z, 0))
        .arg(depthSum)
        .arg(Number(factor, 3));
}
