// The figure under the cursor and the one Tab reaches: the pick rule, the outline on the screen
// only, the tooltip, the keys; and the room's picture, saved and copied.
#include "modal_driver.h"
#include "platform/base_demo_window.h"
#include "platform/command_ids.h"
#include "view/figure_highlight.h"
#include "view/frame_picture.h"
#include "view/room_view.h"
#include "view_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Records the figure whose options would open, instead of opening them.
class EditRecorder : public TMoveToLineToWindow {
public:
    void EditFigure(Figue *f) override { edited.push_back(f); }
    std::vector<Figue *> edited;
};

void Key(QWidget &w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&w, &press);
}

void MoveMouse(QWidget &w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
}

class HighlightTest : public ::testing::Test {
protected:
    HighlightTest()
    {
        SuspendTicks = 0;
        view.SetupWindow();
        view.resize(700, 400);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        oldest = &AddDiamond(view, {150, 200, 100}, 40, {200, 40, 40}, "Первая");
        middle = &AddDiamond(view, {350, 200, 300}, 60, {40, 200, 40}, "Вторая");
        newest = &AddDiamond(view, {550, 200, 50}, 30, {40, 40, 200}, "Третья");
    }
    ~HighlightTest() override
    {
        SuspendTicks = 0;
        SetPicturePathQuestion({});
    }

    EditRecorder view;
    Figue *oldest = nullptr;
    Figue *middle = nullptr;
    Figue *newest = nullptr;
};

// What shows under the cursor is what a click there picks, on random points of the room.
TEST_F(HighlightTest, TheCursorHighlightsWhatAClickWouldPick)
{
    AddDiamond(view, {330, 190, 120}, 50, {90, 90, 90}, "Поверх"); // overlaps the middle one
    std::minstd_rand random(7);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const QPoint at(static_cast<int>(random() % 700), static_cast<int>(random() % 400));
        MoveMouse(view, at);
        view.edited.clear();
        view.EvLButtonDown(at);
        Figue *picked = view.edited.empty() ? nullptr : view.edited.front();
        ASSERT_EQ(view.Highlighted(), picked) << at.x() << ", " << at.y();
        hits += picked != nullptr;
        if (picked) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_TRUE(QToolTip::text().startsWith(QString::fromStdString(picked->Name)));
        }
    }
    EXPECT_GT(hits, 20);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_EQ(view.Highlighted(), nullptr);
}

// The outline is drawn over the window's picture around the figure, and nowhere into the
// frame: the frame is that of a room with nothing highlighted.
TEST_F(HighlightTest, TheOutlineIsOnTheScreenOnly)
{
    view.ComposeFrame();
    const QImage plain = view.BackBitmap.copy();
    view.Highlight(middle);
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(view.BackBitmap, plain) << "the frame is unchanged";
    EXPECT_EQ(view.ShownFrame(), plain) << "the picture leaves the highlight out";
    int differing = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 700; ++x)
            if (shown.pixel(x, y) != plain.pixel(x, y)) {
                ++differing;
                // Along the diamond's edges |x - 350| + |y - 200| = 60, a few pixels wide.
                ASSERT_NEAR(std::abs(x - 350) + std::abs(y - 200), 60, 5) << x << ", " << y;
            }
    EXPECT_GT(differing, 4 * 60);
    EXPECT_EQ(PixelAt(shown, 350, 140), (Rgb{255, 230, 60})) << "the light line on the top";
}

// Tab walks the figures in the order they came, Shift+Tab back, both wrapping round; Tab does
// not leave the room for the next widget, and Enter opens the highlighted figure's options.
TEST_F(HighlightTest, TabCyclesTheFiguresAndEnterOpensTheHighlightedOne)
{
    const std::vector<std::pair<bool, Figue *>> steps = {
        {true, oldest},  {true, middle},  {true, newest}, {true, oldest},
        {false, newest}, {false, middle}, {false, oldest}};
    for (const auto &[forward, expected] : steps) {
        Key(view, forward ? Qt::Key_Tab : Qt::Key_Backtab,
            forward ? Qt::NoModifier : Qt::ShiftModifier);
        ASSERT_EQ(view.Highlighted(), expected);
        EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("f(z)")));
    }
    Key(view, Qt::Key_Return, {}, QStringLiteral("\r"));
    Key(view, Qt::Key_Tab);
    Key(view, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    EXPECT_EQ(view.edited, (std::vector<Figue *>{oldest, middle}));
}

TEST_F(HighlightTest, EnterWithoutAHighlightIsACharacterKey)
{
    SuspendTicks = 1; // a character key of an unpaused room clears it
    Key(view, Qt::Key_Return, {}, QStringLiteral("\r"));
    EXPECT_TRUE(view.edited.empty());
    EXPECT_EQ(SuspendTicks, 0);
}

