#pragma once

// Small pictures for the drawing tests: a black start, three plain colours, and the picture
// read back as letters.

#include "raster/colour.h"

#include <QImage>
#include <QMessageLogContext>
#include <QString>
#include <string>
#include <vector>

constexpr QRgb Background = 0xff000000;
const ColourRef Red = PackColour(255, 0, 0);
const ColourRef Blue = PackColour(0, 0, 255);
const ColourRef Green = PackColour(0, 255, 0);

inline QImage BlackImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Background);
    return image;
}

// The picture as rows of letters: P the pen colour (red), B the brush colour (blue), . untouched,
// ? anything else.
inline std::vector<std::string> Letters(const QImage &image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            row += c == ToQRgb(Red) ? 'P' : c == ToQRgb(Blue) ? 'B' : c == Background ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Counts Qt's warnings while it lives: drawing that Qt finds undefined, or drawing on a null
// image, warns once per call, and would fill the log frame after frame.
class WarningCounter {
public:
    WarningCounter() : previous(qInstallMessageHandler(&WarningCounter::Count)) { count = 0; }
    ~WarningCounter() { qInstallMessageHandler(previous); }
    WarningCounter(const WarningCounter &) = delete;
    WarningCounter &operator=(const WarningCounter &) = delete;

    static int Warnings() { return count; }

private:
    static void Count(QtMsgType type, const QMessageLogContext &, const QString &)
    {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            ++count;
        }
    }
    static inline int count = 0;
    QtMessageHandler previous;
};
