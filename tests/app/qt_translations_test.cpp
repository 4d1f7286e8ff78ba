// Qt's own texts, the rooms' system menus and the edits' context menus, speak Russian like the
// program's own.
#include "app/kalvix_app.h"
#include "app/kalvix_window.h"
#include "app/mdi_frame.h"
#include "app/qt_translations.h"
#include "qt_test_application.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] const bool usesProgramApp = RunTestsUnder<TKalvixApp>();

using Texts = std::vector<std::string>;

bool CatalogueInstalled()
{
    const QDir dir(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return QFileInfo::exists(dir.filePath(QStringLiteral("qtbase_ru.qm")));
}

// Russian as the user reads it: Cyrillic and no Latin letter, leaving out the mnemonic marks and
// the shortcut after the tab ("Ctrl+Z" stays as the keyboard says it).
bool IsRussian(const QString &text)
{
    const QString shown = text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    bool cyrillic = false;
    for (const QChar c : shown) {
        if (c.script() == QChar::Script_Latin)
            return false;
        cyrillic = cyrillic || c.script() == QChar::Script_Cyrillic;
    }
    return cyrillic;
}

// The texts of a menu's items that are not Russian, and the count of items looked at.
Texts NotRussian(const QMenu &menu, int &items)
{
    Texts found;
    for (const QAction *action : menu.actions()) {
        if (action->isSeparator())
            continue;
        ++items;
        if (!IsRussian(action->text()))
            found.push_back(action->text().toStdString());
    }
    return found;
}

class QtTranslationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CatalogueInstalled())
            GTEST_SKIP() << "qtbase_ru.qm is not in "
                         << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()
                         << " (package qt6-translations-l10n): Qt's texts stay English";
    }

    static TKalvixApp &App() { return TestApplication<TKalvixApp>(); }
};

TEST_F(QtTranslationsTest, RoomSystemMenuIsRussian)
{
    App().InitMainWindow();
    TKalvixWindow *client = App().MainWindow()->Client();
    client->CmOpenScene();
    ASSERT_EQ(client->subWindowList().size(), 1);
    int items = 0;
    EXPECT_EQ(NotRussian(*client->subWindowList().first()->systemMenu(), items), Texts{});
    EXPECT_GE(items, 7) << "restore, move, size, minimise, maximise, stay on top, close";
    client->closeAllSubWindows();
}

TEST_F(QtTranslationsTest, EditContextMenuIsRussian)
{
    QLineEdit edit(QStringLiteral("12"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    int items = 0;
    EXPECT_EQ(NotRussian(*menu, items), Texts{});
    EXPECT_GE(items, 7) << "undo, redo, cut, copy, paste, delete, select all";
}
} // namespace
