#pragma once

#include <QImage>

// The picture on the back wall: a framed landscape at sunset, with mountains, a lake and pines.
// Painted the same on every run, so the committed file can be made again.
QImage WallPicture(int width, int height);
