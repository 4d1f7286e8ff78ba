// The views of the drawing: each drawn over the frame and never into it, each showing on its
// pixels what the drawing does. One table, a case a view (or a view in another room).
#include "case_names.h"
#include "view/pipeline_views.h"
#include "view/room_view.h"
#include "view/view_set.h"
#include "view_test_support.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

constexpr QRgb WallColour = qRgb(10, 90, 10);
constexpr QRgb FloorColour = qRgb(90, 10, 90);

// Records what a click picks instead of opening the dialog.
class ViewRoom : public TMoveToLineToWindow {
public:
    void EditFigure(Figue *f) override { picked = f; }

    Figue *picked = nullptr;
};

// The faces the next BuildPending builds: each a list of corners in the order added.
std::vector<std::vector<Tochka>> pendingFaces;

void BuildPending(Telo &body)
{
    int corners = 0;
    for (const std::vector<Tochka> &face : pendingFaces)
        corners += static_cast<int>(face.size());
    body.View = std::make_shared<Spisok>(corners);
    body.Faces = std::make_shared<Grani>(static_cast<int>(pendingFaces.size()));
    int number = 0;
    for (const std::vector<Tochka> &face : pendingFaces) {
        for (const Tochka &p : face) {
            body.View->Add(p.x, p.y, p.z);
            body.Faces->AddVertex(++number);
        }
        body.Faces->NextFace();
    }
}

// A figure of those faces, its data up to date as after a tick.
Figue &AddBody(TMoveToLineToWindow &room, std::vector<std::vector<Tochka>> faces, Rgb colour,
               int cullBackFaces = 0)
{
    pendingFaces = std::move(faces);
    auto f = std::make_unique<Figue>(BuildPending, "Тело");
    Telo &body = f->GetTelo();
    body.Model = std::make_shared<Spisok>(body.View->Capacity());
    body.Model->CopySlots(*body.View);
    body.Red = colour.Red;
    body.Green = colour.Green;
    body.Blue = colour.Blue;
    f->CullBackFaces = cullBackFaces;
    f->Update();
    Figue &added = *f;
    room.Figures.Add(std::move(f));
    return added;
}

// The unit diamond's corners (its normal (0, 0, 1)) turned by yaw about the y axis, then by
// pitch about the x axis, scaled by radius and moved to centre.
std::vector<Tochka> TurnedSquare(Tochka centre, double radius, double yaw, double pitch)
{
    std::vector<Tochka> corners;
    for (const Tochka p : {Tochka{0, -1, 0}, Tochka{-1, 0, 0}, Tochka{0, 1, 0}, Tochka{1, 0, 0}}) {
        const Tochka y{p.x * std::cos(yaw) + p.z * std::sin(yaw), p.y,
                       -p.x * std::sin(yaw) + p.z * std::cos(yaw)};
        const Tochka x{y.x, y.y * std::cos(pitch) - y.z * std::sin(pitch),
                       y.y * std::sin(pitch) + y.z * std::cos(pitch)};
        corners.push_back(centre + x * radius);
    }
    return corners;
}

// The normal as the faces compute it from the last three corners added.
Tochka NormalOf(const std::vector<Tochka> &added)
{
    const std::size_t k = added.size();
    const Tochka p0 = added[k - 1], p1 = added[k - 2], p2 = added[k - 3];
    const Tochka n = Cross(p1 - p0, p2 - p1);
    return n * (1.0 / std::sqrt(Dot(n, n)));
}

struct Pictures {
    QImage room;  // the empty room
    QImage frame; // the frame, as without views
    QImage shown; // the frame with the view over it
};

bool Changed(const Pictures &p, int x, int y)
{
    return p.shown.pixel(x, y) != p.frame.pixel(x, y);
}

// Whether a pixel of the 3 x 3 block around p is changed; p truncated.
bool ChangedNear(const Pictures &p, QPointF at)
{
    const int cx = static_cast<int>(at.x());
    const int cy = static_cast<int>(at.y());
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
            if (p.shown.rect().contains(x, y) && Changed(p, x, y))
                return true;
    return false;
}

QPoint PixelOf(Tochka p, double scale)
{
    return {static_cast<int>(p.x / scale), static_cast<int>(p.y / scale)};
}

struct ViewCase {
    const char *name;
    PipelineView view;
    QSize client;
    std::function<void(ViewRoom &)> fill;
    std::function<void(ViewRoom &, const Pictures &)> check;
};

