// [SECTION] Pieces: pixels of faces, texts
// [SECTION] What the views show
// [SECTION] One function a view
#include "view/pipeline_views.h"

#include "geometry/truncate.h"
#include "platform/device_context.h"
#include "raster/colour.h"
#include "view/body_drawing.h"
#include "view/pick_square.h"
#include "view/room_view.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr QRgb HiddenColour = qRgb(255, 170, 60);
constexpr QRgb NormalColour = qRgb(255, 255, 80);
constexpr QRgb AwayNormalColour = qRgb(150, 150, 60);
constexpr QRgb PerspectiveColour = qRgb(255, 64, 64);
constexpr QRgb PickColour = qRgb(80, 255, 80);
constexpr QRgb TextColour = qRgb(255, 255, 255);
constexpr QRgb FaceLabelColour = qRgb(255, 255, 170);
const QColor LabelBox(0, 0, 0, 170);
constexpr int LabelPixelSize = 12;
constexpr int FaceLabelPixelSize = 10;
// Pixels beyond the picture by more than this are never drawn; keeps every pixel an int.
constexpr double FarPixel = 1 << 24;

// [SECTION] Pieces: pixels of faces, texts

QPoint PixelOf(const Tochka &v, double scale)
{
    return {TruncToInt(v.x / scale), TruncToInt(v.y / scale)};
}

bool Drawable(const Telo &body, double scale)
{
    return scale > 0.0 && body.Faces && body.View && body.View->Capacity() > 0;
}

// The face's corners in chain order, as the body drawing puts them.
void FacePixels(const Telo &body, int face, double scale, std::vector<QPoint> &out)
{
    out.clear();
    for (const int slot : body.Faces->ChainSlots(face))
        out.push_back(PixelOf(body.View->Get(slot), scale));
}

// The mean of the face's corners, in room units.
Tochka FaceCentre(const Telo &body, int face)
{
    Tochka sum;
    int n = 0;
    for (const int slot : body.Faces->ChainSlots(face)) {
        sum = sum + body.View->Get(slot);
        ++n;
    }
    return n == 0 ? sum : sum * (1.0 / n);
}

QFont ViewFont(int pixelSize, bool bold)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The rectangle of that size centred on at, moved inside the picture where it would leave it.
QRect PlacedInside(QSize size, QPoint at, QSize picture)
{
    const int x =
        std::clamp(at.x() - size.width() / 2, 0, std::max(picture.width() - size.width(), 0));
    const int y =
        std::clamp(at.y() - size.height() / 2, 0, std::max(picture.height() - size.height(), 0));
    return {QPoint(x, y), size};
}

QPoint ClampedPixel(QPointF p)
{
    return {TruncToInt(std::clamp(p.x(), -FarPixel, FarPixel)),
            TruncToInt(std::clamp(p.y(), -FarPixel, FarPixel))};
}

