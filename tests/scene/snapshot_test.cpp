/*
 * Each test starts the snapshot tool as a child process in a folder of its own and judges it from
 * outside, by exit code, printed text and the files left behind. The fixture supplies the folder
 * and the launch, and the tests then read the pictures back as raw bytes or as images. Determinism
 * carries most of the checks: with figures, ticks and clock fixed, a difference between two frames
 * can be put down to the one argument that changed. Exit codes seen here are 0 for success, 1 for
 * a failed write and 2 for bad arguments.
 */
#include "case_names.h"
#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// A file that cannot be opened reads as empty, so two missing files would compare equal. Tests
// that compare two files therefore assert first that one of them is not empty.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// googletest builds a new fixture for each test, so no test sees another's files. Tests that list
// the whole folder depend on that.
class SnapshotTest : public ::testing::Test {
protected:
    QString Path(const QString &name) const { return folder.filePath(name); }
    // The tool gets relative names such as first.png, and the tests look for them in folder
    // through Path. childSetup is left empty except by the failed-write test, which passes a file
    // size limit.
    ToolRun RunHere(const QStringList &arguments,
                    const std::function<void()> &childSetup = {}) const
    {
        return RunTool(QStringLiteral(KALVIX_SNAPSHOT_TOOL), arguments, folder.path(), childSetup);
    }

    QTemporaryDir folder;
};

TEST_F(SnapshotTest, SameArgumentsGiveTheSameFrame)
{
    const QStringList common = {QStringLiteral("--figures"), QStringLiteral("0,1,2,3,4"),
                                QStringLiteral("--ticks"),   QStringLiteral("300"),
                                QStringLiteral("--clock"),   QStringLiteral("1")};

    // The first two runs differ in the output name alone, the third also in the clock. Keep the
    // other arguments of all three in step, or the last comparison no longer isolates the clock.
    const ToolRun first = RunHere(common + QStringList{QStringLiteral("--out"), "first.png"});
    const ToolRun second = RunHere(common + QStringList{QStringLiteral("--out"), "second.png"});
    const ToolRun otherClock =
        RunHere({QStringLiteral("--figures"), QStringLiteral("0,1,2,3,4"),
                 QStringLiteral("--ticks"), QStringLiteral("300"), QStringLiteral("--clock"),
                 QStringLiteral("2"), QStringLiteral("--out"), QStringLiteral("other.png")});

    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    ASSERT_EQ(otherClock.exitCode, 0) << otherClock.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("ticks per second"))) << first.out.toStdString();

    const QByteArray a = Contents(Path("first.png"));
    ASSERT_FALSE(a.isEmpty());
    // Bytes are compared, not pixels, so the encoded file has to repeat as well as the picture.
    EXPECT_EQ(a, Contents(Path("second.png")));
    const QImage frame(Path("first.png"));
    // No --size was given, so this also pins the default frame size.
    EXPECT_EQ(frame.size(), QSize(700, 400));
    // Another clock places the figures elsewhere, so the clock is what made the runs repeat.
    EXPECT_NE(frame, QImage(Path("other.png")));
}

TEST_F(SnapshotTest, EveryKWritesAFramePerIntervalNamedByTick)
{
    // Five ticks at an interval of 2 give frames at ticks 2 and 4; tick 5 falls inside an
    // unfinished interval and gets none. The %03d pads the tick to three digits, hence f002 and
    // f004.
    const ToolRun run =
        RunHere({QStringLiteral("--ticks"), QStringLiteral("5"), QStringLiteral("--every"),
                 QStringLiteral("2"), QStringLiteral("--clock"), QStringLiteral("7"),
                 QStringLiteral("--size"), QStringLiteral("120x80"), QStringLiteral("--out"),
                 QStringLiteral("f%03d.png")});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The full listing is compared, so an extra frame for tick 0 or tick 5 would fail the test
    // too.
    const QStringList written = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written, (QStringList{"f002.png", "f004.png"}));
    EXPECT_EQ(QImage(Path("f002.png")).size(), QSize(120, 80));
    EXPECT_NE(QImage(Path("f002.png")), QImage(Path("f004.png")));
}

