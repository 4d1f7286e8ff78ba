#include "dialog_driver.h"
#include "program_dialogs.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// QLineEdit keeps this much of its contents rectangle for itself on each side, and lays the
// text out in the rest with a pixel to spare for the caret after it.
constexpr int kLineEditPadding = 2;
constexpr int kCaretWidth = 1;

// Inside the edit's frame, as QLineEdit asks its style for it.
QRect ContentsOf(const QLineEdit &edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    return edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
}

// The widest text the user can type: the font's widest digit, as many times as the edit takes.
QString WidestValue(const QLineEdit &edit)
{
    const QFontMetricsF metrics(edit.font());
    QChar widest = u'9'; // where all are as wide, as the users of "999" think of it
    for (char16_t digit = u'0'; digit <= u'8'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    }
    return QString(edit.maxLength(), widest);
}

QImage Shown(QLineEdit &edit, const QString &text, int cursor)
{
    edit.setText(text);
    edit.setCursorPosition(cursor);
    return edit.grab().toImage();
}

// The smallest rectangle holding every pixel in which the two pictures differ.
QRect Difference(const QImage &a, const QImage &b)
{
    QRect changed;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

} // namespace

TEST(DialogEdits, TheWidestValueShowsWholeInsideTheFrame)
{
    Figue figure([](Telo &) {}, "Кристал");
    int checked = 0;
    for (const auto &open : Dialogs(figure)) {
        const std::unique_ptr<TDialog> dialog = open();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        if (QWidget *focus = dialog->focusWidget())
            focus->clearFocus(); // no caret in the pictures
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
            const QString widest = WidestValue(*edit);
            SCOPED_TRACE(testing::Message()
                         << dialog->windowTitle().toStdString() << ", edit "
                         << edit->accessibleName().toStdString() << ", " << widest.toStdString());
            ++checked;
            // The room QLineEdit lays the text out in, against what it needs there.
            const QRect contents = ContentsOf(*edit);
            const QMargins margins = edit->textMargins();
            const int room =
                contents.width() - margins.left() - margins.right() - 2 * kLineEditPadding;
            const double advance = QFontMetricsF(edit->font()).horizontalAdvance(widest);
            EXPECT_LE(qRound(advance) + kCaretWidth, room) << "advance " << advance;

            // Seen: the text does not scroll with the caret, and none of it covers the frame.
            const QImage atStart = Shown(*edit, widest, 0);
            const QImage atEnd = Shown(*edit, widest, static_cast<int>(widest.size()));
            EXPECT_TRUE(atStart == atEnd) << "the text scrolls with the caret";
            const QRect ink = Difference(atStart, Shown(*edit, QString(), 0));
            EXPECT_FALSE(ink.isEmpty());
            EXPECT_TRUE(contents.contains(ink))
                << "ink " << ink.x() << ".." << ink.right() << ", inside the frame " << contents.x()
                << ".." << contents.right();
        }
        dialog->close();
    }
    EXPECT_EQ(checked, 13); // ten in the body options, three in the scene options
}
