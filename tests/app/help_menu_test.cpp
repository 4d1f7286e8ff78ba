/*
 * Drives the help menu of the real main frame: its items, the controls page behind F1 and the two
 * message boxes. The fixture shows the frame and finds the menu as the last one of the menu bar,
 * and the tests then press keys or trigger items by index. SuspendTicks, a global shared with the
 * rooms, shows whether they are held still: the page must leave it at 0, while a box sets it to 1
 * and clears it on closing.
 */
#include "app/controls_page.h"
#include "app/kalvix_app.h"
#include "app/kalvix_window.h"
#include "app/mdi_frame.h"
#include "app/window_menu.h"
#include "menu_text.h"
#include "modal_driver.h"
#include "platform/base_demo_window.h"
#include "qt_test_application.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Wanted for the call in its initialiser; the value itself is never read. App() below relies on
// the application being a TKalvixApp.
[[maybe_unused]] const bool usesProgramApp = RunTestsUnder<TKalvixApp>();

using Texts = std::vector<std::string>;

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App().InitMainWindow();
        frame = App().MainWindow();
        frame->Create();
        frame->show();
        // Keyboard focus needs an active window: without this wait QApplication::focusWidget()
        // could still be null when a test sends F1 to it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        help = frame->menuBar()->actions().last()->menu();
        ASSERT_NE(help, nullptr);
    }

    void TearDown() override
    {
        // The frame itself may stay open. Other windows may still exist, as a closed controls page
        // does, but must be hidden.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != frame) {
                EXPECT_FALSE(w->isVisible()) << "left open: " << w->metaObject()->className();
            }
        }
    }

    // Counts from 0: controls page, about the program, about Qt. The index must be in range, since
    // at() does not tolerate a bad one.
    QAction *Item(int index) const { return help->actions().at(index); }

    static TKalvixApp &App() { return TestApplication<TKalvixApp>(); }
    TMDIFrame *frame = nullptr;
    QMenu *help = nullptr;
};

TEST_F(HelpTest, HelpComesLastWithItsThreeItems)
{
    EXPECT_EQ(frame->menuBar()->actions().last()->text().toStdString(), "Спр&авка");
    Texts shown;
    for (const QAction *action : help->actions())
        shown.push_back(ShownText(action).toStdString());
    // Qt is asked for the key's name so that the expected text follows the platform's own way of
    // writing shortcuts.
    const std::string f1 =
        QKeySequence(Qt::Key_F1).toString(QKeySequence::NativeText).toStdString();
    EXPECT_EQ(shown, (Texts{"&Управление…\t" + f1, "&О программе…", "О &Qt"}));
}

// Null means either that no page was ever made or that it is hidden; findChild also finds hidden
// children, hence the check of visibility.
ControlsPage *OpenPage(const QWidget &frame)
{
    auto *page = frame.findChild<ControlsPage *>();
    return page != nullptr && page->isVisible() ? page : nullptr;
}

// F1 anywhere in the frame, a room having the keyboard too, opens one page; the rooms go on
// moving meanwhile, and Esc closes it.
TEST_F(HelpTest, F1OpensOnePageBesideTheMovingRooms)
{
    frame->Client()->CmOpenScene();
    QWidget *room = frame->Client()->currentSubWindow()->widget();
    room->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // The first press creates the page and the second must find it again, so the count of pages
    // stays 1. The frame is made active at the end of each pass, so that the second key goes to
    // the frame's side and not to the page.
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        ControlsPage *page = OpenPage(*frame);
        ASSERT_NE(page, nullptr) << press;
        EXPECT_EQ(page->windowTitle().toStdString(), "Управление");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the page holds nothing up";
        EXPECT_EQ(SuspendTicks, 0);
        EXPECT_EQ(frame->findChildren<ControlsPage *>().size(), 1) << press;
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    ControlsPage *page = OpenPage(*frame);
    page->activateWindow();
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_FALSE(page->isVisible());
    Item(0)->trigger(); // the menu's item opens it again
    EXPECT_EQ(OpenPage(*frame), page);
    page->close();
    frame->Client()->closeAllSubWindows();
}

