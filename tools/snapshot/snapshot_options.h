#pragma once

#include "pictures/picture_fit.h"
#include "view/view_set.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// One run of the snapshot tool, as its command line asks for it.
struct SnapshotOptions {
    QSize Size{700, 400};     // client size in pixels
    std::vector<int> Figures; // catalogue kinds added after the room's own crystal, in order
    int Ticks = 1;
    int Every = 0;                     // a frame every Every ticks; 0: only after the last
    std::optional<std::int64_t> Clock; // first placement time; unset: the system clock
    std::optional<int> DepthTens;
    std::optional<int> TransparencyHundredths;
    std::optional<int> BrightnessHundredths;
    QImage Picture;                     // the back wall's, ready to hang; null: the room's own
    PictureFit Fit = PictureFit::Cover; // as the program hangs it
    bool ShowRate = false;
    ViewSet Views; // drawn over each frame written
    bool RoomOnly = false;
    QString Out = QStringLiteral("frame.png");
};

struct ParsedCommandLine {
    enum class Outcome { Run, Help, Error };
    Outcome Result = Outcome::Error;
    SnapshotOptions Options;
    QString Text; // the help text, or the one-line error
};

// The whole command line, the program name first.
ParsedCommandLine ParseSnapshotCommandLine(const QStringList &arguments);
