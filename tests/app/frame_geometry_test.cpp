#include "app/frame_geometry.h"
#include "app/kalvix_app.h"
#include "app/kalvix_window.h"
#include "app/mdi_frame.h"
#include "modal_driver.h"
#include "platform/command_ids.h"
#include "platform/tdialog.h"
#include "qt_test_application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The program's settings go to a folder of the test's own, set before Qt first looks for it:
// Qt keeps the folder it found for the rest of the process.
const std::unique_ptr<QTemporaryDir> config = [] {
    auto dir = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", dir->path().toLocal8Bit());
    return dir;
}();

[[maybe_unused]] const bool usesProgramApp = RunTestsUnder<TKalvixApp>();

QString SettingsFile()
{
    return config->filePath(QStringLiteral("io.github.kalvix.Kalvix/kalvix.conf"));
}

void WriteSettings(const QByteArray &text)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(SettingsFile()).path()));
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class FrameGeometryTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(QFileInfo(SettingsFile()).path()).removeRecursively(); }

    // A run of the program: the frame as it opens, then whatever the user does with it.
    static TMDIFrame &StartRun()
    {
        App().ShowMainWindow(KalvixOptions());
        return *App().MainWindow();
    }

    // Ends the run through the exit question, answered with the button id.
    static void Close(TMDIFrame &frame, int answer)
    {
        ModalDriver driver([answer](QWidget *modal) {
            auto *question = qobject_cast<TDialog *>(modal);
            ASSERT_NE(question, nullptr);
            question->ControlAs<QPushButton>(answer)->click();
        });
        frame.close();
        EXPECT_TRUE(driver.Ran());
    }

    static QSize DefaultSize() { return QGuiApplication::primaryScreen()->availableSize() * 3 / 4; }

    static TKalvixApp &App() { return TestApplication<TKalvixApp>(); }
};

TEST_F(FrameGeometryTest, SizeAndPlaceComeBackInTheNextRun)
{
    TMDIFrame &first = StartRun();
    EXPECT_EQ(first.size(), DefaultSize()) << "nothing kept yet";
    const QRect chosen(QPoint(70, 50), QSize(640, 430));
    first.setGeometry(chosen);
    first.Client()->CmOpenScene();
    Close(first, IDOK);
    EXPECT_TRUE(QFile::exists(SettingsFile()));

    TMDIFrame &second = StartRun();
    EXPECT_EQ(second.geometry(), chosen);
    EXPECT_FALSE(second.isMaximized());
    EXPECT_TRUE(second.Client()->subWindowList().isEmpty()) << "the rooms are not kept";
    Close(second, IDOK);
}

TEST_F(FrameGeometryTest, MaximisedComesBackMaximisedWithItsNormalPlace)
{
    TMDIFrame &first = StartRun();
    const QRect normal(QPoint(40, 30), QSize(600, 420));
    first.setGeometry(normal);
    first.showMaximized();
    Close(first, IDOK);

    TMDIFrame &second = StartRun();
    EXPECT_TRUE(second.isMaximized());
    second.showNormal();
    EXPECT_EQ(second.geometry(), normal);
    Close(second, IDOK);
}

// Cancel in the exit question keeps the program running and the settings as they were.
TEST_F(FrameGeometryTest, OnlyAnAgreedCloseIsKept)
{
    TMDIFrame &frame = StartRun();
    frame.setGeometry(QRect(QPoint(20, 20), QSize(500, 400)));
    Close(frame, IDCANCEL);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_FALSE(QFile::exists(SettingsFile()));
    Close(frame, IDOK);
    EXPECT_TRUE(QFile::exists(SettingsFile()));
}

struct BadSettings {
    std::string Name;
    std::function<void()> Make;
    bool Mended; // the run's close writes good settings in their place
};

class BadSettingsTest : public FrameGeometryTest,
                        public ::testing::WithParamInterface<BadSettings> {};

// Settings that hold nothing usable leave the frame at its default size, and the run goes on
// as without them; where the file can be written, its close keeps the frame for the next run.
TEST_P(BadSettingsTest, FrameOpensAtItsDefaultSize)
{
    GetParam().Make();
    TMDIFrame &frame = StartRun();
    EXPECT_EQ(frame.size(), DefaultSize());
    EXPECT_FALSE(frame.isMaximized());
    const QRect chosen(QPoint(30, 40), QSize(520, 410));
    frame.setGeometry(chosen);
    Close(frame, IDOK);
    EXPECT_FALSE(frame.isVisible());

    TMDIFrame &next = StartRun();
    EXPECT_EQ(next.geometry() == chosen, GetParam().Mended) << next.geometry().width();
    Close(next, IDOK);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsTest,
    ::testing::Values(
        BadSettings{"Missing", [] {}, true}, BadSettings{"Empty", [] { WriteSettings(""); }, true},
        BadSettings{"GeometryNotQts", [] { WriteSettings("[frame]\ngeometry=@ByteArray(0123)\n"); },
                    true},
        BadSettings{"GeometryNotBytes", [] { WriteSettings("[frame]\ngeometry=640x480\n"); }, true},
        BadSettings{"NotSettingsAtAll",
                    [] { WriteSettings(QByteArray("\x89PNG\r\n\x1a\n\0\0[[=", 14)); }, true},
        // a folder where the file should be: it cannot be read, not even by root
        BadSettings{"Unreadable", [] { ASSERT_TRUE(QDir().mkpath(SettingsFile())); }, false}),
    [](const ::testing::TestParamInfo<BadSettings> &c) { return c.param.Name; });

} // namespace
