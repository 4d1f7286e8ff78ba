/*
 * Keeps the frame's geometry as one byte array that Qt writes and reads back, under a single key.
 */
#include "app/frame_geometry.h"

#include <QSettings>
#include <QWidget>

namespace {

const char *const GeometryKey = "frame/geometry";

} // namespace

std::unique_ptr<QSettings> UserSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral(KALVIX_APP_ID), QStringLiteral("kalvix"));
}

bool RestoreFrameGeometry(QWidget &frame, const QSettings &settings)
{
    if (settings.status() != QSettings::NoError)
        return false;
    const QVariant geometry = settings.value(QLatin1String(GeometryKey));
    // A missing key gives an invalid variant, which fails this test too.
    if (geometry.typeId() != QMetaType::QByteArray)
        return false;
    return frame.restoreGeometry(geometry.toByteArray()); // checks what it reads
}

void SaveFrameGeometry(const QWidget &frame, QSettings &settings)
{
    settings.setValue(QLatin1String(GeometryKey), frame.saveGeometry());
    // Writes the file now instead of leaving it to the event loop or the destructor.
    settings.sync();
}