void PrintTo(const ViewCase &c, std::ostream *os)
{
    *os << c.name;
}

// «Каркас»: two diamonds, one with its reflection on the floor. Over the empty room only their
// outlines: pixels of the filled faces' edges, in the faces' colours.
void FillWireframe(ViewRoom &room)
{
    AddDiamond(room, {250, 250, 300}, 30, {200, 60, 60}); // its reflection at y 358..387
    AddDiamond(room, {500, 150, 0}, 40, {60, 200, 60});
}

void CheckWireframe(ViewRoom &room, const Pictures &p)
{
    int outline = 0;
    int filled = 0;
    for (int y = 0; y < p.shown.height(); ++y)
        for (int x = 0; x < p.shown.width(); ++x) {
            filled += p.frame.pixel(x, y) != p.room.pixel(x, y) ? 1 : 0;
            if (p.shown.pixel(x, y) == p.room.pixel(x, y))
                continue;
            ++outline;
            ASSERT_EQ(p.shown.pixel(x, y), p.frame.pixel(x, y))
                << x << ", " << y << ": the face's own colour, where the frame fills it";
            bool onEdge = false; // next to a pixel that no face fills
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    onEdge = onEdge || !p.frame.rect().contains(x + dx, y + dy) ||
                             p.frame.pixel(x + dx, y + dy) == p.room.pixel(x + dx, y + dy);
            ASSERT_TRUE(onEdge) << x << ", " << y;
        }
    EXPECT_LT(outline * 4, filled) << "outlines, not areas";
    const double scale = room.Scale;
    for (const Tochka tip : {Tochka{250, 220, 0}, Tochka{500, 110, 0}, Tochka{540, 150, 0}})
        EXPECT_NE(p.shown.pixel(PixelOf(tip, scale)), p.room.pixel(PixelOf(tip, scale)))
            << "a corner at " << tip.x << ", " << tip.y;
    for (const Tochka inside : {Tochka{250, 250, 0}, Tochka{500, 150, 0}, Tochka{250, 372, 0}})
        EXPECT_EQ(p.shown.pixel(PixelOf(inside, scale)), p.room.pixel(PixelOf(inside, scale)))
            << "inside at " << inside.x << ", " << inside.y;
    int reflected = 0; // the reflection's outline, below the floor line at y 333
    const QRect below(PixelOf({200, 340, 0}, scale), PixelOf({300, 400, 0}, scale));
    for (int y = below.top(); y < below.bottom(); ++y)
        for (int x = below.left(); x < below.right(); ++x)
            reflected += p.shown.pixel(x, y) != p.room.pixel(x, y) ? 1 : 0;
    EXPECT_GT(reflected, 20);
}

// «Невидимые грани»: a body of a triangle turned toward the viewer and one turned away. Only the
// one turned away is dashed, whether the figure culls it or covers it.
constexpr double TriangleSide = 60;

std::vector<std::vector<Tochka>> TwoTriangles()
{
    const Tochka front{200, 200, 100};
    const Tochka back{450, 200, 100};
    const double r = TriangleSide / 2;
    return {
        {front + Tochka{0, -r, 0}, front + Tochka{-r, 0, 0}, front + Tochka{0, r, 0}},
        {back + Tochka{0, r, 0}, back + Tochka{-r, 0, 0}, back + Tochka{0, -r, 0}},
    };
}

void CheckHidden(ViewRoom &room, const Pictures &p)
{
    const Grani &faces = *room.Figures.ByOrder(0)->GetTelo().Faces;
    ASSERT_GT(faces.Faces[0].Normal.z, 0.0) << "the fixture: the first turned toward the viewer";
    ASSERT_LT(faces.Faces[1].Normal.z, 0.0);
    // The turned-away triangle's vertical edge, at x = 450: dashes, in one colour.
    int dashes = 0;
    int gaps = 0;
    QRgb dash = 0;
    for (int y = 200 - 25; y <= 200 + 25; ++y) {
        if (!Changed(p, 450, y)) {
            ++gaps;
            continue;
        }
        if (dashes++ == 0)
            dash = p.shown.pixel(450, y);
        EXPECT_EQ(p.shown.pixel(450, y), dash) << y;
    }
    EXPECT_GT(dashes, 10);
    EXPECT_GT(gaps, 5) << "dashed";
    for (int y = 165; y <= 235; ++y) // the triangle turned toward the viewer: nothing over it
        for (int x = 165; x <= 235; ++x)
            ASSERT_FALSE(Changed(p, x, y)) << x << ", " << y;
}