TEST_F(SnapshotTest, RoomOnlyBitmapIsTwentyFourBitAtTheGivenSize)
{
    const ToolRun run =
        RunHere({QStringLiteral("--size"), QStringLiteral("394x278"), QStringLiteral("--room-only"),
                 QStringLiteral("--out"), QStringLiteral("room.bmp")});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray bmp = Contents(Path("room.bmp"));
    // The bit depth below is read from bytes 28 and 29, so at least 30 bytes must be there.
    ASSERT_GE(bmp.size(), 30);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    // A BMP stores its bits per pixel as a little-endian 16-bit number at offset 28: 24 is the
    // byte 24 followed by 0. The casts keep a byte above 127 from turning negative where char is
    // signed.
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]) | static_cast<unsigned char>(bmp[29]) << 8, 24);
    const QImage room(Path("room.bmp"));
    EXPECT_EQ(room.size(), QSize(394, 278));
    // The empty room: the floor below the back wall is black, the left wall is not.
    EXPECT_EQ(room.pixelColor(197, 270), QColor(0, 0, 0));
    EXPECT_NE(room.pixelColor(5, 139), QColor(0, 0, 0));
}

// The clock counts on from the largest second, wrapping as the seed's modulo 2^32 does, so
// the run is the one started from the same second modulo 2^32.
TEST_F(SnapshotTest, TheLargestClockWrapsAndPlacesAsItsSecondModuloTwoToThe32)
{
    const auto run = [this](const char *clock, const QString &out) {
        return RunHere({QStringLiteral("--figures"), QStringLiteral("0,1,2"),
                        QStringLiteral("--ticks"), QStringLiteral("3"), QStringLiteral("--size"),
                        QStringLiteral("200x150"), QStringLiteral("--clock"),
                        QString::fromLatin1(clock), QStringLiteral("--out"), out});
    };
    // The largest value is 2^63 - 1, which leaves 4294967295 modulo 2^32, the second run's clock.
    // One second later both stand at 0 modulo 2^32, so the two stay in step past the wrap.
    const ToolRun largest = run("9223372036854775807", QStringLiteral("largest.png"));
    const ToolRun low = run("4294967295", QStringLiteral("low.png"));

    ASSERT_EQ(largest.exitCode, 0) << largest.err.toStdString();
    ASSERT_EQ(low.exitCode, 0) << low.err.toStdString();
    const QByteArray frame = Contents(Path("largest.png"));
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_EQ(frame, Contents(Path("low.png")));
}

// A write that fails part way (the disk full) leaves the name as it was: no partial picture,
// no temporary file.
TEST_F(SnapshotTest, AFailedWriteLeavesNoPartialFile)
{
    {
        // The inner scope closes the file before the tool starts, so the old contents are on disk
        // by then.
        QFile earlier(Path("frame.png"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the frame before");
    }
    // The limit has to be smaller than the encoded frame. A picture that fitted under it would be
    // written in full and the run would succeed.
    const ToolRun run =
        RunHere({QStringLiteral("--figures"), QStringLiteral("0,1,2"), QStringLiteral("--clock"),
                 QStringLiteral("7"), QStringLiteral("--out"), QStringLiteral("frame.png")},
                FileSizeLimit(4096));

    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("could not write"))) << run.err.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"frame.png"});
    EXPECT_EQ(Contents(Path("frame.png")), QByteArray("the frame before"));
}

// The name goes into the generated test name, which googletest needs to be unique and free of
// spaces and punctuation.
struct BadArguments {
    const char *name;
    QStringList arguments;
};

class BadArgumentsTest : public SnapshotTest, public ::testing::WithParamInterface<BadArguments> {};

TEST_P(BadArgumentsTest, ExitsWithStatusTwoAndOneLine)
{
    const ToolRun run = RunHere(GetParam().arguments);

    EXPECT_EQ(run.exitCode, 2);
    // Exactly one newline means one line of complaint, with no usage text after it.
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    // The folder starts empty, so any file found here came from the rejected run.
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "nothing is written";
}

