// The controls of a group box lie inside its frame, below its title, as the style in use draws
// the box: Fusion draws the title above the frame line where Windows draws it across, and so
// needs more room above the first control. CTest runs this program at device pixel ratios and
// font resolutions of 1, 1.5 and 2 (see CMakeLists.txt); each run goes through the styles.
#include "dialog_driver.h"
#include "program_dialogs.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The inside of the box as its style lays it out, in the dialog's coordinates.
QRect ContentsOf(const QGroupBox &box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!box.title().isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    const QRect inside = box.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                     QStyle::SC_GroupBoxContents, &box);
    return inside.translated(box.pos());
}

QString Describe(const QWidget *w)
{
    const auto *box = qobject_cast<const QGroupBox *>(w);
    const QString text = box ? box->title() : w->property("text").toString();
    const QRect r = w->geometry();
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(QString::fromLatin1(w->metaObject()->className()), text)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

class GroupBoxes : public ::testing::TestWithParam<const char *> {
protected:
    static void SetUpTestSuite() { startStyle = QApplication::style()->name(); }
    static void TearDownTestSuite() { QApplication::setStyle(startStyle); }

    // The style the platform chose when the program started, then the named ones.
    static QString StyleName(const char *param)
    {
        return param ? QString::fromLatin1(param) : startStyle;
    }

    static inline QString startStyle;
};

} // namespace

TEST_P(GroupBoxes, EveryControlLiesInsideTheFrameOfTheBoxAroundIt)
{
    const QString style = StyleName(GetParam());
    ASSERT_NE(QApplication::setStyle(style), nullptr) << style.toStdString();
    Figue figure([](Telo &) {}, "Кристал");
    int boxes = 0;
    for (const auto &open : Dialogs(figure)) {
        const std::unique_ptr<TDialog> dialog = open();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        SCOPED_TRACE(testing::Message()
                     << style.toStdString() << ", " << dialog->windowTitle().toStdString()
                     << ", font " << dialog->font().pixelSize() << " px, ratio "
                     << dialog->devicePixelRatio());
        const auto controls = dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QGroupBox *box : dialog->findChildren<QGroupBox *>()) {
            ++boxes;
            const QRect frame = box->geometry();
            const QRect contents = ContentsOf(*box);
            int inside = 0;
            for (const QWidget *w : controls) {
                if (w == box)
                    continue;
                const QRect r = w->geometry();
                if (frame.contains(r.center())) {
                    ++inside;
                    EXPECT_TRUE(contents.contains(r))
                        << Describe(w).toStdString() << " leaves the inside of "
                        << Describe(box).toStdString() << ", which is " << contents.x() << ","
                        << contents.y() << " " << contents.width() << "x" << contents.height();
                } else {
                    EXPECT_FALSE(frame.intersects(r))
                        << Describe(w).toStdString() << " crosses " << Describe(box).toStdString();
                }
            }
            EXPECT_GT(inside, 0) << Describe(box).toStdString();
            EXPECT_TRUE(dialog->rect().contains(frame)) << Describe(box).toStdString();
        }
        dialog->close();
    }
    EXPECT_EQ(boxes, 4); // all in the body options
}

INSTANTIATE_TEST_SUITE_P(Styles, GroupBoxes, ::testing::Values("Fusion", "Windows", nullptr),
                         [](const ::testing::TestParamInfo<const char *> &p) {
                             return std::string(p.param ? p.param : "PlatformDefault");
                         });
