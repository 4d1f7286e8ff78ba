// The «Пауза» item of the room commands' popup: its place, and that it shows and asks for the
// pause.
#include "app/pause_item.h"
#include "platform/base_demo_window.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Takes the commands in place of a real window: it records each id and, for the pause, flips the
// global SuspendTicks between 0 and 1, so a test can watch the item's check mark follow.
class Recorder : public CommandTarget {
public:
    bool HasCommand(int id) const override { return id == CM_PAUSE || id == CM_SCENE_OPTIONS; }
    void Command(int id) override
    {
        sent.push_back(id);
        if (id == CM_PAUSE)
            SuspendTicks = SuspendTicks != 0 ? 0 : 1;
    }
    std::vector<int> sent;
};

// Searches by command id, so the popup's title and position do not matter. The result refers into
// menu, which has to outlive it.
const MenuPopupTemplate &ScenePopup(const MenuTemplate &menu)
{
    for (const MenuPopupTemplate &popup : menu.Popups) {
        for (const MenuItemTemplate &item : popup.Items) {
            if (item.Id == CM_SCENE_OPTIONS)
                return popup;
        }
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so some popup still
    // has to be returned.
    ADD_FAILURE() << "no popup with the scene options";
    return menu.Popups.front();
}

// Showing the popup emits aboutToShow, where the items' state is brought up to date; reading an
// action without it could give the state of an earlier opening. Returns null if no item has the
// id.
QAction *Opened(QMenu &menu, int id)
{
    menu.popup(QPoint(0, 0));
    menu.hide();
    for (QAction *action : menu.actions()) {
        if (CommandIdOf(action) == id)
            return action;
    }
    return nullptr;
}

using PauseItem = ::testing::Test;

TEST_F(PauseItem, StandsBeforeTheLastRoomCommandAndFollowsThePause)
{
    const std::optional<MenuTemplate> menu = LoadMenuResource(100);
    ASSERT_TRUE(menu);
    Recorder route;
    QMenu popup;
    AddMenuItems(popup, ScenePopup(*menu), route);
    // The lambda holds route by reference; route is declared before popup and so outlives it.
    QObject::connect(&popup, &QMenu::aboutToShow, &popup,
                     [&popup, &route] { EnableMenuItems(popup, route); });
    AddPauseItem(popup, route);

    QStringList texts;
    for (const QAction *action : popup.actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"&Открыть сцену", "&Добавить Фигуру", "&Пауза\tз", "&Опции"}))
        << "the popup's first and last items keep their places";

    // SuspendTicks is global, so the test sets its starting value and puts it back to 0 at the
    // end.
    SuspendTicks = 0;
    QAction *pause = Opened(popup, CM_PAUSE);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->isCheckable());
    EXPECT_TRUE(pause->isEnabled()) << "the route handles it";
    EXPECT_FALSE(pause->isChecked());
    // Sends CM_PAUSE to route, whose Command sets SuspendTicks to 1; the next opening has to show
    // that as checked.
    pause->trigger();
    EXPECT_EQ(route.sent, (std::vector<int>{CM_PAUSE}));
    EXPECT_TRUE(Opened(popup, CM_PAUSE)->isChecked());

    SuspendTicks = 0; // resumed by a key elsewhere: the next opening shows it
    EXPECT_FALSE(Opened(popup, CM_PAUSE)->isChecked());
    SuspendTicks = 0;
}

TEST_F(PauseItem, LeavesAPopupWithoutTheRoomCommandsAlone)
{
    Recorder route;
    QMenu popup;
    popup.addAction(QStringLiteral("&Каскадом"));
    AddPauseItem(popup, route);
    EXPECT_EQ(popup.actions().size(), 1);
}

} // namespace
