// A picture fitted to walls of every shape, the extreme ones included: the crop stays inside
// the picture and keeps its centre, the letterbox stays within a hung picture's size.
#include "pictures/picture_file.h"
#include "pictures/picture_fit.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct CropCase {
    QSize picture;
    QSize wall;
    QRect crop;
};

TEST(CoverCrop, TheCentreInTheWallsShape)
{
    const CropCase cases[] = {
        {{600, 100}, {310, 176}, {212, 0, 176, 100}},      // wider: the sides go
        {{100, 300}, {310, 176}, {0, 121, 100, 57}},       // taller: top and bottom go
        {{620, 352}, {310, 176}, {0, 0, 620, 352}},        // the same shape
        {{1, 1}, {310, 176}, {0, 0, 1, 1}},                // nothing to take away from
        {{2048, 2048}, {1, 16777215}, {1023, 0, 1, 2048}}, // at least a pixel is left
        {{2048, 2048}, {16777215, 1}, {0, 1023, 2048, 1}},
        {{640, 480}, {0, 176}, {0, 0, 640, 480}}, // a wall with no pixels: the whole
        {{0, 0}, {310, 176}, {0, 0, 0, 0}},
    };
    for (const CropCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " on "
                                        << c.wall.width() << "x" << c.wall.height());
        EXPECT_EQ(CoverCrop(c.picture, c.wall), c.crop);
    }
}

TEST(FittedPicture, EachFitOnWallsOfExtremeShapes)
{
    QImage picture(2048, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const QSize wall : {QSize(310, 176), QSize(1, 16777215), QSize(16777215, 1)}) {
        SCOPED_TRACE(testing::Message() << wall.width() << "x" << wall.height());
        EXPECT_EQ(FittedPicture(picture, PictureFit::Stretch, wall), picture);
        EXPECT_EQ(FittedPicture(picture, PictureFit::Cover, wall).size(),
                  CoverCrop(picture.size(), wall).size());
        const QImage boxed = FittedPicture(picture, PictureFit::Fit, wall);
        EXPECT_LE(boxed.width(), HungPictureSide);
        EXPECT_LE(boxed.height(), HungPictureSide);
        EXPECT_GE(boxed.width(), 1);
        EXPECT_GE(boxed.height(), 1);
    }
    // On the wall of 310 x 176: the whole picture in the middle rows, black above and below.
    const QImage boxed = FittedPicture(picture, PictureFit::Fit, {310, 176});
    EXPECT_EQ(boxed.size(), QSize(2048, 1163));
    EXPECT_EQ(boxed.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(boxed.pixel(0, 581), qRgb(255, 255, 255));
    EXPECT_EQ(boxed.pixel(2047, 581), qRgb(255, 255, 255));
    EXPECT_EQ(boxed.pixel(1024, 1162), qRgb(0, 0, 0));
}

TEST(PictureFitNamed, TheThreeNamesAndNoOther)
{
    EXPECT_EQ(PictureFitNamed(QStringLiteral("cover")), PictureFit::Cover);
    EXPECT_EQ(PictureFitNamed(QStringLiteral("stretch")), PictureFit::Stretch);
    EXPECT_EQ(PictureFitNamed(QStringLiteral("fit")), PictureFit::Fit);
    for (const char *other : {"", "Cover", "fill", "contain", " fit"})
        EXPECT_EQ(PictureFitNamed(QString::fromLatin1(other)), std::nullopt) << other;
}

} // namespace
