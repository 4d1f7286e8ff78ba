// The memory a photo takes while it is read: each picture is made and read in a process of its
// own, which reports its peak resident set (VmHWM), so nothing else the tests hold counts.
#include "pictures/picture_file.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A process's peak resident set so far, in kB.
long PeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
    return -1;
}

// Runs work in a child process and gives back what it returned; empty when it failed. The
// child starts with the parent's resident pages as its peak, which here are few.
std::string InChild(const std::function<std::string()> &work)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        const std::string said = work();
        const bool written =
            write(out[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        _exit(written ? 0 : 1);
    }
    close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? said : std::string();
}

// A photo's worth of detail, so that the JPEG is of a usual size for its pixels.
bool MakeJpeg(const QString &path, int width, int height)
{
    return InChild([&] {
               QImage photo(width, height, QImage::Format_RGB32);
               for (int y = 0; y < height; ++y) {
                   auto *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
                   for (int x = 0; x < width; ++x)
                       row[x] = qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 255);
               }
               return std::string(photo.save(path, "JPEG", 85) ? "saved" : "");
           }) == "saved";
}

constexpr long MostKb = 200 * 1024; // 200 MB for the whole process, Qt's libraries included

struct Photo {
    const char *name;
    QSize size;
    QSize hung;
};

class PhotoMemoryTest : public ::testing::TestWithParam<Photo> {};

TEST_P(PhotoMemoryTest, ReadWithinTwoHundredMegabytes)
{
    const Photo &c = GetParam();
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(MakeJpeg(path, c.size.width(), c.size.height()));

    const std::string said = InChild([&] {
        const PictureFile read = ReadPictureFile(path);
        if (!read.Error.isEmpty())
            return read.Error.toStdString();
        return std::to_string(read.Picture.width()) + "x" + std::to_string(read.Picture.height()) +
               " " + std::to_string(PeakKb());
    });
    const std::string hung =
        std::to_string(c.hung.width()) + "x" + std::to_string(c.hung.height()) + " ";
    ASSERT_EQ(said.substr(0, hung.size()), hung) << said;
    const long peak = std::stol(said.substr(hung.size()));
    std::printf("%s: VmHWM %ld kB\n", c.name, peak);
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own memory is counted too: " << peak << " kB";
#else
    EXPECT_LT(peak, MostKb);
#endif
}

INSTANTIATE_TEST_SUITE_P(Photos, PhotoMemoryTest,
                         ::testing::Values(Photo{"Phone48MP", {8000, 6000}, {2048, 1536}},
                                           Photo{"Camera200MP", {16384, 12208}, {2048, 1526}}),
                         [](const auto &test) { return std::string(test.param.name); });

} // namespace