// «Нормали»: single faces turned every way at several depths. Each line leaves its face's centre
// the way the normal points, and is shorter the deeper the face.
struct Turned {
    Tochka centre;
    double yaw;
    double pitch;
};
constexpr Turned TurnedFaces[] = {
    {{150, 120, 0}, 0.9, 0.0},    // to the right
    {{400, 120, 400}, -0.9, 0.0}, // to the left, deep
    {{150, 300, 200}, 0.0, 0.8},  // downward
    {{550, 300, 100}, 0.6, -0.6}, // up and to the right
};

void FillNormals(ViewRoom &room)
{
    for (const Turned &t : TurnedFaces)
        AddBody(room, {TurnedSquare(t.centre, 40, t.yaw, t.pitch)}, {0, 0, 200});
}

void CheckNormals(ViewRoom &room, const Pictures &p)
{
    for (const Turned &t : TurnedFaces) {
        SCOPED_TRACE(::testing::Message() << "face at " << t.centre.x << ", " << t.centre.y);
        const Tochka n = NormalOf(TurnedSquare(t.centre, 40, t.yaw, t.pitch));
        const double f = 1.0 - t.centre.z / (room.LongZ + room.VanishZ);
        const QPointF from(t.centre.x / room.Scale, t.centre.y / room.Scale);
        const QPointF along = QPointF(n.x, n.y) * (NormalLength * f / room.Scale);
        ASSERT_GT(std::hypot(along.x(), along.y()), 10.0) << "the fixture: a line to see";
        for (const double k : {0.3, 0.6, 0.95})
            EXPECT_TRUE(ChangedNear(p, from + along * k)) << "along the normal, at " << k;
        for (const double k : {0.5, 1.0})
            EXPECT_FALSE(ChangedNear(p, from - along * k)) << "against it, at " << k;
        EXPECT_FALSE(ChangedNear(p, from + along * 1.4)) << "its length";
    }
}

// «Порядок рисования»: three diamonds added in no order of depth; their labels count from the
// farthest.
struct Placed {
    Tochka centre;
    int place; // from the depths: the farthest is drawn first
};
constexpr Placed PlacedDiamonds[] = {
    {{150, 200, 100}, 3},
    {{350, 200, 300}, 1},
    {{550, 200, 200}, 2},
};

void FillOrder(ViewRoom &room)
{
    for (const Placed &d : PlacedDiamonds)
        AddDiamond(room, d.centre, 30, {200, 100, 50});
}

QImage Region(const QImage &image, QPoint centre)
{
    return image.copy(QRect(centre - QPoint(40, 20), QSize(81, 41)));
}

void CheckOrder(ViewRoom &room, const Pictures &p)
{
    const QSize picture(room.ClientWidth, room.ClientHeight);
    for (const Placed &d : PlacedDiamonds) {
        SCOPED_TRACE(::testing::Message() << "place " << d.place);
        const QPoint centre = PixelOf(d.centre, room.Scale);
        const auto labelled = [&](int place) {
            QImage expected = p.frame.copy();
            QPainter painter(&expected);
            DrawOrderLabel(painter, centre, place, picture, 1);
            painter.end();
            return Region(expected, centre);
        };
        EXPECT_EQ(Region(p.shown, centre), labelled(d.place));
        EXPECT_NE(Region(p.shown, centre), labelled(d.place % 3 + 1)) << "labels differ";
    }
}

// «Перспектива»: the lines from the window's corners meet where the Part's depth factor reaches
// zero, through the corners of the back wall; the figure under the cursor gets its depth.
void FillPerspective(ViewRoom &room)
{
    AddDiamond(room, {200, 150, 250}, 30, {200, 100, 50});
}

void DeepRoom(ViewRoom &room)
{
    room.LongZ = 800;
    room.RebuildView(room.ClientWidth, room.ClientHeight);
    FillPerspective(room);
}

void MoveMouse(ViewRoom &room, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), room.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&room, &move);
}

