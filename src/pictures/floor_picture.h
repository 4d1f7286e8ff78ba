#pragma once

#include <QImage>

// The back wall's picture as the black glossy floor reflects it: upside down, squeezed to half
// its height and darkened, more so the farther it lies from the wall.
QImage FloorPicture(const QImage &wall);
