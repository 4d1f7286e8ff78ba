/*
 * Checks the menu numbered 100 on two levels: the parsed template, compared row by row with a
 * table, and the Qt menu bar built from it. The template tests call the loader or the parser
 * directly, while the menu bar tests call Build, which ties a FakeRoute to a bar and keeps the
 * popups it gets back. Opening a popup asks the route which commands it handles and enables the
 * actions to match; triggering an action ends in the route's Command, which records the id. Apart
 * from the check of the initial gray state, enabled states are read after OpenEveryPopup.
 */
#include "platform/base_demo_window.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using MenuResourceTest = ::testing::Test;

// A route that handles a fixed set of commands and records the ones it receives.
class FakeRoute : public CommandTarget {
public:
    explicit FakeRoute(std::set<int> ids) : handled(std::move(ids)) {}

    bool HasCommand(int id) const override { return handled.count(id) != 0; }
    void Command(int id) override { received.push_back(id); }

    // Public so that a test can change the answers after the bar is built.
    std::set<int> handled;
    std::vector<int> received;
};

// The popup title is repeated in each row, so comparing flat rows also proves that an item sits
// under the right title.
struct Item {
    std::string Popup;
    int Id;
    std::string Text;
};

// The frame's menu, item by item.
const std::vector<Item> Menu100 = {
    {"&Файл", CM_EXIT, "В&ыход"},
    {"&Сцена", CM_OPEN_SCENE, "&Открыть сцену"},
    {"&Сцена", CM_ADD_FIGURE, "&Добавить Фигуру"},
    {"&Сцена", CM_SCENE_OPTIONS, "&Опции"},
    {"&Окна", CM_CASCADE_CHILDREN, "&Каскадом"},
    {"&Окна", CM_TILE_CHILDREN, "К&олонки"},
    {"&Окна", CM_ARRANGE_ICONS, "&Arrange Icons"},
    {"&Окна", CM_CLOSE_CHILDREN, "Закрыть  В&се"},
};

TEST_F(MenuResourceTest, Menu100HoldsEveryItemInOrder)
{
    const std::optional<MenuTemplate> menu = LoadMenuResource(100);
    ASSERT_TRUE(menu);
    std::vector<Item> found;
    for (const MenuPopupTemplate &popup : menu->Popups) {
        for (const MenuItemTemplate &item : popup.Items) {
            EXPECT_FALSE(item.Separator);
            // toStdString yields UTF-8, so Cyrillic texts compare byte for byte with the literals,
            // with the mnemonic ampersand and double spaces included.
            found.push_back({popup.Text.toStdString(), item.Id, item.Text.toStdString()});
        }
    }
    // The loop below indexes both vectors with the same i, so a length mismatch has to stop the
    // test here rather than let it read past the shorter one.
    ASSERT_EQ(found.size(), Menu100.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].Popup, Menu100[i].Popup) << i;
        EXPECT_EQ(found[i].Id, Menu100[i].Id) << i;
        EXPECT_EQ(found[i].Text, Menu100[i].Text) << i;
    }
}

TEST_F(MenuResourceTest, Menu100GraysOnlyAddFigure)
{
    const std::optional<MenuTemplate> menu = LoadMenuResource(100);
    ASSERT_TRUE(menu);
    // Comparing the two booleans checks both directions: the one grayed item must be gray and the
    // others must not be.
    for (const MenuPopupTemplate &popup : menu->Popups) {
        for (const MenuItemTemplate &item : popup.Items)
            EXPECT_EQ(item.Grayed, item.Id == CM_ADD_FIGURE) << item.Id;
    }
}

TEST_F(MenuResourceTest, UnknownMenuIsNone)
{
    EXPECT_FALSE(LoadMenuResource(101));
}

TEST_F(MenuResourceTest, MalformedMenusAreRejected)
{
    // Each text is broken in one place, from the whole document down to a single item. An id of 0
    // is refused as well, which fits CommandIdOf: it returns 0 for an action without a command.
    const std::vector<const char *> bad = {
        "",
        "not json",
        "[]",
        R"({})",
        R"({"popups": {}})",
        R"({"popups": [1]})",
        R"({"popups": [{"items": []}]})",
        R"({"popups": [{"text": "&A"}]})",
        R"({"popups": [{"text": "&A", "items": [{"text": "x"}]}]})",
        R"({"popups": [{"text": "&A", "items": [{"id": 5}]}]})",
        R"({"popups": [{"text": "&A", "items": [{"id": 0, "text": "x"}]}]})",
        R"({"popups": [{"text": "&A", "items": [{"id": "5", "text": "x"}]}]})",
        R"({"popups": [{"text": "&A", "items": [3]}]})",
    };
    for (const char *text : bad)
        EXPECT_FALSE(ParseMenuTemplate(QByteArray(text))) << text;
}

