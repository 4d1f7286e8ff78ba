#pragma once

#include "body/figue.h"
#include "body/spisok_object.h"
#include "pictures/picture_fit.h"
#include "platform/base_demo_window.h"
#include "platform/device_context.h"
#include "view/body_drawing.h"
#include "view/floor_reflections.h"
#include "view/frame_cap.h"
#include "view/frame_picture.h"
#include "view/rate_readout.h"
#include "view/room_dialogs.h"
#include "view/room_input.h"
#include "view/room_views.h"
#include "view/view_set.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QTransform>
#include <memory>
#include <optional>

// The view of one room: its geometry, its figures, the empty-room picture drawn once per resize,
// and the back buffer in which every frame is composed before it reaches the screen.
// Room units: x from 0 to Width across the front plane, y from 0 to Height down it, z from 0 at
// the front plane to LongZ at the back wall; a view point is drawn at (x / Scale, y / Scale).
// Pixels are the screen's own (device pixels): ClientWidth x ClientHeight is the window's
// logical size times its device pixel ratio, so a room on a high-density screen is drawn sharp;
// for a client beyond the pictures' bound (picture_bound.h) it is the size the room is drawn at,
// and the picture is stretched over the window.
// What the room does is told by the files beside it (room_picture.h, floor_reflections.h,
// room_input.h, room_dialogs.h, room_views.h, frame_picture.h); the members of those names
// forward there.
class TMoveToLineToWindow : public TBaseDemoWindow {
    Q_OBJECT

public:
    static constexpr float ReflectionSqueeze = 2.12f; // of the reflections toward the floor line
    static constexpr char32_t PauseKey = U'\u0437';   // Cyrillic small letter ze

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
    // nothing while the room is out of sight (out_of_sight.h), or while its frame cap holds
    // this tick back (a step while the animation stands is always shown).
    void Paint();
    virtual void ComposeFrame(); // virtual so that tests can count the frames composed
    void DrawFloorReflections(float squeeze, int tintRed, int tintGreen, int tintBlue, float weight)
    {
        if (BackDC)
            DrawFigureReflections(*this, *BackDC, squeeze, tintRed, tintGreen, tintBlue, weight,
                                  partPoints.front());
    }
    // One figure's reflection, into target; touches that figure's body and room alone.
    void DrawFloorReflection(Figue &f, PolygonTarget &target, float squeeze, int tintRed,
                             int tintGreen, int tintBlue, float weight, BodyPoints &room) const
    {
        DrawFigureReflection(*this, f, target, squeeze, tintRed, tintGreen, tintBlue, weight, room);
    }

    virtual void EditFigure(Figue *f) { EditFigureOptions(*this, *f); }
    void EvLButtonDown(QPoint point); // the point in the room's pixels
    // The pick rule: the nearest body whose square holds the point (the room's pixels), or null.
    Figue *FigureAt(QPoint point) { return PickFigure(Figures, Scale, point); }
    void EvChar(char32_t ch);
    void CmSceneOptions() { EditSceneOptions(*this); }
    void CmPause();

    // The figure under the cursor, or the one Tab and Shift+Tab have reached: its outline is
    // drawn over the frame on the screen, never into it, and Enter opens its options.
    Figue *Highlighted() const { return highlighted; }
    void Highlight(Figue *f);
    void CycleHighlight(bool forward) { ::CycleHighlight(*this, forward); }
    void RemoveAllFigures();

    // The frame as the room shows it, in device pixels, views included but not the highlight
    // (a pointer aid, no part of the frame): what «Сохранить картинку…» writes and Ctrl+C copies.
    QImage ShownFrame();
    void CmSavePicture() { SavePictureOf(*this); }
    void CmCopyPicture() { CopyPictureOf(*this); }

    bool HasCommand(int id) const override;
    void Command(int id) override;

    // Hangs wall on the back wall in place of picture 1002, fitted to the wall's shape as fit
    // says, and on the floor its reflection as it is seen, derived as picture 1003 is from 1002.
    void HangPicture(const QImage &wall, PictureFit fit);
    // The tick-rate readout in the frame's corner, drawn after the bodies; off by default.
    void SetShowRate(bool on, RateReadout::Clock clock = {});
    RateReadout *Readout() const { return rateReadout.get(); } // null while it is off
    // How often the ticks send a frame: every tick unless set. No refresh given: the rate of
    // the screen the room is on at each tick, so a room moved to another screen follows it.
    void SetFrameRate(FrameRate rate, FrameCap::Clock clock = {}, FrameCap::Refresh refresh = {});
    const FrameCap &Cap() const { return frameCap; }
    // The next tick sends its frame whatever the cap: the room stood still for a dialog.
    void SendNextTick() { frameCap.SendNextTick(); }

    // The views of the drawing shown over this room's frames (pipeline_views.h); none by
    // default. They never reach BackBitmap or RoomBitmap.
    ViewSet Views() const { return views; }
    void SetViews(ViewSet shown);
    // Draws the views that are on over the frame the painter holds, in the picture's pixels
    // (ClientWidth x ClientHeight); returns at once when none is.
    void DrawViews(QPainter &painter)
    {
        DrawRoomViews(painter, *this, views, viewCursor, ViewUnit(builtRatio));
    }
    // The perspective view's cursor, in the room's pixels, while that view is on; none takes it
    // away.
    void FollowViewCursor(std::optional<QPoint> at);

    QPoint RoomPoint(QPointF logical) const; // a point of the window in the room's pixels
    QTransform PictureToWindow() const;      // the room's pixels to the window's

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
    int RoomNumber = 1; // the room's number in this run, for the name its picture is offered

protected:
    virtual void EvRButtonDown() {}

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override; // Tab cycles the highlight, staying in the room

private:
    qreal DeviceRatio() const;
    void FollowDeviceRatio();
    void ShowSplash(QPainter &painter);
    void MeasureFigures();
    void DrawRateReadout();
    void DrawHighlight(QPainter &painter);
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
    FrameCap frameCap;
    Figue *highlighted = nullptr; // one of Figures, or null: cleared as its figure goes
    ViewSet views;
    std::optional<QPoint> viewCursor; // in the picture's pixels, while the perspective view is on
    QImage hungPicture;               // the user's picture as hung, before it is fitted to the wall
    PictureFit hungFit = PictureFit::Stretch;
    QSize fittedFor; // the wall size WallBitmap was fitted to
    // Each part of a frame draws with points of its own, made here on this thread: which thread
    // takes which part then never decides when one is made.
    std::vector<BodyPoints> partPoints = std::vector<BodyPoints>(1);
};