// A figure that goes, deleted or by a restart, takes its highlight with it.
TEST_F(HighlightTest, TheHighlightGoesWithItsFigure)
{
    Key(view, Qt::Key_Tab);
    ASSERT_EQ(view.Highlighted(), oldest);
    view.RemoveAllFigures();
    EXPECT_EQ(view.Highlighted(), nullptr);
    EXPECT_EQ(view.Figures.Count, 0);
    Key(view, Qt::Key_Tab); // nothing to cycle
    EXPECT_EQ(view.Highlighted(), nullptr);
}

TEST(FigureTipTest, NamesTheNumbersAndTheDepthFactor)
{
    const struct {
        double z;
        const char *depth;
    } cases[] = {{0, "Глубина z = 0, f(z) = 1 − z / 900 = 1,000"},
                 {450, "Глубина z = 450, f(z) = 1 − z / 900 = 0,500"},
                 {300, "Глубина z = 300, f(z) = 1 − z / 900 = 0,667"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.z);
        auto f = MakeDiamond({100, 100, c.z}, 10, {}, "Куб");
        f->Velocity = {1.5, -2.5, 3.5};
        f->Spin = {2, 11, 5};
        const QStringList lines = FigureTip(*f, 900).split(QLatin1Char('\n'));
        EXPECT_EQ(lines, (QStringList{"Куб", "Скорость по X, Y, Z: 1,5; -2,5; 3,5 за такт",
                                      "Вращение по X, Y, Z: 2; 11; 5° за такт",
                                      "Размер: 10 десятых", QString::fromUtf8(c.depth)}));
    }
}

TEST(FigureOutlineTest, TheHullOfTheDisplayedVerticesInPixels)
{
    auto f = MakeDiamond({100, 60, 0}, 20, {});
    const QPolygonF outline = FigureOutline(f->GetTelo(), 2.0); // two room units a pixel
    ASSERT_EQ(outline.size(), 4);
    for (const QPointF corner :
         {QPointF(50, 20), QPointF(40, 30), QPointF(50, 40), QPointF(60, 30)})
        EXPECT_TRUE(outline.contains(corner)) << corner.x() << ", " << corner.y();
    EXPECT_TRUE(FigureOutline(f->GetTelo(), 0.0).isEmpty()) << "a room without width";
}

// «Сохранить картинку…»: the file is the room's frame; the question is asked with the ticks
// suspended, a cancel writes nothing, and a failed write says so and spoils no file.
TEST_F(HighlightTest, TheSavedPictureIsTheRoomsFrame)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("кадр.png"));
    QString suggested;
    SetPicturePathQuestion([&](QWidget *, const QString &offered) {
        suggested = offered;
        EXPECT_EQ(SuspendTicks, 1);
        return path;
    });
    view.RoomNumber = 3;
    view.Highlight(newest);
    ASSERT_TRUE(view.HasCommand(CM_SAVE_PICTURE));
    view.Command(CM_SAVE_PICTURE);
    EXPECT_EQ(SuspendTicks, 0);
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/комната-3.png"))) << suggested.toStdString();
    const QImage saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), view.BackBitmap);
    EXPECT_NE(PixelAt(saved, 550, 200), PixelAt(view.RoomBitmap, 550, 200)) << "a body in it";
    view.ComposeFrame(); // as a repaint while the dialog is open
    EXPECT_NE(PixelAt(view.BackBitmap, 550, 200), PixelAt(view.RoomBitmap, 550, 200));
    EXPECT_EQ(SuggestedPicturePath(1), folder.filePath(QStringLiteral("комната-1.png")))
        << "the next one is offered where this one went";

    SetPicturePathQuestion([](QWidget *, const QString &) { return QString(); });
    QFile::remove(path);
    view.Command(CM_SAVE_PICTURE);
    EXPECT_FALSE(QFile::exists(path)) << "cancelled";
}

TEST_F(HighlightTest, AFailedWriteSaysSoAndLeavesTheFileAsItWas)
{
    QTemporaryDir folder;
    const QString kept = folder.filePath(QStringLiteral("прежний.png"));
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    EXPECT_FALSE(WritePicture(QImage(), kept).isEmpty()) << "no frame: nothing written";
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));

    // A folder where the file should go cannot be written over.
    SetPicturePathQuestion([&](QWidget *, const QString &) { return folder.path(); });
    QString told;
    ModalDriver next(OnDialog<QDialog>([&](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(SuspendTicks, 1);
        told = box->windowTitle() + QLatin1Char('|') + box->text();
        box->accept();
    }));
    view.Command(CM_SAVE_PICTURE);
    EXPECT_TRUE(next.Ran());
    EXPECT_TRUE(told.startsWith(QStringLiteral("Картинка не сохранена|Не удалось записать "
                                               "картинку в файл")))
        << told.toStdString();
    EXPECT_EQ(SuspendTicks, 0);
}

TEST_F(HighlightTest, CtrlCCopiesTheFrame)
{
    view.Highlight(oldest);
    ASSERT_TRUE(view.HasCommand(CM_COPY_PICTURE));
    view.Command(CM_COPY_PICTURE);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              view.BackBitmap);
}

} // namespace