TEST_F(MenuResourceTest, SeparatorsAndGrayedItemsAreRead)
{
    // A separator needs neither id nor text, and an item without "grayed" reads as not gray.
    const std::optional<MenuTemplate> menu = ParseMenuTemplate(R"({"popups": [{"text": "&A",
        "items": [{"id": 7, "text": "&x", "grayed": true}, {"separator": true},
                  {"id": 8, "text": "&y"}]}]})");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->Popups.size(), 1u);
    const std::vector<MenuItemTemplate> &items = menu->Popups[0].Items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].Grayed);
    EXPECT_TRUE(items[1].Separator);
    EXPECT_FALSE(items[2].Grayed);
    EXPECT_EQ(items[2].Id, 8);
}

// A bar built from menu 100 against a route, and its actions by command id.
class MenuBarTest : public MenuResourceTest {
protected:
    void Build(std::set<int> handled)
    {
        // The bar keeps using this route after Build returns, so the fixture owns it. A second
        // Build destroys the previous one, so popups of an earlier bar must not be opened
        // afterwards.
        route = std::make_unique<FakeRoute>(std::move(handled));
        const std::optional<MenuTemplate> menu = LoadMenuResource(100);
        ASSERT_TRUE(menu);
        popups = LoadMenuBar(bar, *menu, *route);
    }

    // Returns the first action with this id, searching the popups in bar order, or null when no
    // popup holds it.
    QAction *ActionOf(int id) const
    {
        for (QMenu *popup : popups) {
            for (QAction *action : popup->actions()) {
                if (CommandIdOf(action) == id)
                    return action;
            }
        }
        return nullptr;
    }

    // popup() shows the menu without blocking, unlike exec(), so the enabling done on opening has
    // already happened when the menu is hidden again.
    void OpenEveryPopup()
    {
        for (QMenu *popup : popups) {
            popup->popup(QPoint(0, 0));
            popup->hide();
        }
    }

    QMenuBar bar;
    std::unique_ptr<FakeRoute> route;
    std::vector<QMenu *> popups;
};

TEST_F(MenuBarTest, ActionsCarryTheirIdsAndTexts)
{
    Build({});
    ASSERT_EQ(popups.size(), 3u);
    const QList<QAction *> titles = bar.actions();
    ASSERT_EQ(titles.size(), 3);
    EXPECT_EQ(titles[0]->text().toStdString(), "&Файл");
    EXPECT_EQ(titles[1]->text().toStdString(), "&Сцена");
    EXPECT_EQ(titles[2]->text().toStdString(), "&Окна");
    for (const Item &item : Menu100) {
        QAction *action = ActionOf(item.Id);
        ASSERT_NE(action, nullptr) << item.Id;
        EXPECT_EQ(action->text().toStdString(), item.Text);
    }
}

TEST_F(MenuBarTest, OpeningAPopupEnablesExactlyTheHandledItems)
{
    const std::vector<std::set<int>> routes = {
        {},
        {CM_EXIT, CM_OPEN_SCENE},
        {CM_ADD_FIGURE, CM_SCENE_OPTIONS, CM_CLOSE_CHILDREN},
    };
    for (const std::set<int> &handled : routes) {
        popups.clear();
        // The same bar serves each round, so the previous titles are removed before Build fills it
        // again.
        bar.clear();
        Build(handled);
        // This holds for the third route too, which handles the command: the template's gray flag
        // counts until the first opening.
        EXPECT_FALSE(ActionOf(CM_ADD_FIGURE)->isEnabled()) << "grayed until a popup opens";
        OpenEveryPopup();
        for (const Item &item : Menu100)
            EXPECT_EQ(ActionOf(item.Id)->isEnabled(), handled.count(item.Id) != 0) << item.Id;
    }
}

TEST_F(MenuBarTest, EnablingFollowsTheRouteOnEveryOpening)
{
    Build({CM_ADD_FIGURE});
    OpenEveryPopup();
    EXPECT_TRUE(ActionOf(CM_ADD_FIGURE)->isEnabled());
    // Alters the very route the bar was built with, so the second opening must ask again instead
    // of reusing its first answer.
    route->handled = {};
    OpenEveryPopup();
    EXPECT_FALSE(ActionOf(CM_ADD_FIGURE)->isEnabled());
}

TEST_F(MenuBarTest, ChosenItemsGoToTheRoute)
{
    Build({CM_OPEN_SCENE, CM_TILE_CHILDREN});
    OpenEveryPopup();
    // trigger() does nothing on a disabled action, so both items must be enabled here. They are
    // fired against their menu order, which shows that the record follows the triggers.
    ActionOf(CM_TILE_CHILDREN)->trigger();
    ActionOf(CM_OPEN_SCENE)->trigger();
    EXPECT_EQ(route->received, (std::vector<int>{CM_TILE_CHILDREN, CM_OPEN_SCENE}));
}

TEST_F(MenuBarTest, OtherActionsHaveNoCommand)
{
    Build({});
    // The route handles nothing, so if this action were taken for a command, opening the popup
    // would disable it.
    QAction *extra = popups[2]->addAction(QStringLiteral("&1 room"));
    EXPECT_EQ(CommandIdOf(extra), 0);
    popups[2]->addSeparator();
    OpenEveryPopup();
    EXPECT_TRUE(extra->isEnabled()) << "actions without a command are left alone";
}

} // namespace
