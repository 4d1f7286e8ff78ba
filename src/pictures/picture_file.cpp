#include "pictures/picture_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

namespace {

// [SECTION] Messages

QString Quoted(const QString &path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

QString Formats()
{
    QStringList formats;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        formats << QString::fromLatin1(format);
    return formats.join(QStringLiteral(", "));
}

QString TooLarge(const QString &path, QSize size, bool jpeg)
{
    const QString bound = jpeg ? QStringLiteral("at most %1 a side").arg(MaxPictureSide)
                               : QStringLiteral("at most %1 a side and %2 in all")
                                     .arg(MaxPictureSide)
                                     .arg(MaxPicturePixels);
    return QStringLiteral("--picture %1 is too large: %2 x %3 pixels; %4")
        .arg(Quoted(path))
        .arg(size.width())
        .arg(size.height())
        .arg(bound);
}

PictureFile Failed(QString error)
{
    return {QImage(), std::move(error)};
}

// Why a path that names nothing readable names nothing: QFileInfo only says it does not exist.
QString Missing(const QString &path)
{
    const QString quoted = Quoted(path);
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        switch (errno) {
        case ELOOP:
            return QStringLiteral("--picture %1: its symbolic links go round in a loop")
                .arg(quoted);
        case EACCES:
            return QStringLiteral("--picture %1: permission denied (a folder on the way cannot "
                                  "be entered)")
                .arg(quoted);
        default:
            break;
        }
    }
#endif
    const QFileInfo link(path);
    if (link.isSymLink())
        return QStringLiteral("--picture %1 is a symbolic link to %2, which does not exist")
            .arg(quoted, Quoted(link.symLinkTarget()));
    return QStringLiteral("--picture %1: no such file").arg(quoted);
}

// [SECTION] Waiting for a pipe

bool IsPipe(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
#else
    Q_UNUSED(path);
    return false;
#endif
}

// Opening a pipe waits for a program to write into it: the user is told once, if that takes
// more than a moment, so a forgotten writer does not look like a hang.
class PipeWatch {
public:
    PipeWatch(const QString &path, const PictureNotice &notice)
    {
        if (!notice || !IsPipe(path))
            return;
        const QString line =
            QStringLiteral("waiting for %1 (a pipe) to be written").arg(Quoted(path));
        watcher = std::thread([this, line, notice] {
            std::unique_lock lock(mutex);
            if (!opened.wait_for(lock, std::chrono::milliseconds(PipeNoticeMs),
                                 [this] { return done; }))
                notice(line);
        });
    }
    ~PipeWatch()
    {
        if (!watcher.joinable())
            return;
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        opened.notify_one();
        watcher.join();
    }
    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;

private:
    std::mutex mutex;
    std::condition_variable opened;
    bool done = false;
    std::thread watcher;
};

// [SECTION] Decoding

// Qt refuses to allocate more than its limit (128 MiB by default, 33.5 million 32-bit pixels)
// for a decoded picture; the bound allows more, in the widest pixels the reader decodes into.
class AllocationLimit {
public:
    explicit AllocationLimit(QImage::Format format) : kept(QImageReader::allocationLimit())
    {
        const int bits = format == QImage::Format_Invalid
                             ? 64 // the reader does not say: as wide as any of Qt's own
                             : QImage::toPixelFormat(format).bitsPerPixel();
        constexpr qint64 MiB = 1024 * 1024;
        const qint64 needed = (MaxPicturePixels * std::max(bits, 32) / 8 + MiB - 1) / MiB;
        QImageReader::setAllocationLimit(static_cast<int>(std::max<qint64>(needed, kept)));
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(kept); }
    AllocationLimit(const AllocationLimit &) = delete;
    AllocationLimit &operator=(const AllocationLimit &) = delete;

private:
    int kept;
};

// The JPEG reader fills what a file that ends early lacks with grey, and says so only in a
// warning of its own: that warning is taken here, while a picture is read, to tell the user in
// the program's words.
class TruncationWatch {
public:
    TruncationWatch() : previous(qInstallMessageHandler(&TruncationWatch::Handle))
    {
        current = this;
    }
    ~TruncationWatch()
    {
        current = nullptr;
        qInstallMessageHandler(previous);
    }
    TruncationWatch(const TruncationWatch &) = delete;
    TruncationWatch &operator=(const TruncationWatch &) = delete;

