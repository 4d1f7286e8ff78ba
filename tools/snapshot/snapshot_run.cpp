#include "snapshot_run.h"

#include "body/body_transforms.h"
#include "frame_file_name.h"
#include "image_file.h"
#include "platform/window_timer.h"
#include "scene/scena_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <algorithm>

namespace {

constexpr qint64 ProgressIntervalMs = 3000;
constexpr int SmallestLongZ = 200; // the scene options raise any shallower room to this

// A run on a fixed clock stands for the program's own ticking, which at its fastest is one tick
// every shortest timer period: its readout shows that rate, so that its frames repeat too.
constexpr double TimerTicksPerSecond = 1000.0 / WindowTimer::MinimumPeriod;

// The frame as it stands, views included, its readout showing the tool's rate so far (on a
// fixed clock, the timer's rate, set once).
QImage FrameWithRate(TScenaWindow &window, const SnapshotOptions &options, int ticks,
                     qint64 tickingNs)
{
    if (RateReadout *readout = window.Readout();
        readout && !options.Clock && ticks > 0 && tickingNs > 0) {
        readout->SetTicksPerSecond(ticks / (static_cast<double>(tickingNs) * 1e-9));
        window.ComposeFrame();
    }
    return window.ShownFrame();
}

bool WriteImage(const QImage &image, const QString &path, QTextStream &err)
{
    const bool bmp =
        QFileInfo(path).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0;
    // Bitmaps stay 24-bit, as the program's own resources are.
    const bool written =
        bmp ? SaveImageFile(image.convertToFormat(QImage::Format_RGB888), path, "BMP")
            : SaveImageFile(image, path, "PNG");
    if (!written)
        err << "kalvix-snapshot: could not write " << path << Qt::endl;
    return written;
}

void ApplySceneOptions(TScenaWindow &window, const SnapshotOptions &options)
{
    if (options.DepthTens)
        window.LongZ = std::max(*options.DepthTens * 10, SmallestLongZ);
    if (options.TransparencyHundredths)
        window.Transparency = *options.TransparencyHundredths * 0.01;
    if (options.BrightnessHundredths)
        window.Brightness = *options.BrightnessHundredths * 0.01;
}

// The program's own order: construct, set up once, then give the window its size.
void CreateRoom(TScenaWindow &window, const SnapshotOptions &options)
{
    window.SetupWindow();
    ApplySceneOptions(window, options);
    if (!options.Picture.isNull())
        window.HangPicture(options.Picture, options.Fit);
    // The readout shows the rate the tool measures, not the wall clock's, which counts the
    // writing of frames too: its own clock stands still.
    if (options.ShowRate) {
        window.SetShowRate(true, [] { return qint64{0}; });
        if (options.Clock)
            window.Readout()->SetTicksPerSecond(TimerTicksPerSecond);
    }
    window.SetViews(options.Views);
    window.resize(options.Size);
    window.show();
    if (window.ClientWidth != options.Size.width() || window.ClientHeight != options.Size.height())
        QCoreApplication::processEvents();
    for (int kind : options.Figures)
        window.AddFigure(kind);
}

} // namespace

int RunSnapshot(const SnapshotOptions &options, QTextStream &out, QTextStream &err)
{
    if (options.Clock)
        SetPlacementClock(CountingClock(*options.Clock));
    TScenaWindow window;
    CreateRoom(window, options);

    if (options.RoomOnly)
        return WriteImage(window.RoomBitmap, FrameFileName(options.Out, 0), err) ? 0 : 1;

    QElapsedTimer sinceProgress;
    sinceProgress.start();
    QElapsedTimer ticking;
    qint64 tickingNs = 0;
    for (int tick = 1; tick <= options.Ticks; ++tick) {
        ticking.start();
        window.Tick();
        tickingNs += ticking.nsecsElapsed();
        if (options.Every > 0 && tick % options.Every == 0 &&
            !WriteImage(FrameWithRate(window, options, tick, tickingNs),
                        FrameFileName(options.Out, tick), err))
            return 1;
        if (sinceProgress.elapsed() >= ProgressIntervalMs) {
            err << "kalvix-snapshot: tick " << tick << " of " << options.Ticks << Qt::endl;
            sinceProgress.restart();
        }
    }
    if (options.Every == 0) {
        if (options.Ticks == 0)
            window.Paint(); // the frame as it stands, as a repaint would show it
        if (!WriteImage(FrameWithRate(window, options, options.Ticks, tickingNs),
                        FrameFileName(options.Out, options.Ticks), err))
            return 1;
    }

    const double seconds = static_cast<double>(tickingNs) * 1e-9;
    out << options.Ticks << " ticks in " << QString::number(seconds, 'f', 3) << " s: "
        << (seconds > 0 ? QString::number(options.Ticks / seconds, 'f', 1) : QStringLiteral("-"))
        << " ticks per second" << Qt::endl;
    SetPlacementClock({});
    return 0;
}
