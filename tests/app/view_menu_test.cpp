// «Вид»: its place on the bar, its letters, and that its checks follow the active room.
#include "app/view_menu.h"
#include "platform/menu_resource.h"
#include "view/room_view.h"
#include "view/view_set.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// The letter after the '&', upper case.
QChar AltLetter(const QString &text)
{
    // A text with no '&', or with one at its very end, gives a null QChar, which the letter test
    // rejects for items. "Но&рмали" has its '&' at 2, so the letter is the one at 3, upper-cased
    // to 'Р'.
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toUpper() : QChar();
}

// Builds a bar as the frame would have it, from the menu resource plus a help title, and adds the
// menu under test to it. The room the menu acts on is whatever `active` points to at that moment.
class ViewMenu : public ::testing::Test {
protected:
    ViewMenu()
    {
        const std::optional<MenuTemplate> resource = LoadMenuResource(100);
        EXPECT_TRUE(resource);
        for (const MenuPopupTemplate &popup : resource->Popups)
            popups.push_back(bar.addMenu(popup.Text));
        bar.addMenu(QStringLiteral("Спр&авка"));
        // The last popup of the resource is «Окна», and its action marks the place the new title
        // goes before. The lambda reads `active` on each call, so a test switches rooms by
        // assigning the pointer, without building the menu again.
        menu = AddViewMenu(bar, popups.back()->menuAction(), [this] { return active; });
    }

    // Opens the popup, as its aboutToShow does, and gives the items' checks and states.
    std::vector<bool> Checks()
    {
        menu->popup(QPoint(0, 0));
        menu->hide();
        std::vector<bool> checks;
        for (const QAction *item : menu->actions())
            checks.push_back(item->isChecked());
        return checks;
    }

    // Triggers the item as a click would, without opening the popup; the index counts from 0 in
    // menu order.
    void Choose(int index) { menu->actions().at(index)->trigger(); }

    QMenuBar bar;
    std::vector<QMenu *> popups; // the resource's: «Файл», «Сцена», «Окна»
    QMenu *menu = nullptr;
    // Not owned; null means that no room is active.
    TMoveToLineToWindow *active = nullptr;
};

TEST_F(ViewMenu, StandsBetweenTheSceneAndTheWindowsWithLettersOfItsOwn)
{
    Texts titles;
    for (const QAction *title : bar.actions())
        titles.push_back(title->text().toStdString());
    EXPECT_EQ(titles, (Texts{"&Файл", "&Сцена", "&Вид", "&Окна", "Спр&авка"}));

    Texts items;
    for (const QAction *item : menu->actions()) {
        items.push_back(item->text().toStdString());
        EXPECT_TRUE(item->isCheckable());
    }
    EXPECT_EQ(items, (Texts{"&Каркас", "&Невидимые грани", "Но&рмали", "&Порядок рисования",
                            "П&ерспектива", "&Зоны выбора"}));

    std::set<QChar> barLetters;
    // insert() reports false in `second` when the letter is already in the set, so a repeated
    // letter fails at the title that repeats it.
    for (const QAction *title : bar.actions())
        EXPECT_TRUE(barLetters.insert(AltLetter(title->text())).second) << "one Alt letter each";
    std::set<QChar> itemLetters;
    for (const QAction *item : menu->actions()) {
        const QChar letter = AltLetter(item->text());
        EXPECT_FALSE(letter.isNull());
        EXPECT_TRUE(itemLetters.insert(letter).second) << item->text().toStdString();
        // The item letters must also differ from the bar's: К Н Р П Е З against Ф С В О А.
        EXPECT_EQ(barLetters.count(letter), 0u) << item->text().toStdString();
    }
}

// The views belong to each room and the menu only shows them, so switching rooms must change the
// checks without changing either room.
TEST_F(ViewMenu, ChecksAndTogglesTheActiveRoomsViews)
{
    // Sized by the list of views, so the comparison also fails if the menu has more or fewer items
    // than there are views.
    const std::vector<bool> none(AllPipelineViews.size(), false);
    EXPECT_EQ(Checks(), none);
    for (const QAction *item : menu->actions())
        EXPECT_FALSE(item->isEnabled()) << "no room to show";

    TMoveToLineToWindow first;
    TMoveToLineToWindow second;
    active = &first;
    EXPECT_EQ(Checks(), none);
    for (const QAction *item : menu->actions())
        EXPECT_TRUE(item->isEnabled());
    Choose(2); // «Нормали»
    EXPECT_TRUE(first.Views().Has(PipelineView::Normals));
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true, false, false, false}));

    active = &second; // another room active: its own views
    EXPECT_EQ(Checks(), none);
    Choose(0);
    Choose(4);
    EXPECT_TRUE(second.Views().Has(PipelineView::Wireframe));
    EXPECT_TRUE(second.Views().Has(PipelineView::Perspective));
    EXPECT_FALSE(second.Views().Has(PipelineView::Normals));
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false, false, true, false}));

    active = &first;
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true, false, false, false}));
    Choose(2); // off again
    EXPECT_TRUE(first.Views().None());
    EXPECT_EQ(Checks(), none);
    // The rooms are locals of this test while the menu lives on in the fixture, so the pointer is
    // cleared before they are destroyed.
    active = nullptr;
}

} // namespace
