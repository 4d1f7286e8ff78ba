// Menus and captions in a proportional face, even where the desktop's default is monospace.
#include "app/proportional_font.h"

#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ProportionalFontTest = ::testing::Test;

TEST_F(ProportionalFontTest, AMonospaceDefaultGivesWayToAProportionalFace)
{
    int tried = 0;
    for (const char *family : {"Liberation Mono", "DejaVu Sans Mono", "monospace"}) {
        SCOPED_TRACE(family);
        QFont monospace(QString::fromLatin1(family), 11);
        monospace.setStyleHint(QFont::Monospace);
        if (!QFontInfo(monospace).fixedPitch())
            continue; // no such face here to stand for the desktop's default
        const QFont chosen = ProportionalFont(monospace);
        EXPECT_FALSE(QFontInfo(chosen).fixedPitch()) << QFontInfo(chosen).family().toStdString();
        EXPECT_EQ(chosen.pointSize(), 11) << "the size stays the desktop's";
        ++tried;
    }
    EXPECT_GT(tried, 0) << "fonts-liberation2 brings Liberation Mono";
}

TEST_F(ProportionalFontTest, AProportionalFontIsKept)
{
    const QFont sans(QStringLiteral("Liberation Sans"), 9);
    ASSERT_FALSE(QFontInfo(sans).fixedPitch());
    EXPECT_EQ(ProportionalFont(sans), sans);
}

} // namespace
