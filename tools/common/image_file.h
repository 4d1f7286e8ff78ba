#pragma once

#include <QImage>
#include <QString>

// Writes image to path in format ("PNG", "BMP") through a temporary file in the same folder that
// replaces path only once it is complete: a failed write (a full disk) leaves no partial file,
// and whatever path held before stays as it was. False when the picture could not be written.
bool SaveImageFile(const QImage &image, const QString &path, const char *format);