// Each case breaks one rule. Figure numbers run from 0 to 5, so 6 is the first one past the end;
// --every needs exactly one tick placeholder in the output name, so both none and two are refused.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadArgumentsTest,
    ::testing::Values(BadArguments{"UnknownOption", {"--bogus"}},
                      BadArguments{"NotANumber", {"--ticks", "many"}},
                      BadArguments{"NegativeTicks", {"--ticks", "-1"}},
                      BadArguments{"MissingValue", {"--ticks"}},
                      BadArguments{"EmptySize", {"--size", "0x0"}},
                      BadArguments{"AbsurdSize", {"--size", "100000x100"}},
                      BadArguments{"SizeWithoutHeight", {"--size", "700"}},
                      BadArguments{"UnknownFigure", {"--figures", "Шар"}},
                      BadArguments{"FigureNumberPastTheCatalogue", {"--figures", "0,6"}},
                      BadArguments{"ZeroInterval", {"--every", "0"}},
                      BadArguments{"IntervalWithoutTickInName", {"--every", "2"}},
                      BadArguments{"TwoTickPlaceholders", {"--every", "2", "--out", "e%d%d.png"}},
                      BadArguments{"UnsupportedFormat", {"--out", "frame.jpg"}},
                      BadArguments{"DepthPastThreeDigits", {"--depth", "1000"}},
                      BadArguments{"StrayArgument", {"extra"}},
                      BadArguments{"MissingPicture", {"--picture", "missing.png"}},
                      BadArguments{"CountPastTheRoom", {"--count", "100"}},
                      BadArguments{"NegativeCount", {"--count", "-1"}},
                      BadArguments{"UnknownView", {"--view", "order,shadows"}}),
    ByName());

TEST_F(SnapshotTest, HelpNamesTheOptions)
{
    const ToolRun run = RunHere({QStringLiteral("--help")});

    EXPECT_EQ(run.exitCode, 0);
    // The list is kept by hand: an option added to the tool is not checked until it is named here.
    for (const char *option : {"--size", "--figures", "--count", "--ticks", "--every", "--clock",
                               "--depth", "--transparency", "--brightness", "--picture",
                               "--show-rate", "--view", "--room-only", "--out"})
        EXPECT_TRUE(run.out.contains(QLatin1String(option))) << option;
}

TEST_F(SnapshotTest, VersionIsTheProgramsAndRunsNothing)
{
    for (const char *option : {"--version", "-v"}) {
        SCOPED_TRACE(option);
        const ToolRun run = RunHere({QString::fromLatin1(option)});
        EXPECT_EQ(run.exitCode, 0);
        // The version macro must be a string literal, as it is joined to its neighbours at compile
        // time. Equality rather than a search also rules out any further output.
        EXPECT_EQ(run.out.toStdString(), "kalvix-snapshot " KALVIX_VERSION "\n");
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("frame.png")))) << "no frame written";
    }
}

// Without the options that came later, a frame is what it was: the README's picture, made again.
TEST_F(SnapshotTest, TheReadmePictureIsMadeAgainPixelForPixel)
{
    const ToolRun run = RunHere(
        {"--figures", "0,1,2,3,4,5", "--ticks", "400", "--clock", "7", "--out", "room.png"});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // QImage counts images of different formats as unequal, so both sides are brought to one
    // format before the comparison.
    const QImage made = QImage(Path("room.png")).convertToFormat(QImage::Format_RGB32);
    const QImage readme = QImage(QStringLiteral(KALVIX_SOURCE_DIR "/docs/room.png"))
                              .convertToFormat(QImage::Format_RGB32);
    // A change meant to alter the drawing also needs docs/room.png made anew with the arguments
    // above.
    ASSERT_FALSE(readme.isNull());
    EXPECT_EQ(made, readme);
}

class SnapshotOptionsTest : public SnapshotTest {
protected:
    // The scene is fixed and more is appended to it, so two frames differ by the extra options
    // alone. The exit code is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QImage Frame(const QString &out, const QStringList &more = {})
    {
        const ToolRun run = RunHere(
            QStringList{"--figures", "0,1,2,3,4", "--ticks", "300", "--clock", "1", "--out", out} +
            more);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QImage(Path(out)).convertToFormat(QImage::Format_RGB32);
    }

    // The pixels of a and b outside rects that differ.
    static int DifferentOutside(const QImage &a, const QImage &b, const QList<QRect> &rects)
    {
        // The loops run over a's size, so b must be at least as large.
        int different = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const bool inside = std::any_of(rects.begin(), rects.end(),
                                                [&](const QRect &r) { return r.contains(x, y); });
                if (!inside && a.pixel(x, y) != b.pixel(x, y))
                    ++different;
            }
        return different;
    }
};

