// The resources the program needs, checked at its start through the loaders it uses: each one
// that does not load is named on standard error, and the check fails.
#include "platform/resource_check.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Returns an empty array both for an empty file and for one that cannot be opened; callers that
// need contents must check.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of the compiled-in resources in a folder, to break one at a time.
class ResourceCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString from = it.next();
            // Dropping the leading ":/" keeps the layout: ":/menus/100.json" becomes
            // "menus/100.json" under the folder.
            const QString to = folder.filePath(from.mid(2));
            if (from.startsWith(QStringLiteral(":/qt-project.org")))
                continue; // Qt's own
            // QFile::copy does not create missing folders, so the parent has to exist first.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
            ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
        }
    }

    QString PathOf(const char *resource) const { return folder.filePath(resource); }

    // Replaces the whole file. The file closes on return, which flushes it before a following
    // Check reads it. A failed assertion leaves only this function, not the calling test.
    void Write(const char *resource, const QByteArray &contents) const
    {
        QFile file(PathOf(resource));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(contents), contents.size());
    }

    // Runs the check on the copy: whether it passed, and what it wrote to standard error.
    std::pair<bool, std::string> Check() const
    {
        testing::internal::CaptureStderr();
        // The list holds the ids of the icons to check; 200 stands for icons/200.png. The result
        // is stored first because the check must finish before the captured text is fetched.
        const bool passed = CheckResources(folder.path(), {200});
        return {passed, testing::internal::GetCapturedStderr()};
    }

    // Each test gets a fresh fixture and so a fresh folder, deleted with it; damage done by one
    // test cannot reach another.
    QTemporaryDir folder;
};

