// The edits stay readable in whatever colours the user's desktop gives: a dark palette, or an
// application style sheet that sets dark colours. Their one-pixel border must not pin the
// background or the text to colours of its own.
#include "dialog_driver.h"
#include "dialogs/option_scena.h"
#include "dialogs/options_telo.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace {

QPalette DarkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x28, 0x28, 0x28));
    p.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    p.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
    return p;
}

struct Scheme {
    const char *name;
    std::function<void()> apply;
    QColor background;      // what the edits should be filled with
    QColor text;            // and their text drawn in
    bool whileOpen = false; // applied while the dialogs are open, as a desktop switching over
};

void PrintTo(const Scheme &s, std::ostream *os)
{
    *os << s.name;
}

// Luminance 0..255 of a colour, as the eye weighs its channels.
double Luminance(QRgb c)
{
    return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
}

// The colour that fills most of the picture, and the one that differs most from it.
std::pair<QRgb, QRgb> BackgroundAndInk(const QImage &image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
            return a.second < b.second;
        })->first;
    QRgb ink = background;
    for (const auto &[colour, count] : counts) {
        if (std::abs(Luminance(colour) - Luminance(background)) >
            std::abs(Luminance(ink) - Luminance(background)))
            ink = colour;
    }
    return {background, ink};
}

class EditColours : public ::testing::TestWithParam<Scheme> {
protected:
    void TearDown() override
    {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }
};

} // namespace

TEST_P(EditColours, TextStandsOutFromTheBackgroundOfTheScheme)
{
    if (!GetParam().whileOpen)
        GetParam().apply();
    Figue figure([](Telo &) {}, "Кристал");
    const std::vector<std::function<std::unique_ptr<TDialog>()>> dialogs{
        [&figure] { return std::make_unique<OptionsTelo>(nullptr, &figure); },
        [] { return std::make_unique<OptionScena>(nullptr, 500, 0.3f, 0.99); },
    };
    for (const auto &open : dialogs) {
        const std::unique_ptr<TDialog> dialog = open();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        if (GetParam().whileOpen) {
            GetParam().apply();
            QCoreApplication::processEvents();
        }
        if (QWidget *focus = dialog->focusWidget())
            focus->clearFocus(); // no caret, no focus border
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
            SCOPED_TRACE(edit->accessibleName().toStdString());
            edit->setText(QStringLiteral("888"));
            const QImage inside = edit->grab().toImage().copy(edit->rect().adjusted(1, 1, -1, -1));
            const auto [background, ink] = BackgroundAndInk(inside);
            // The scheme's background, and text that differs from it by most of the range.
            EXPECT_LT(std::abs(Luminance(background) - Luminance(GetParam().background.rgb())), 16)
                << "background " << QColor(background).name().toStdString();
            EXPECT_GT(std::abs(Luminance(ink) - Luminance(background)), 128)
                << "text " << QColor(ink).name().toStdString() << " on "
                << QColor(background).name().toStdString();
            EXPECT_LT(std::abs(Luminance(ink) - Luminance(GetParam().text.rgb())), 48)
                << "text " << QColor(ink).name().toStdString();
        }
        dialog->close();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, EditColours,
    ::testing::Values(Scheme{"Light", [] {}, QColor(Qt::white), QColor(Qt::black)},
                      Scheme{"DarkPalette", [] { QApplication::setPalette(DarkPalette()); },
                             QColor(0x1e, 0x1e, 0x1e), QColor(0xf0, 0xf0, 0xf0)},
                      Scheme{"DarkPaletteWhileOpen",
                             [] { QApplication::setPalette(DarkPalette()); },
                             QColor(0x1e, 0x1e, 0x1e), QColor(0xf0, 0xf0, 0xf0), true},
                      Scheme{"DarkStyleSheet",
                             [] {
                                 qApp->setStyleSheet(QStringLiteral(
                                     "QWidget { background-color: #202020; color: #eeeeee; }"));
                             },
                             QColor(0x20, 0x20, 0x20), QColor(0xee, 0xee, 0xee)}),
    [](const ::testing::TestParamInfo<Scheme> &p) { return std::string(p.param.name); });
