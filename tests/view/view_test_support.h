#pragma once

#include "body/figue.h"
#include "geometry/tochka.h"
#include "view/body_drawing.h"
#include "view/room_view.h"

#include <QDialog>
#include <QImage>
#include <QObject>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

void PrintTo(const Rgb &c, std::ostream *os);

Rgb PixelAt(const QImage &image, int x, int y);
Rgb PixelAt(const QImage &image, QPoint p);

// A flat diamond facing the viewer (normal (0, 0, 1), so lit head-on): its corners lie radius
// away from centre along x and y, all at depth centre.z, and its diameter is the vertical pair.
// Model equals View and the face data are up to date.
std::unique_ptr<Figue> MakeDiamond(Tochka centre, double radius, Rgb colour,
                                   std::string_view name = "Ромб");
Figue &AddDiamond(TMoveToLineToWindow &view, Tochka centre, double radius, Rgb colour,
                  std::string_view name = "Ромб");

// A room that counts the frames it composes.
class CountingView : public TMoveToLineToWindow {
public:
    void ComposeFrame() override
    {
        ++composed;
        TMoveToLineToWindow::ComposeFrame();
    }

    int composed = 0;
};

// An image split into two colours: top and bottom halves, or left and right halves.
QImage TwoTone(int width, int height, QRgb first, QRgb second, Qt::Orientation split);

// Clicks the dialog's control with that command id (a push button).
void Press(QDialog &dialog, int id);