void CheckPerspective(ViewRoom &room, const Pictures &p)
{
    const double w = room.ClientWidth;
    const double h = room.ClientHeight;
    // The cross-section at depth z is centred on (Width / 2, Height / 2): so is the point.
    const QPointF vanishing(room.Width / 2.0 / room.Scale, room.Height / 2.0 / room.Scale);
    const double back = 1.0 - room.LongZ / static_cast<double>(room.LongZ + room.VanishZ);
    for (const QPointF corner : {QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)}) {
        SCOPED_TRACE(::testing::Message() << "from " << corner.x() << ", " << corner.y());
        for (const double t : {0.1, 0.3, 0.5, 0.7})
            EXPECT_TRUE(ChangedNear(p, corner + (vanishing - corner) * t)) << t;
        // Through the back wall's corner, where the side walls end.
        EXPECT_TRUE(ChangedNear(p, corner + (vanishing - corner) * (1.0 - back)));
    }
    for (const QPointF off : {QPointF(4, 0), QPointF(-4, 0), QPointF(0, 4), QPointF(0, -4)})
        EXPECT_TRUE(ChangedNear(p, vanishing + off)) << "the mark around the point";

    const QPoint figure = PixelOf({200, 150, 0}, room.Scale);
    const QRect above(PixelOf({140, 90, 0}, room.Scale), QSize(121, 40));
    const auto changedAbove = [&](const QImage &shown) {
        int changed = 0;
        for (int y = above.top(); y <= above.bottom(); ++y)
            for (int x = above.left(); x <= above.right(); ++x)
                changed += shown.pixel(x, y) != p.shown.pixel(x, y) ? 1 : 0;
        return changed;
    };
    MoveMouse(room, figure);
    EXPECT_GT(changedAbove(room.ShownFrame()), 200)
        << "its z and f(z) above the figure, clear of its tooltip below the cursor";
    MoveMouse(room, PixelOf({200, 210, 0}, room.Scale)); // beside it: the text goes
    EXPECT_EQ(changedAbove(room.ShownFrame()), 0);
}

// «Зоны выбора»: the drawn square holds exactly the pixels a click picks the figure at.
void FillPick(ViewRoom &room, Tochka centre, double radius)
{
    AddDiamond(room, centre, radius, {200, 100, 50});
}

void CheckPick(ViewRoom &room, const Pictures &p)
{
    QRect outline;
    for (int y = 0; y < p.shown.height(); ++y)
        for (int x = 0; x < p.shown.width(); ++x)
            if (Changed(p, x, y))
                outline |= QRect(x, y, 1, 1);
    ASSERT_FALSE(outline.isEmpty());
    std::vector<QPoint> clicks;
    std::mt19937 random(23);
    std::uniform_int_distribution<int> x(0, p.shown.width() - 1);
    std::uniform_int_distribution<int> y(0, p.shown.height() - 1);
    for (int i = 0; i < 400; ++i)
        clicks.emplace_back(x(random), y(random));
    for (int i = -1; i <= 1; ++i) { // on every pixel at and beside each of the four edges
        for (int across = outline.left() - 1; across <= outline.right() + 1; ++across) {
            clicks.emplace_back(across, outline.top() + i);
            clicks.emplace_back(across, outline.bottom() + i);
        }
        for (int down = outline.top() - 1; down <= outline.bottom() + 1; ++down) {
            clicks.emplace_back(outline.left() + i, down);
            clicks.emplace_back(outline.right() + i, down);
        }
    }
    for (const QPoint click : clicks) {
        room.picked = nullptr;
        room.EvLButtonDown(click);
        const bool inside = outline.left() < click.x() && click.x() < outline.right() &&
                            outline.top() < click.y() && click.y() < outline.bottom();
        ASSERT_EQ(room.picked != nullptr, inside) << click.x() << ", " << click.y();
    }
}