TEST(Resources, TheBuildsOwnLoad)
{
    testing::internal::CaptureStderr();
    EXPECT_TRUE(CheckResources(QStringLiteral(":/"), {200}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The baseline for the tests below: an untouched copy passes silently, so a later complaint comes
// from what the test changed.
TEST_F(ResourceCopy, ACopyOfTheBuildsOwnLoads)
{
    EXPECT_EQ(Check(), (std::pair<bool, std::string>{true, ""}));
}

// The lines of the check's own, without the warnings of Qt's image decoders.
std::vector<std::string> OurLines(const std::string &errors)
{
    std::vector<std::string> lines;
    // With position 0, rfind can match only at the start of the line, which makes this a prefix
    // test.
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("kalvix: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

QByteArray Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to tell it from.
    image.save(&buffer, "BMP");
    return bmp;
}

// One way to damage a resource. The message is only the start of what is expected, so a case can
// stop before details that vary, such as an offset or a decoder's reason.
struct Broken {
    const char *name;
    const char *resource;
    std::function<QByteArray(const QByteArray &)> breaks; // the resource's text to what it becomes
    const char *message;                                  // after "kalvix: resource <path> "
};

TEST_F(ResourceCopy, EachBrokenResourceIsNamedAndFailsTheCheck)
{
    // Both helpers return functions that run later, in the loop, so they capture by value. An edit
    // replaces every occurrence of its text and must match the resource byte for byte; if nothing
    // matches, the resource stays good and the case fails.
    const auto replaced = [](QByteArray by) { return [by](const QByteArray &) { return by; }; };
    const auto edited = [](const char *from, const char *to) {
        return [from, to](QByteArray text) { return text.replace(from, to); };
    };
    const Broken cases[] = {
        {"truncated menu", "menus/100.json",
         [](const QByteArray &text) { return text.left(text.size() / 2); },
         "does not parse: unterminated object at offset"},
        {"menu without popups", "menus/100.json", replaced(R"({"popups": []})"),
         "is a menu without popups"},
        {"menu item without text", "menus/100.json", edited(R"("text": "В&ыход")", R"("txt": 1)"),
         "is not a menu: each popup needs a text and items, each item an id and a text or to be a "
         "separator"},
        {"empty picture", "bitmaps/1002.bmp", replaced({}), "does not load: the file is empty"},
        {"text for a picture", "bitmaps/1004.bmp", replaced("BM not really"),
         "does not load: not a picture"},
        {"picture of another size", "bitmaps/1003.bmp", replaced(Picture(250, 200)),
         "is 250 x 200 pixels, not 250 x 100"},
        {"control without a kind", "dialogs/PROBA.json", edited(R"("kind": "button", )", ""),
         "is not a dialog template: each control needs an id and a kind"},
        {"dialog without a size", "dialogs/ADD_FIGUE.json", edited(R"("w")", R"("width")"),
         "is a dialog template without a size (w and h)"},
        {"dialog without controls", "dialogs/IDD_OSCENA.json",
         edited(R"("controls")", R"("items")"), "is a dialog template without controls"},
        {"truncated icon", "icons/200.png", [](const QByteArray &png) { return png.left(40); },
         "does not load: "},
    };
    for (const Broken &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray good = Read(PathOf(c.resource));
        // An empty array would mean the resource could not be read, and writing it back below
        // would not mend anything.
        ASSERT_FALSE(good.isEmpty());
        Write(c.resource, c.breaks(good));
        const auto [passed, errors] = Check();
        EXPECT_FALSE(passed);
        const std::string line =
            "kalvix: resource " + PathOf(c.resource).toStdString() + " " + c.message;
        const std::vector<std::string> ours = OurLines(errors); // Qt's decoders may warn too
        // Exactly one line: damage to one resource must not bring complaints about others.
        ASSERT_EQ(ours.size(), 1u) << errors;
        EXPECT_EQ(ours[0].substr(0, line.size()), line);
        // Mends the resource before the next case, which would otherwise find two lines instead of
        // one.
        Write(c.resource, good);
    }
    EXPECT_EQ(Check().first, true) << "every resource mended again";
}

// A resource left out of the build, and one template found without regard to case, as the
// dialogs find theirs.
TEST_F(ResourceCopy, AMissingResourceIsNamed)
{
    // Only the case of the name changes, and the expected output has no line for it, so the
    // template must still be found.
    ASSERT_TRUE(QFile::rename(PathOf("dialogs/PROBA.json"), PathOf("dialogs/proba.json")));
    ASSERT_TRUE(QFile::remove(PathOf("icons/200.png")));
    ASSERT_TRUE(QFile::remove(PathOf("dialogs/OPTIONS_TELO.json")));
    // Compares the whole output, so the order counts as well: the icon is reported before the
    // dialog.
    EXPECT_EQ(Check(),
              (std::pair<bool, std::string>{
                  false, "kalvix: resource " + PathOf("icons/200.png").toStdString() +
                             " is missing\nkalvix: resource " +
                             PathOf("dialogs/OPTIONS_TELO.json").toStdString() + " is missing\n"}));
}

} // namespace

namespace {

// An icon of several sizes in a folder of its own, each size checked.
TEST_F(ResourceCopy, AnIconOfSizesIsCheckedSizeBySize)
{
    // An icon of several sizes is a folder named by its id with one picture per side, here
    // icons/100/16.png and icons/100/32.png, while icon 200 remains a single file. The check must
    // take both forms in one call.
    ASSERT_TRUE(QDir().mkpath(PathOf("icons/100")));
    for (const int side : {16, 32}) {
        QImage picture(side, side, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("icons/100/%1.png").arg(side))));
    }
    testing::internal::CaptureStderr();
    EXPECT_TRUE(CheckResources(folder.path(), {100, 200}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A PNG starts with an 8-byte signature and a 25-byte header chunk, so 40 bytes keep those 33
    // and break off 7 bytes later: recognisable as a PNG, but without its pixels.
    Write("icons/100/32.png", Read(PathOf("icons/100/32.png")).left(40));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CheckResources(folder.path(), {100, 200}));
    const std::string errors = testing::internal::GetCapturedStderr();
    // Searches instead of comparing the whole text, since image decoders may add warnings of their
    // own.
    EXPECT_NE(errors.find("kalvix: resource " + PathOf("icons/100/32.png").toStdString() +
                          " does not load"),
              std::string::npos)
        << errors;
    // The intact size must go unmentioned, which shows that sizes are judged one by one.
    EXPECT_EQ(errors.find("16.png"), std::string::npos) << errors;
}

} // namespace