// The page names every command of the menu, every key and button, and what the numbers of the
// dialogs count in.
TEST_F(HelpTest, PageTellsEveryControlAndNumber)
{
    // Turning the HTML into plain text drops the markup, and simplified() folds line breaks and
    // runs of spaces, so a phrase is found even where the source wraps it.
    QTextDocument document;
    document.setHtml(ControlsPage::Text());
    const QString page = document.toPlainText().simplified();
    Texts missing;
    for (const QAction *title : frame->menuBar()->actions()) {
        for (const QAction *item : title->menu()->actions()) {
            if (item->isSeparator() || IsDocumentEntry(item))
                continue;
            // Cuts the shortcut off at the tab, and the next line drops the mnemonic mark:
            // "&Управление…\tF1" is looked up as "Управление…".
            const QString text = item->text().section(QLatin1Char('\t'), 0, 0);
            const QString shown = QString(text).remove(QLatin1Char('&')).simplified();
            if (!page.contains(shown))
                missing.push_back(shown.toStdString());
        }
    }
    for (const char *told :
         {"левая кнопка", "правая кнопка", "з", "Pause", "Ctrl+F6", "Ctrl+Shift+F6", "Ctrl+F4",
          "F1", "Esc", "Номер в заголовке комнаты", "Глубина сцены в десятках единиц комнаты",
          "Прозрачность стекла в процентах", "Яркость стен, в процентах",
          "в десятых долях единицы комнаты за такт", "Вращение по X, Y, Z в градусах за такт",
          "10 — без изменений", "0 — удалить фигуру", "центр фигуры"}) {
        if (!page.contains(QString::fromUtf8(told)))
            missing.push_back(told);
    }
    // The gaps are gathered first and compared once, so one failure lists everything the page
    // lacks.
    EXPECT_EQ(missing, Texts{});
}

struct BoxSeen {
    std::string Title;
    QString Text;
    // Stays -1 if the handler never got as far as reading the counter, which no expected value
    // matches.
    int SuspendedMeanwhile = -1;
};

// Runs the help item at index and closes the message box it opens, as the user reads it.
BoxSeen RunBox(QAction &item)
{
    BoxSeen seen;
    // Must exist before the trigger below, which does not return until the box has been closed.
    ModalDriver driver([&seen](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        seen.Title = box->windowTitle().toStdString();
        seen.Text = box->text();
        seen.SuspendedMeanwhile = SuspendTicks;
        box->accept();
    });
    item.trigger();
    EXPECT_TRUE(driver.Ran());
    return seen;
}

// Both boxes are modal: they hold every room still while open, and let them all run after,
// a room paused with the key among them, as every dialog of the program does.
TEST_F(HelpTest, AboutNamesTheProgramItsVersionLicenceAndQt)
{
    // Starts as if a room had been paused. The box must end with 0, so it clears the pause and
    // does not restore it.
    SuspendTicks = 1;
    const BoxSeen about = RunBox(*Item(1));
    EXPECT_EQ(about.Title, "О программе");
    for (const QString &told :
         {QStringLiteral("Компьютерная графика"), QStringLiteral("версия " KALVIX_VERSION),
          QStringLiteral("MIT"), QStringLiteral("Qt ") + QString::fromLatin1(qVersion())})
        EXPECT_TRUE(about.Text.contains(told)) << told.toStdString();
    EXPECT_EQ(about.SuspendedMeanwhile, 1);
    EXPECT_EQ(SuspendTicks, 0);

    // This box starts from 0, so the 1 seen meanwhile can only have been set by the box itself.
    const BoxSeen aboutQt = RunBox(*Item(2));
    EXPECT_EQ(aboutQt.Title, "О Qt");
    EXPECT_TRUE(aboutQt.Text.contains(QString::fromLatin1(qVersion())));
    EXPECT_EQ(aboutQt.SuspendedMeanwhile, 1);
    EXPECT_EQ(SuspendTicks, 0);
}

} // namespace
