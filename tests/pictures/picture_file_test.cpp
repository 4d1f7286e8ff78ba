#include "case_names.h"
#include "pictures/picture_file.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The 54 bytes a 24-bit BMP file starts with, for a picture of that size, and no pixels: enough
// for a reader to learn the size without any decoding.
QByteArray BmpHeader(qint32 width, qint32 height)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 rowBytes = (static_cast<quint32>(width) * 3 + 3) / 4 * 4;
    out.writeRawData("BM", 2);
    out << quint32(54 + rowBytes * static_cast<quint32>(height)) << quint32(0) << quint32(54);
    out << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0)
        << quint32(rowBytes * static_cast<quint32>(height)) << qint32(2835) << qint32(2835)
        << quint32(0) << quint32(0);
    return bytes;
}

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
    QString Write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
};

struct Refused {
    const char *name;
    const char *file;
    std::function<QByteArray()> contents; // empty: the file is not made
    const char *problem;                  // what the error says after the file's name
};

class RefusedTest : public PictureFileTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedTest, OneLineNamingTheFileAndWhy)
{
    const Refused &c = GetParam();
    const QString path = c.contents ? Write(c.file, c.contents()) : folder.filePath(c.file);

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
                "cannot be decoded"}),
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
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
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
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    EXPECT_TRUE(ReadPictureFile(path).Error.contains(QLatin1String("cannot be read: ")));
}

struct Taken {
    const char *name;
    const char *file;
    QImage picture;
    const char *format;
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
                            qRgb(0, 0, 90)}),
    ByName());

} // namespace
