/*
 * Helpers for the view tests: they make flat one-face bodies, read pixels as Rgb, paint two-colour
 * images and click dialog buttons. MakeDiamond has BuildUnitDiamond shape a diamond of radius 1
 * around the origin, then places, colours and updates it. AddDiamond hands that body to a room and
 * returns a reference to it for further changes.
 */
#include "view_test_support.h"

#include "platform/tdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Corners top, left, bottom, right: added in this order the face's normal is (0, 0, 1).
void BuildUnitDiamond(Telo &body)
{
    body.View = std::make_shared<Spisok>(4);
    body.View->Add(0, -1, 0).Add(-1, 0, 0).Add(0, 1, 0).Add(1, 0, 0);
    // AddVertex takes corner numbers counted from 1, while Get in MakeDiamond counts from 0.
    body.Faces = std::make_shared<Grani>(1);
    body.Faces->AddVertex(1).AddVertex(2).AddVertex(3).AddVertex(4);
}

} // namespace

void PrintTo(const Rgb &c, std::ostream *os)
{
    *os << "(" << c.Red << ", " << c.Green << ", " << c.Blue << ")";
}

Rgb PixelAt(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

Rgb PixelAt(const QImage &image, QPoint p)
{
    return PixelAt(image, p.x(), p.y());
}

std::unique_ptr<Figue> MakeDiamond(Tochka centre, double radius, Rgb colour, std::string_view name)
{
    auto f = std::make_unique<Figue>(BuildUnitDiamond, name);
    Telo &body = f->GetTelo();
    Spisok &view = *body.View;
    for (int i = 0; i < view.Capacity(); ++i) {
        Tochka &p = view.Get(i);
        p = Tochka{p.x * radius + centre.x, p.y * radius + centre.y, centre.z};
    }
    // Copied only after the corners are placed, so Model holds the room coordinates and not the
    // unit shape.
    body.Model = std::make_shared<Spisok>(view.Capacity());
    body.Model->CopySlots(view);
    body.Red = colour.Red;
    body.Green = colour.Green;
    body.Blue = colour.Blue;
    f->Update();
    return f;
}

Figue &AddDiamond(TMoveToLineToWindow &view, Tochka centre, double radius, Rgb colour,
                  std::string_view name)
{
    auto f = MakeDiamond(centre, radius, colour, name);
    // Taken before the move empties f; the body itself stays where it is, now owned by the room.
    Figue &added = *f;
    view.Figures.Add(std::move(f));
    return added;
}

QImage TwoTone(int width, int height, QRgb first, QRgb second, Qt::Orientation split)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(second);
    // With an odd side the first colour gets the smaller part: a height of 5 gives it 2 rows and
    // leaves 3 to the second.
    const QRect half =
        split == Qt::Horizontal ? QRect(0, 0, width, height / 2) : QRect(0, 0, width / 2, height);
    QPainter(&image).fillRect(half, QColor(first));
    return image;
}

void Press(QDialog &dialog, int id)
{
    auto *tdialog = qobject_cast<TDialog *>(&dialog);
    // A failed ASSERT returns from Press alone, so the calling test goes on with its next
    // statement.
    ASSERT_NE(tdialog, nullptr);
    auto *button = tdialog->ControlAs<QAbstractButton>(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    button->click();
}