// Light text on a dark box, its centre at at, kept inside the picture.
void DrawTextBox(QPainter &painter, const QString &text, QPoint at, QSize picture, int unit)
{
    const QFont font = ViewFont(LabelPixelSize * unit, true);
    const QFontMetrics metrics(font);
    const int pad = 2 * unit;
    const QSize size(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + pad);
    const QRect box = PlacedInside(size, at, picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(LabelBox);
    painter.drawRect(box);
    painter.setFont(font);
    painter.setPen(QColor(TextColour));
    painter.drawText(box, Qt::AlignCenter, text);
}

QSize PictureOf(const TMoveToLineToWindow &room)
{
    return {room.ClientWidth, room.ClientHeight};
}

// Outlines in place of the filled polygons the body drawing asks for, in their pen's colour.
class OutlineTarget final : public PolygonTarget {
public:
    explicit OutlineTarget(QPainter &onto) : painter(onto) {}

    void Polygon(const QPoint *points, int count, ColourRef pen, int penWidth, ColourRef) override
    {
        if (count < 1)
            return;
        painter.setPen(QPen(QColor::fromRgb(ToQRgb(pen)), std::max(penWidth, 1)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(points, count);
    }

private:
    QPainter &painter;
};

// The first whole pixel whose room coordinate pixel * scale lies above bound, and the last
// whose lies below it: the same comparisons as the pick itself, so no rounding can differ.
int FirstAbove(double bound, double scale)
{
    int px = TruncToInt(std::clamp(std::floor(bound / scale), -FarPixel, FarPixel));
    while (px > -FarPixel && (px - 1) * scale > bound)
        --px;
    while (px < FarPixel && px * scale <= bound)
        ++px;
    return px;
}

int LastBelow(double bound, double scale)
{
    int px = TruncToInt(std::clamp(std::ceil(bound / scale), -FarPixel, FarPixel));
    while (px < FarPixel && (px + 1) * scale < bound)
        ++px;
    while (px > -FarPixel && px * scale >= bound)
        --px;
    return px;
}

} // namespace

// [SECTION] What the views show

double DepthFactor(const TMoveToLineToWindow &room, double z)
{
    return 1.0 - z / (room.LongZ + room.VanishZ);
}

// The cross-section at depth z is centred on (Width / 2, Height / 2) for every z.
QPointF VanishingPoint(const TMoveToLineToWindow &room)
{
    if (!(room.Scale > 0.0))
        return {};
    return {room.Width / 2.0 / room.Scale, room.Height / 2.0 / room.Scale};
}

QRect PickPixels(const Figue &f, double scale)
{
    const PickSquare square = PickSquareOf(f);
    if (!(scale > 0.0) || !std::isfinite(square.Left) || !std::isfinite(square.Top) ||
        !std::isfinite(square.Right) || !std::isfinite(square.Bottom))
        return {};
    const QPoint topLeft(FirstAbove(square.Left, scale), FirstAbove(square.Top, scale));
    const QPoint bottomRight(LastBelow(square.Right, scale), LastBelow(square.Bottom, scale));
    if (bottomRight.x() < topLeft.x() || bottomRight.y() < topLeft.y())
        return {};
    return {topLeft, bottomRight};
}

Figue *FigureAtPixel(TMoveToLineToWindow &room, QPoint pixel)
{
    const double mx = pixel.x() * room.Scale;
    const double my = pixel.y() * room.Scale;
    for (int pos = room.Figures.Count - 1; pos >= 0; --pos) { // nearest first, as a click
        Figue *f = room.Figures.ByOrder(pos);
        if (PickSquareOf(*f).Contains(mx, my))
            return f;
    }
    return nullptr;
}

QLineF NormalLine(const TMoveToLineToWindow &room, Figue &f, int face)
{
    const Telo &body = f.GetTelo();
    if (!Drawable(body, room.Scale) || face < 0 || face >= body.Faces->FaceCount)
        return {};
    const Tochka from = FaceCentre(body, face);
    const double length = NormalLength * DepthFactor(room, f.Center().z);
    const Tochka to = from + body.Faces->Faces[static_cast<std::size_t>(face)].Normal * length;
    return {from.x / room.Scale, from.y / room.Scale, to.x / room.Scale, to.y / room.Scale};
}

// [SECTION] One function a view

void DrawWireframe(QPainter &painter, TMoveToLineToWindow &room)
{
    painter.drawImage(0, 0, room.RoomBitmap);
    if (RateReadout *readout = room.Readout()) { // the frame's corner, kept over the room
        const QImage &label = readout->Label(room.Figures.Count, PictureOf(room));
        const int margin = RateReadout::Margin(PictureOf(room));
        if (!label.isNull())
            painter.drawImage(margin, margin, label);
    }
    OutlineTarget outlines(painter);
    BodyPoints points;
    const float weight = static_cast<float>(room.Transparency);
    for (int pos = 0; pos < room.Figures.Count; ++pos)
        room.DrawFloorReflection(*room.Figures.ByOrder(pos), outlines,
                                 TMoveToLineToWindow::ReflectionSqueeze, 0, 0, 0, weight, points);
    for (int pos = 0; pos < room.Figures.Count; ++pos)
        DrawBody(outlines, room.Figures.ByOrder(pos)->GetTelo(), room.Scale, points);
}

// The rule hides a face whose normal's z is not above 0; only some figures apply it, the rest
// draw such faces far to near and cover them with the nearer ones.
void DrawHiddenFaces(QPainter &painter, TMoveToLineToWindow &room, int unit)
{
    painter.setPen(QPen(QColor(HiddenColour), unit, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    std::vector<QPoint> corners;
    for (int pos = 0; pos < room.Figures.Count; ++pos) {
        const Telo &body = room.Figures.ByOrder(pos)->GetTelo();
        if (!Drawable(body, room.Scale))
            continue;
        for (int face = 0; face < body.Faces->FaceCount; ++face) {
            if (body.Faces->Faces[static_cast<std::size_t>(face)].Normal.z > 0.0)
                continue;
            FacePixels(body, face, room.Scale, corners);
            if (corners.size() >= 2)
                painter.drawPolygon(corners.data(), static_cast<int>(corners.size()));
        }
    }
}

// The faces turned away first and dimmer, so the ones the light falls on stand out.
void DrawNormals(QPainter &painter, TMoveToLineToWindow &room, int unit)
{
    for (const bool towardViewer : {false, true}) {
        const QColor colour = towardViewer ? QColor(NormalColour) : QColor(AwayNormalColour);
        painter.setPen(QPen(colour, unit));
        painter.setBrush(colour);
        for (int pos = 0; pos < room.Figures.Count; ++pos) {
            Figue &f = *room.Figures.ByOrder(pos);
            const Telo &body = f.GetTelo();
            if (!Drawable(body, room.Scale))
                continue;
            for (int face = 0; face < body.Faces->FaceCount; ++face) {
                const Gran &g = body.Faces->Faces[static_cast<std::size_t>(face)];
                if (g.Visible == 0 || (g.Normal.z > 0.0) != towardViewer)
                    continue;
                const QLineF line = NormalLine(room, f, face);
                const QPoint from = ClampedPixel(line.p1());
                painter.drawLine(from, ClampedPixel(line.p2()));
                painter.drawRect(QRect(from - QPoint(unit, unit), QSize(2 * unit, 2 * unit)));
            }
        }
    }
}

void DrawOrderLabel(QPainter &painter, QPoint at, int place, QSize picture, int unit)
{
    DrawTextBox(painter, QString::number(place), at, picture, unit);
}

void DrawOrder(QPainter &painter, TMoveToLineToWindow &room, bool faces, int unit)
{
    if (!(room.Scale > 0.0))
        return;
    const QSize picture = PictureOf(room);
    if (faces) {
        painter.setFont(ViewFont(FaceLabelPixelSize * unit, false));
        painter.setPen(QColor(FaceLabelColour));
        const QFontMetrics metrics(painter.font());
        for (int pos = 0; pos < room.Figures.Count; ++pos) {
            const Telo &body = room.Figures.ByOrder(pos)->GetTelo();
            if (!Drawable(body, room.Scale))
                continue;
            for (int k = 0; k < body.Faces->FaceCount; ++k) {
                const int face = body.Faces->Order[static_cast<std::size_t>(k)];
                if (face < 0 || face >= body.Faces->FaceCount ||
                    body.Faces->Faces[static_cast<std::size_t>(face)].Visible == 0)
                    continue;
                const QString text = QString::number(k + 1);
                const QPoint at = PixelOf(FaceCentre(body, face), room.Scale);
                const QSize size(metrics.horizontalAdvance(text), metrics.height());
                painter.drawText(PlacedInside(size, at, picture), Qt::AlignCenter, text);
            }
        }
    }
    for (int pos = 0; pos < room.Figures.Count; ++pos) {
        const Figue &f = *room.Figures.ByOrder(pos);
        Tochka at = f.Center();
        if (faces) // above the figure, clear of its faces' numbers
            at.y -= f.Radius();
        DrawOrderLabel(painter, PixelOf(at, room.Scale), pos + 1, picture, unit);
    }
}

void DrawPerspective(QPainter &painter, TMoveToLineToWindow &room, std::optional<QPoint> cursor,
                     int unit)
{
    if (!(room.Scale > 0.0))
        return;
    const QSize picture = PictureOf(room);
    const QPointF vanishing = VanishingPoint(room);
    painter.setPen(QPen(QColor(PerspectiveColour), unit));
    painter.setBrush(Qt::NoBrush);
    const int w = room.ClientWidth;
    const int h = room.ClientHeight;
    for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(w, h), QPoint(0, h)})
        painter.drawLine(QLineF(corner, vanishing));
    const qreal mark = 4.0 * unit;
    painter.drawEllipse(vanishing, mark, mark);
    DrawTextBox(painter, QStringLiteral("точка схода"),
                ClampedPixel(vanishing + QPointF(0, 3 * mark + LabelPixelSize * unit)), picture,
                unit);

    if (!cursor)
        return;
    const Figue *f = FigureAtPixel(room, *cursor);
    if (!f)
        return;
    const Tochka c = f->Center();
    const QLocale russian(QLocale::Russian);
    const QString text =
        QStringLiteral("z = %1   f(z) = %2")
            .arg(russian.toString(c.z, 'f', 0), russian.toString(DepthFactor(room, c.z), 'f', 3));
    // Above the figure: below it, and right of the cursor, goes the figure's tooltip.
    const QPointF above = QPointF(c.x, c.y - f->Radius()) / room.Scale;
    DrawTextBox(painter, text, ClampedPixel(above - QPointF(0, LabelPixelSize * unit)), picture,
                unit);
}

void DrawPickSquares(QPainter &painter, TMoveToLineToWindow &room, int unit)
{
    painter.setPen(QPen(QColor(PickColour), 1));
    painter.setBrush(Qt::NoBrush);
    const QRect around(-unit, -unit, room.ClientWidth + 2 * unit, room.ClientHeight + 2 * unit);
    for (int pos = 0; pos < room.Figures.Count; ++pos) {
        const QRect hit = PickPixels(*room.Figures.ByOrder(pos), room.Scale);
        if (hit.isEmpty() || !hit.intersects(around))
            continue;
        // Lines of single pixels just outside the square, so none of its own is covered; each
        // clamped to just beyond the picture.
        for (int out = 1; out <= unit; ++out) {
            const QRect edge = hit.adjusted(-out, -out, out, out).intersected(around);
            painter.drawLine(edge.topLeft(), edge.topRight());
            painter.drawLine(edge.topRight(), edge.bottomRight());
            painter.drawLine(edge.bottomRight(), edge.bottomLeft());
            painter.drawLine(edge.bottomLeft(), edge.topLeft());
        }
    }
}