    bool Truncated() const { return truncated; }

private:
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        TruncationWatch *watch = current;
        const bool fromReader =
            context.category != nullptr &&
            QByteArrayView(context.category).startsWith(QByteArrayView("qt.gui.imageio"));
        if (watch != nullptr && type == QtWarningMsg && fromReader &&
            text.contains(QLatin1String("premature end"), Qt::CaseInsensitive)) {
            watch->truncated = true;
            return;
        }
        if (watch != nullptr && watch->previous != nullptr)
            watch->previous(type, context, text);
    }

    static inline TruncationWatch *current = nullptr;
    QtMessageHandler previous;
    bool truncated = false;
};

bool WithinBounds(QSize size)
{
    // Both limits must hold: 8000 x 6000 passes on each side, but its 48,000,000 pixels exceed the
    // 40,000,000 allowed in all.
    return size.width() <= MaxPictureSide && size.height() <= MaxPictureSide &&
           qint64{size.width()} * size.height() <= MaxPicturePixels;
}

// The JPEG reader decodes at 1/2, 1/4 or 1/8 of the size, as cheaply as at the whole: the
// smallest of these that still holds a hung picture's pixels on its longer side.
int JpegReduction(QSize size)
{
    int reduction = 1;
    while (reduction < 8 &&
           std::max(size.width(), size.height()) / (2 * reduction) >= HungPictureSide)
        reduction *= 2;
    return reduction;
}

} // namespace

PictureFile ReadPictureFile(const QString &path, const PictureNotice &notice)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Failed(Missing(path));
    if (info.isDir())
        return Failed(QStringLiteral("--picture %1 is a folder, not a picture").arg(Quoted(path)));
    QFile file(path);
    {
        const PipeWatch watch(path, notice);
        if (!file.open(QIODevice::ReadOnly))
            return Failed(QStringLiteral("--picture %1 cannot be read: %2")
                              .arg(Quoted(path), file.errorString()));
    }

    QImageReader reader(&file); // the format from the contents, whatever the name says
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return Failed(QStringLiteral("--picture %1 is not a picture in a format Qt reads (%2)")
                          .arg(Quoted(path), Formats()));
    const bool jpeg = reader.format() == "jpeg";
    // The header's size, where the format gives one, so a huge picture is never decoded.
    const QSize size = reader.size();
    if (size.isValid()) {
        if (jpeg && (size.width() > MaxPictureSide || size.height() > MaxPictureSide))
            return Failed(TooLarge(path, size, true));
        if (!jpeg && !WithinBounds(size))
            return Failed(TooLarge(path, size, false));
        if (const int reduction = jpeg ? JpegReduction(size) : 1; reduction > 1)
            // Rounded down: rounded up, the reader would decode at 5/8 for a half and scale.
            reader.setScaledSize(QSize(size.width() / reduction, size.height() / reduction));
    }
    QImage picture;
    bool truncated = false;
    {
        const AllocationLimit limit(reader.imageFormat());
        const TruncationWatch watch;
        picture = reader.read();
        truncated = watch.Truncated();
    }
    if (picture.isNull())
        return Failed(QStringLiteral("--picture %1 cannot be decoded: %2")
                          .arg(Quoted(path), reader.errorString()));
    if (!jpeg && !WithinBounds(picture.size())) // a format that gives no size beforehand
        return Failed(TooLarge(path, picture.size(), false));
    if (truncated && notice)
        notice(QStringLiteral("--picture %1 is truncated; the missing part is shown grey")
                   .arg(Quoted(path)));
    return {WallPictureFrom(picture), QString()};
}

QImage WallPictureFrom(const QImage &picture)
{
    // Reduced first, so that a picture of wide pixels is never converted at its whole size.
    QImage wall = picture;
    if (wall.width() > HungPictureSide || wall.height() > HungPictureSide)
        wall = wall.scaled(HungPictureSide, HungPictureSide, Qt::KeepAspectRatio,
                           Qt::SmoothTransformation);
    // Transparent parts are shown over black, as a premultiplied picture holds them.
    if (wall.hasAlphaChannel())
        wall = wall.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return wall.convertToFormat(QImage::Format_RGB32);
}
