// Apart from the other translation tests: it needs a program whose only application object is
// its own bare one.
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Without the catalogue nothing is installed and Qt's texts are left as they are.
TEST(QtTranslationsFallback, AbsentCatalogueLeavesTheTextsAlone)
{
    int argc = 1;
    char name[] = "qt_translations_test";
    char *argv[] = {name, nullptr};
    QCoreApplication core(argc, argv);
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_FALSE(InstallQtTranslations(core, empty.path()));
    EXPECT_EQ(QCoreApplication::translate("QMdiSubWindow", "&Close").toStdString(), "&Close");
    EXPECT_TRUE(core.findChildren<QTranslator *>().isEmpty()) << "no translator left behind";
}

} // namespace
