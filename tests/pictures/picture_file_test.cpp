#include "case_names.h"
#include "pictures/picture_file.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The 54 bytes a 24-bit BMP file starts with, for a picture of that size, and no pixels: enough
// for a reader to learn the size without any decoding.
QByteArray BmpHeader(qint32 width, qint32 height)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, while BMP fields are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    // BMP rows are padded to a multiple of four bytes: a width of 10 needs 30 bytes, and (30 + 3)
    // / 4 * 4 makes that 32.
    const quint32 rowBytes = (static_cast<quint32>(width) * 3 + 3) / 4 * 4;
    // Written raw, because << on a character string would put its length in front of the two
    // letters.
    out.writeRawData("BM", 2);
    // The size of the whole file, a reserved zero, and the offset of the pixels: 14 bytes of file
    // header and 40 of picture header make 54.
    out << quint32(54 + rowBytes * static_cast<quint32>(height)) << quint32(0) << quint32(54);
    out << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0)
        << quint32(rowBytes * static_cast<quint32>(height)) << qint32(2835) << qint32(2835)
        << quint32(0) << quint32(0);
    return bytes;
}

// The encoder is chosen by format and not by a file name, so a case can keep BMP bytes under a
// name ending in .jpg.
QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage Filled(int width, int height, QImage::Format format, QColor colour)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

class PictureFileTest : public ::testing::Test {
protected:
    // The check on open is an EXPECT, since a fatal assertion cannot stand in a function that
    // returns a value. The file's destructor closes it, so the bytes are on disk before the caller
    // reads the path.
    QString Write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Each test gets a folder of its own, removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

struct Refused {
    const char *name;
    const char *file;
    std::function<QByteArray()> contents; // empty: the file is not made
    const char *problem;                  // what the error says after the file's name
    const char *linkTo = nullptr;         // the file is a symbolic link to this
};

class RefusedTest : public PictureFileTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedTest, OneLineNamingTheFileAndWhy)
{
    const Refused &c = GetParam();
    const QString name = QString::fromLatin1(c.file);
    const QString path = c.contents             ? Write(name, c.contents())
                         : name.startsWith('/') ? name
                                                : folder.filePath(name);
    if (c.linkTo != nullptr) {
        ASSERT_EQ(symlink(c.linkTo, QFile::encodeName(path).constData()), 0);
    }

    const PictureFile read = ReadPictureFile(path);