const ViewCase Cases[] = {
    {"Wireframe", PipelineView::Wireframe, {700, 400}, FillWireframe, CheckWireframe},
    {"WireframeInAWiderRoom", PipelineView::Wireframe, {875, 500}, FillWireframe, CheckWireframe},
    {"HiddenFacesCulled",
     PipelineView::Hidden,
     {700, 400},
     [](ViewRoom &room) {
         AddBody(room, TwoTriangles(), {200, 100, 50}, 1);
     },
     CheckHidden},
    {"HiddenFacesCovered",
     PipelineView::Hidden,
     {700, 400},
     [](ViewRoom &room) {
         AddBody(room, TwoTriangles(), {200, 100, 50}, 0);
     },
     CheckHidden},
    {"Normals", PipelineView::Normals, {700, 400}, FillNormals, CheckNormals},
    {"NormalsInANarrowerRoom", PipelineView::Normals, {560, 320}, FillNormals, CheckNormals},
    {"Order", PipelineView::Order, {700, 400}, FillOrder, CheckOrder},
    {"Perspective", PipelineView::Perspective, {700, 400}, FillPerspective, CheckPerspective},
    {"PerspectiveOfADeeperTallerRoom",
     PipelineView::Perspective,
     {640, 480},
     DeepRoom,
     CheckPerspective},
    {"PickSquares",
     PipelineView::Pick,
     {700, 400},
     [](ViewRoom &room) {
         FillPick(room, {300.6, 200.3, 250}, 47.8);
     },
     CheckPick},
    {"PickSquaresWithEdgesOnWholePixels",
     PipelineView::Pick,
     {700, 400},
     [](ViewRoom &room) {
         FillPick(room, {300, 200, 0}, 40);
     },
     CheckPick},
    {"PickSquaresAtAScaleOfOnePointFour",
     PipelineView::Pick,
     {500, 300},
     [](ViewRoom &room) {
         FillPick(room, {123.4, 77.7, 0}, 33.3);
     },
     CheckPick},
};

class PipelineViews : public ::testing::TestWithParam<ViewCase> {
protected:
    PipelineViews()
    {
        room.WallBitmap = TwoTone(250, 200, WallColour, WallColour, Qt::Horizontal);
        room.FloorBitmap = TwoTone(250, 100, FloorColour, FloorColour, Qt::Horizontal);
        room.resize(GetParam().client);
        room.SetupWindow();
        room.RebuildView(GetParam().client.width(), GetParam().client.height());
    }

    ViewRoom room;
};

TEST_P(PipelineViews, DrawnOverTheFrameNeverIntoIt)
{
    const ViewCase &c = GetParam();
    c.fill(room);
    room.ComposeFrame();
    Pictures pictures{room.RoomBitmap.copy(), room.BackBitmap.copy(), {}};
    ASSERT_EQ(room.ShownFrame(), pictures.frame) << "no view: the frame itself";

    ViewSet views;
    views.Set(c.view, true);
    room.SetViews(views);
    room.ComposeFrame();
    EXPECT_EQ(room.BackBitmap, pictures.frame) << "the frame is the same";
    EXPECT_EQ(room.RoomBitmap, pictures.room);
    pictures.shown = room.ShownFrame();
    ASSERT_EQ(pictures.shown.size(), pictures.frame.size());
    c.check(room, pictures);

    room.SetViews({});
    EXPECT_EQ(room.ShownFrame(), pictures.frame);
}

INSTANTIATE_TEST_SUITE_P(EachView, PipelineViews, ::testing::ValuesIn(Cases), ByName());

// The perspective view alone follows the mouse, and only while it is on.
// The room follows the mouse whatever views are on: the figure under the cursor is outlined,
// and the perspective view tells its depth; turning views on and off leaves that alone.
TEST(PipelineViewsMouse, TrackedWhateverTheViews)
{
    TMoveToLineToWindow room;
    EXPECT_TRUE(room.hasMouseTracking());
    for (const PipelineView view : AllPipelineViews) {
        ViewSet views;
        views.Set(view, true);
        room.SetViews(views);
        EXPECT_TRUE(room.hasMouseTracking()) << ViewName(view);
    }
    room.SetViews({});
    EXPECT_TRUE(room.hasMouseTracking());
}

TEST(ViewList, NamesEveryViewAndRejectsAnyOther)
{
    ViewSet views;
    EXPECT_EQ(ParseViewList(QStringLiteral("wireframe, order,pick"), views).toStdString(), "");
    ViewSet expected;
    expected.Set(PipelineView::Wireframe, true);
    expected.Set(PipelineView::Order, true);
    expected.Set(PipelineView::Pick, true);
    EXPECT_EQ(views, expected);
    ASSERT_EQ(
        ParseViewList(QStringLiteral("wireframe,hidden,normals,order,perspective,pick"), views),
        QString());
    for (const PipelineView view : AllPipelineViews)
        EXPECT_TRUE(views.Has(view)) << ViewName(view);

    const ViewSet before = views;
    for (const char *bad : {"", "wireframe,", "Wireframe", "shadows"}) {
        const QString error = ParseViewList(QString::fromUtf8(bad), views);
        EXPECT_FALSE(error.isEmpty()) << bad;
        EXPECT_FALSE(error.contains(QLatin1Char('\n'))) << bad;
        EXPECT_EQ(views, before) << "left as it was: " << bad;
    }
}

} // namespace
