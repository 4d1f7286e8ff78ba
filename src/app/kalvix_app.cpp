#include "app/kalvix_app.h"

#include "app/frame_geometry.h"
#include "app/icon_resource.h"
#include "app/kalvix_window.h"
#include "app/mdi_frame.h"
#include "app/proportional_font.h"
#include "app/qt_translations.h"
#include "app/room_shell.h"
#include "app/window_bound.h"
#include "body/body_transforms.h"
#include "platform/command_ids.h"
#include "platform/resource_check.h"
#include "scene/start_figures.h"

#include <QScreen>
#include <QSessionManager>
#include <QSettings>
#include <QTextStream>

namespace {

const char *const FrameCaption = "Компьютерная графика";
constexpr int FrameMenuId = 100;
constexpr int FrameIconId = 100;

// Three quarters of the screen, like the original platform's default for a main window.
QSize DefaultFrameSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize available = screen != nullptr ? screen->availableSize() : QSize(1024, 768);
    return available * 3 / 4;
}

} // namespace

TKalvixApp::TKalvixApp(int &argc, char **argv) : application(argc, argv)
{
    QGuiApplication::setDesktopFileName(QStringLiteral(KALVIX_APP_ID));
    InstallQtTranslations(application); // without the catalogue Qt's texts stay English
    if (const QFont font = ProportionalFont(QApplication::font()); font != QApplication::font())
        QApplication::setFont(font);
    ConnectSessionEnd();
}

TKalvixApp::~TKalvixApp() = default;

void TKalvixApp::ConnectSessionEnd()
{
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [this](QSessionManager &manager) {
                         // Without leave to interact the question cannot be shown, and the
                         // original gives no other way to refuse.
                         if (!mainWindow || !manager.allowsInteraction())
                             return;
                         const bool agreed = mainWindow->QueryEndSession();
                         manager.release();
                         if (!agreed)
                             manager.cancel();
                     });
#endif
}

void TKalvixApp::InitMainWindow()
{
    auto *client = new TKalvixWindow; // owned by the frame from its construction on
    auto frame =
        std::make_unique<TMDIFrame>(QString::fromUtf8(FrameCaption), FrameMenuId, client, *this);
    frame->SetIcon(IconResource(FrameIconId));
    frame->resize(DefaultFrameSize());
    BoundWindow(*frame);
    SetMainWindow(std::move(frame));
}

void TKalvixApp::SetMainWindow(std::unique_ptr<TMDIFrame> frame)
{
    mainWindow = std::move(frame);
}

int TKalvixApp::Run()
{
    return Run(KalvixOptions());
}

int TKalvixApp::Run(const KalvixOptions &options)
{
    // A broken build says so and stops, instead of running without them.
    if (!CheckResources(QStringLiteral(":/"), {FrameIconId, TKalvixWindow::SceneIconId}))
        return 1;
    if (options.Seed)
        SetPlacementClock(CountingClock(*options.Seed));
    if (options.Shown != KalvixOptions::Mode::Window) {
        TRoomShell shell(options);
        if (const QString error = shell.Show(); !error.isEmpty()) {
            QTextStream(stderr) << QCoreApplication::applicationName() << ": " << error << Qt::endl;
            return 2; // as a mistake on the command line
        }
        return QApplication::exec();
    }
    ShowMainWindow(options);
    return QApplication::exec();
}

void TKalvixApp::ShowMainWindow(const KalvixOptions &options)
{
    InitMainWindow();
    mainWindow->Client()->NewRooms = options.Rooms;
    RememberFrameGeometry();
    mainWindow->Create();
    mainWindow->show();
    if (options.StartFigures)
        AddStartFigures(*mainWindow->Client()->OpenScene(), *options.StartFigures);
}

// Where the user left the frame, the next run opens it, which the original did not: it
// persisted nothing and always opened at the platform's default place.
void TKalvixApp::RememberFrameGeometry()
{
    settings = UserSettings();
    RestoreFrameGeometry(*mainWindow, *settings);
    QObject::connect(mainWindow.get(), &TMDIFrame::Closing, settings.get(),
                     [this] { SaveFrameGeometry(*mainWindow, *settings); });
}

bool TKalvixApp::HasCommand(int id) const
{
    return id == CM_EXIT;
}

void TKalvixApp::Command(int id)
{
    if (id == CM_EXIT && mainWindow)
        mainWindow->close();
}