    EXPECT_TRUE(read.Picture.isNull());
    EXPECT_TRUE(read.Error.startsWith(QStringLiteral("--picture '%1'").arg(path)))
        << read.Error.toStdString();
    EXPECT_TRUE(read.Error.contains(QString::fromUtf8(c.problem))) << read.Error.toStdString();
    EXPECT_FALSE(read.Error.contains(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedTest,
    ::testing::Values(
        Refused{"Missing", "none.png", {}, ": no such file"},
        Refused{"Text", "notes.png", [] { return QByteArray("not a picture\n"); },
                "is not a picture in a format Qt reads (bmp, "},
        Refused{"Empty", "empty.jpg", [] { return QByteArray(); }, "is not a picture"},
        // Sizes from the header alone: a picture this large is never decoded.
        Refused{"TooWide", "wide.bmp", [] { return BmpHeader(MaxPictureSide + 1, 1); },
                "is too large: 16385 x 1 pixels; at most 16384 a side and 40000000 in all"},
        Refused{"TooTall", "tall.bmp", [] { return BmpHeader(1, MaxPictureSide + 1); },
                "is too large: 1 x 16385 pixels"},
        Refused{"TooManyPixels", "camera.bmp", [] { return BmpHeader(8000, 6000); },
                "is too large: 8000 x 6000 pixels"},
        Refused{"NoPixelsAfterTheHeader", "cut.bmp", [] { return BmpHeader(10, 10); },
                "cannot be decoded"},
        // At the pixel bound the header passes, and only the missing pixels stop it.
        Refused{"AtThePixelBound", "at.bmp", [] { return BmpHeader(8000, 5000); },
                "cannot be decoded"},
        Refused{"PastThePixelBound", "past.bmp", [] { return BmpHeader(8000, 5001); },
                "is too large: 8000 x 5001 pixels; at most 16384 a side and 40000000 in all"},
        // A JPEG has no pixel bound, being read reduced, but keeps the side's.
        Refused{"JpegPastTheSide", "wide.jpg",
                [] {
                    return Encoded(Filled(MaxPictureSide + 1, 8, QImage::Format_RGB32, Qt::red),
                                   "JPEG");
                },
                "is too large: 16385 x 8 pixels; at most 16384 a side"},
        Refused{"DevNull", "/dev/null", {}, "is not a picture in a format Qt reads"},
        Refused{
            "LoopOfLinks", "loop.png", {}, ": its symbolic links go round in a loop", "loop.png"},
        Refused{
            "LinkToNothing", "dangling.png", {}, "gone.png', which does not exist", "gone.png"}),
    ByName());

TEST_F(PictureFileTest, AFolderIsNoPicture)
{
    const PictureFile read = ReadPictureFile(folder.path());
    EXPECT_EQ(read.Error,
              QStringLiteral("--picture '%1' is a folder, not a picture").arg(folder.path()));
}

// A socket cannot be opened as a file, even by root, whom permissions do not stop.
TEST_F(PictureFileTest, AFileThatCannotBeOpenedSaysSo)
{
    const QString path = folder.filePath(QStringLiteral("socket.png"));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A socket address takes bytes, so the path is put into the encoding the file system uses.
    const QByteArray name = QFile::encodeName(path);
    // The comparison is strict so that one byte stays free for the terminating zero, which
    // address{} has already put there.
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    // Binding is what creates the file at that path; nothing has to listen on it.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

    const PictureFile read = ReadPictureFile(path);
    close(fd);

    EXPECT_TRUE(read.Error.startsWith(QStringLiteral("--picture '%1' cannot be read: ").arg(path)))
        << read.Error.toStdString();
}

TEST_F(PictureFileTest, UnreadableForItsOwnerSaysSo)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file whatever its permissions";
    const QString path = Write(QStringLiteral("locked.png"),
                               Encoded(Filled(4, 4, QImage::Format_RGB32, Qt::red), "PNG"));
    // The owner keeps the right to write and loses the right to read, so the file exists but
    // opening it for reading fails.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    EXPECT_TRUE(ReadPictureFile(path).Error.contains(QLatin1String("cannot be read: ")));
}

// Read as another user would be, in a child process: root, who runs these tests in CI, enters
// every folder whatever its permissions.
QString ErrorAsNobody(const QString &path)
{
    int out[2];
    if (pipe(out) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        const QByteArray error = ReadPictureFile(path).Error.toUtf8();
        const bool written = write(out[1], error.constData(),
                                   static_cast<std::size_t>(error.size())) == error.size();
        _exit(written ? 0 : 4);
    }
    close(out[1]);
    QByteArray error;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<qsizetype>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child ended with status %1").arg(status);
    return QString::fromUtf8(error);
}

TEST_F(PictureFileTest, AFolderThatCannotBeEnteredSaysPermissionDenied)
{
    ASSERT_TRUE(QDir().mkdir(folder.filePath(QStringLiteral("locked"))));
    const QString path = Write(QStringLiteral("locked/a.png"),
                               Encoded(Filled(4, 4, QImage::Format_RGB32, Qt::red), "PNG"));
    ASSERT_TRUE(QFile::setPermissions(
        folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                           QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner));

    EXPECT_EQ(ErrorAsNobody(path),
              QStringLiteral("--picture '%1': permission denied (a folder on the way cannot be "
                             "entered)")
                  .arg(path));
}

// What ReadPictureFile tells while it reads, and what Qt's own warnings say meanwhile.
struct Told {
    QStringList notices;
    QStringList qtWarnings;
    std::mutex mutex; // notices come from the thread that watches a pipe

