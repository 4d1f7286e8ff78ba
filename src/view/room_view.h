#pragma once

#include "body/figue.h"
#include "body/spisok_object.h"
#include "pictures/picture_fit.h"
#include "platform/base_demo_window.h"
#include "platform/device_context.h"
#include "view/body_drawing.h"
#include "view/rate_readout.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <memory>

// The view of one room: its geometry, its figures, the empty-room picture drawn once per resize,
// and the back buffer in which every frame is composed before it reaches the screen.
// Room units: x from 0 to Width across the front plane, y from 0 to Height down it, z from 0 at
// the front plane to LongZ at the back wall; a view point is drawn at (x / Scale, y / Scale).
// Pixels are the screen's own (device pixels): ClientWidth x ClientHeight is the window's
// logical size times its device pixel ratio, so a room on a high-density screen is drawn sharp;
// for a client beyond the pictures' bound (picture_bound.h) it is the size the room is drawn at,
// and the picture is stretched over the window.
class TMoveToLineToWindow : public TBaseDemoWindow {
    Q_OBJECT

public:
    explicit TMoveToLineToWindow(QWidget *parent = nullptr);
    ~TMoveToLineToWindow() override;

    // Runs once, after construction and before the first resize (the window's creation).
    virtual void SetupWindow();
    void RebuildView(int cx, int cy); // the client size in device pixels, bounded here
    void BuildBackBuffer();
    void ReleaseBackBuffer();
    void DrawRoom();
    static void FillQuad(DeviceContext &dc, const QPoint points[4], int penRed, int penGreen,
                         int penBlue, int brushRed, int brushGreen, int brushBlue, int penWidth);

    // Composes a frame in BackBitmap (room, reflections, bodies far to near) and shows it;
    // nothing while the room is out of sight (out_of_sight.h).
    void Paint();
    virtual void ComposeFrame(); // virtual so that tests can count the frames composed
    void DrawFloorReflections(float squeeze, int tintRed, int tintGreen, int tintBlue,
                              float weight);
    // One figure's reflection, into target; touches that figure's body and room alone.
    void DrawFloorReflection(Figue &f, PolygonTarget &target, float squeeze, int tintRed,
                             int tintGreen, int tintBlue, float weight, BodyPoints &room) const;

    virtual void EditFigure(Figue *f);
    void EvLButtonDown(QPoint point); // the point in the room's pixels
    void EvChar(char32_t ch);
    void CmSceneOptions();
    void CmPause();

    bool HasCommand(int id) const override;
    void Command(int id) override;

    // Hangs wall on the back wall in place of picture 1002, fitted to the wall's shape as fit
    // says, and on the floor its reflection as it is seen, derived as picture 1003 is from 1002.
    void HangPicture(const QImage &wall, PictureFit fit);
    // The tick-rate readout in the frame's corner, drawn after the bodies; off by default.
    void SetShowRate(bool on, RateReadout::Clock clock = {});
    RateReadout *Readout() const { return rateReadout.get(); } // null while it is off

    int ClientWidth = 0;
    int ClientHeight = 0;
    SpisokObject Figures;
    int Width = 700;
    int Height = 0;
    int LongZ = 500;
    int VanishZ = 400;
    double Scale = 0.0;
    QImage WallBitmap;
    QImage FloorBitmap;
    int Paused = 0;
    double Transparency = 0.3f;
    double Brightness = 0.99;
    QImage BackBitmap;
    QImage RoomBitmap;
    std::unique_ptr<DeviceContext> BackDC; // holds BackBitmap from one resize to the next
    QImage SplashBitmap;

protected:
    virtual void EvRButtonDown() {}

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qreal DeviceRatio() const;
    void FollowDeviceRatio();
    void ShowSplash(QPainter &painter);
    int LimitedSize(Figue &f, int tenths) const;
    void RemoveFigure(Figue *f);
    void MeasureFigures();
    void DrawRateReadout();
    void FitHungPicture(QSize wall);

    QPainter windowPainter;     // begun in each paint event; kept so that its data is made once
    QRegion wholeClient;        // rect() as a region, kept so that a tick's repaint builds none
    bool freshFrame = false;    // BackBitmap holds a frame composed by Paint, not yet shown
    bool splashPending = false; // a resize happened: the next paint shows the splash picture
    qreal builtRatio = 1.0;     // the device pixel ratio the client size was measured at
    int boundsCount = -1;       // the figures mostFaces and mostCorners were measured over
    std::size_t mostFaces = 0;
    std::size_t mostCorners = 0;
    std::unique_ptr<RateReadout> rateReadout;
    QImage hungPicture; // the user's picture as hung, before it is fitted to the wall
    PictureFit hungFit = PictureFit::Stretch;
    QSize fittedFor; // the wall size WallBitmap was fitted to
    // Each part of a frame draws with points of its own, made here on this thread: which thread
    // takes which part then never decides when one is made.
    std::vector<BodyPoints> partPoints = std::vector<BodyPoints>(1);
};