TEST_F(SnapshotOptionsTest, ThePictureTakesTheBackWallAndItsReflectionTheBand)
{
    // Green is 0, so darkening this colour leaves green at 0. The reflection is recognised by that
    // below.
    constexpr QRgb Magenta = qRgb(250, 0, 250);
    QImage picture(50, 40, QImage::Format_RGB32);
    picture.fill(Magenta);
    // The name says JPEG while the data is PNG, so a reader that trusted the extension would fail
    // here.
    ASSERT_TRUE(picture.save(Path("picture.jpg"), "PNG")); // known by its contents

    const QImage plain = Frame(QStringLiteral("plain.png"));
    const QImage hung = Frame(QStringLiteral("hung.png"), {"--picture", "picture.jpg"});
    // The wall covers rows 112 to 287. The band begins right below at 288 and is 88 rows high,
    // half the wall's 176.
    const QRect wall(195, 112, 310, 176);
    const QRect band(195, 288, 310, 88);

    EXPECT_EQ(DifferentOutside(plain, hung, {wall, band}), 0);
    // The exact colour may appear on the wall alone, since the reflection is darkened. Bodies hide
    // part of the wall, so a quarter of its area, 13640 pixels, is enough.
    int magenta = 0;
    for (int y = 0; y < hung.height(); ++y)
        for (int x = 0; x < hung.width(); ++x)
            if (hung.pixel(x, y) == Magenta) {
                ++magenta;
                ASSERT_TRUE(wall.contains(x, y)) << x << ", " << y;
            }
    EXPECT_GT(magenta, wall.width() * wall.height() / 4) << "the wall behind the bodies";
    // The reflection: the same hue darkened, next to the wall brighter than far from it.
    const QColor near = hung.pixelColor(band.left() + 2, band.top() + 1);
    // The two samples share column 197: near is row 289, just under the wall, and far is row 374,
    // close to the band's lower edge.
    const QColor far = hung.pixelColor(band.left() + 2, band.bottom() - 1);
    EXPECT_EQ(near.green(), 0);
    EXPECT_GT(near.red(), far.red());
    EXPECT_GT(far.red(), 0);
}

TEST_F(SnapshotOptionsTest, TheRateGoesInTheCornerOverTheFrame)
{
    const QImage plain = Frame(QStringLiteral("plain.png"));
    const QImage rated = Frame(QStringLiteral("rated.png"), {"--show-rate"});

    EXPECT_EQ(DifferentOutside(plain, rated, {QRect(0, 0, 400, 40)}), 0);
    EXPECT_EQ(rated.pixel(5, 5), qRgb(16, 16, 24)) << "the dark box";
    EXPECT_NE(plain.pixel(5, 5), rated.pixel(5, 5));
    // The box colour has a grey value of 17, far below 200, so the box itself adds nothing to the
    // count.
    int light = 0; // the text
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 400; ++x)
            light += qGray(rated.pixel(x, y)) > 200 ? 1 : 0;
    EXPECT_GT(light, 100);
}

// Each view changes the frame written, and a list draws every view it names: the frame with
// two views differs from the frame with either.
TEST_F(SnapshotOptionsTest, TheViewsGoOverTheFrame)
{
    const QImage plain = Frame(QStringLiteral("plain.png"));
    // Frames are kept in the order of the list below, and the last checks pick normals as index 2
    // and pick as index 5. Reordering the list means changing those indices.
    std::vector<QImage> each;
    for (const char *view : {"wireframe", "hidden", "normals", "order", "perspective", "pick"}) {
        each.push_back(Frame(QStringLiteral("%1.png").arg(QLatin1String(view)),
                             {"--view", QLatin1String(view)}));
        EXPECT_NE(each.back(), plain) << view;
        EXPECT_EQ(each.back().size(), plain.size()) << view;
    }
    const QImage both = Frame(QStringLiteral("both.png"), {"--view", "normals,pick"});
    EXPECT_NE(both, each[2]);
    EXPECT_NE(both, each[5]);
}

} // namespace