    PictureNotice Notice()
    {
        return [this](const QString &line) {
            const std::lock_guard lock(mutex);
            notices << line;
        };
    }
};

Told *listening = nullptr;

void Listen(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (listening != nullptr)
        listening->qtWarnings << text;
}

// A JPEG that ends early is shown with its missing part grey, and the user told so in one line
// of the program's own, with none of the reader's; a whole one tells nothing.
TEST_F(PictureFileTest, ATruncatedJpegIsShownAndToldOfOnce)
{
    // Noise, so that the picture's data is most of the file and half of it still decodes.
    QImage picture(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(200 + (x * 7 + y * 13) % 56, (x * y) % 40, 30));
    const QByteArray whole = Encoded(picture, "JPEG");
    const struct {
        const char *file;
        QByteArray bytes;
        bool truncated;
    } cases[] = {{"whole.jpg", whole, false}, {"half.jpg", whole.left(whole.size() / 2), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = Write(QString::fromLatin1(c.file), c.bytes);
        Told told;
        listening = &told;
        const QtMessageHandler kept = qInstallMessageHandler(&Listen);
        const PictureFile read = ReadPictureFile(path, told.Notice());
        qInstallMessageHandler(kept);
        listening = nullptr;

        ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
        EXPECT_TRUE(told.qtWarnings.isEmpty()) << told.qtWarnings.join('\n').toStdString();
        const QRgb bottom = read.Picture.pixel(128, 255);
        if (c.truncated) {
            EXPECT_EQ(told.notices,
                      QStringList(QStringLiteral("--picture '%1' is truncated; the missing part "
                                                 "is shown grey")
                                      .arg(path)));
            EXPECT_EQ(bottom, qRgb(128, 128, 128));
        } else {
            EXPECT_TRUE(told.notices.isEmpty());
            EXPECT_GT(qRed(bottom), 150);
        }
    }
}

// A pipe is read once a program writes into it; until then the user is told, once, what the
// program waits for. The writer here comes when the notice has been given.
TEST_F(PictureFileTest, APipeWithoutAWriterIsWaitedForAndToldOf)
{
    const QString path = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Encoded first: the reader holds Qt's image plugins while it waits on the pipe, and an
    // encoding after the writer opened it would wait for them.
    const QByteArray png = Encoded(Filled(6, 4, QImage::Format_RGB32, QColor(0, 0, 200)), "PNG");
    std::promise<void> noticed;
    std::mutex mutex;
    QStringList notices;
    std::future<PictureFile> read = std::async(std::launch::async, [&] {
        return ReadPictureFile(path, [&](const QString &line) {
            const std::lock_guard lock(mutex);
            notices << line;
            if (notices.size() == 1)
                noticed.set_value();
        });
    });
    ASSERT_EQ(noticed.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    writer.write(png);
    writer.close();

    const PictureFile file = read.get();
    ASSERT_TRUE(file.Error.isEmpty()) << file.Error.toStdString();
    EXPECT_EQ(file.Picture.size(), QSize(6, 4));
    const std::lock_guard lock(mutex);
    EXPECT_EQ(notices,
              QStringList(QStringLiteral("waiting for '%1' (a pipe) to be written").arg(path)));
}

struct Taken {
    const char *name;
    const char *file;
    QImage picture;
    const char *format;
    // The size after any shrinking, which differs from that of the picture above when the file's
    // picture is large.
    QSize hung;
    QRgb corner; // the hung picture's top-left pixel
};

class TakenTest : public PictureFileTest, public ::testing::WithParamInterface<Taken> {};

// Known by their contents, whatever their names say; hung as 32-bit RGB, shrunk only when large.
TEST_P(TakenTest, ReadyToHang)
{
    const Taken &c = GetParam();
    const PictureFile read = ReadPictureFile(Write(c.file, Encoded(c.picture, c.format)));

    ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    EXPECT_EQ(read.Picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(read.Picture.size(), c.hung);
    EXPECT_EQ(read.Picture.pixel(0, 0), c.corner);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TakenTest,
    ::testing::Values(Taken{"Png",
                            "a.png",
                            Filled(300, 120, QImage::Format_RGB32, QColor(10, 20, 30)),
                            "PNG",
                            {300, 120},
                            qRgb(10, 20, 30)},
                      Taken{"BmpNamedJpeg",
                            "b.jpg",
                            Filled(5, 3, QImage::Format_RGB32, QColor(200, 0, 0)),
                            "BMP",
                            {5, 3},
                            qRgb(200, 0, 0)},
                      Taken{"JpegNamedNothing",
                            "photo",
                            Filled(64, 48, QImage::Format_RGB32, Qt::white),
                            "JPEG",
                            {64, 48},
                            qRgb(255, 255, 255)},
                      Taken{"TransparentOverBlack",
                            "t.png",
                            Filled(8, 8, QImage::Format_ARGB32, QColor(255, 255, 255, 0)),
                            "PNG",
                            {8, 8},
                            qRgb(0, 0, 0)},
                      Taken{"LargeShrunkInShape",
                            "large.png",
                            Filled(4096, 1024, QImage::Format_RGB32, QColor(0, 90, 0)),
                            "PNG",
                            {HungPictureSide, HungPictureSide / 4},
                            qRgb(0, 90, 0)},
                      Taken{"AtTheSideBound",
                            "bound.png",
                            Filled(MaxPictureSide, 1, QImage::Format_RGB32, QColor(0, 0, 90)),
                            "PNG",
                            {HungPictureSide, 1},
                            qRgb(0, 0, 90)},
                      // Decoded at an eighth, then reduced to a hung picture.
                      Taken{"JpegAtTheSideBound",
                            "bound.jpg",
                            Filled(MaxPictureSide, 64, QImage::Format_RGB32, Qt::white),
                            "JPEG",
                            {HungPictureSide, 8},
                            qRgb(255, 255, 255)},
                      // Beyond the 128 MiB Qt allows by default, within the bound: 39 million
                      // pixels, 16 bits a channel, as photo tools write a PNG.
                      Taken{"Png39MillionPixelsOf64Bits",
                            "39mp.png",
                            Filled(6245, 6245, QImage::Format_RGBX64, QColor(0, 120, 0)),
                            "PNG",
                            {HungPictureSide, HungPictureSide},
                            qRgb(0, 120, 0)}),
    ByName());

} // namespace
