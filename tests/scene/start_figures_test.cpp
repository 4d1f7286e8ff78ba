/*
 * Checks how a --figures text becomes a list of kind numbers, how a list of a given length is
 * cycled from the six kinds, and how such a list is added to a room. The room tests set the window
 * up first, as it brings a figure of its own, and then add the list. Placement reads a clock that
 * is set apart from any room, so a test that replaces it has to put it back.
 */
#include "body/body_transforms.h"
#include "case_names.h"
#include "scene/scena_window.h"
#include "scene/start_figures.h"

#include <QApplication>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <tuple>

namespace {

struct KindsCase {
    // ByName makes this the test's name, so it must be unique in the suite and hold only letters
    // and digits.
    const char *name;
    const char *text;
    std::vector<int> kinds;
};

class ParseKindsTest : public ::testing::TestWithParam<KindsCase> {};

TEST_P(ParseKindsTest, ByNumberOrName)
{
    // Starts filled, so the empty and blank texts show that the old list is replaced, not added
    // to.
    std::vector<int> kinds = {9};
    EXPECT_EQ(ParseFigureKinds(QString::fromUtf8(GetParam().text), kinds), QString());
    EXPECT_EQ(kinds, GetParam().kinds);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ParseKindsTest,
    ::testing::Values(KindsCase{"Numbers", "0,1,5,5", {0, 1, 5, 5}},
                      KindsCase{"NamesInAnyCase", " куб , КРИСТАЛЛ,Пересечение пластин", {0, 5, 4}},
                      KindsCase{"Empty", "", {}}, KindsCase{"Blank", "  ", {}}),
    ByName());

TEST(ParseKinds, AMistakeNamesTheItemAndTheKindsAndChangesNothing)
{
    // 6 is one past the last kind, and an empty item between commas is a mistake although a wholly
    // empty text is not.
    for (const char *text : {"0,6", "шар", "1,,2", "-1", "1.5"}) {
        SCOPED_TRACE(text);
        // In "0,6" a good item comes before the bad one, so a list written item by item would lose
        // this 3.
        std::vector<int> kinds = {3};
        const QString error = ParseFigureKinds(QString::fromUtf8(text), kinds);
        EXPECT_TRUE(error.startsWith(QStringLiteral("--figures: unknown figure '")))
            << error.toStdString();
        EXPECT_TRUE(error.endsWith(QString::fromUtf8("5 Кристалл"))) << error.toStdString();
        EXPECT_EQ(kinds, std::vector<int>{3});
    }
}

TEST(CycledKinds, TheSixInTurn)
{
    EXPECT_EQ(CycledKinds(0), std::vector<int>{});
    EXPECT_EQ(CycledKinds(8), (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(CycledKinds(MaxStartFigures).size(), 99u);
}

using StartFiguresTest = ::testing::Test;

// Placed within one second, figures would share their place and speed and fly as one; each
// takes a second of its own, none the crystal's, and the system clock is back afterwards.
TEST_F(StartFiguresTest, EachPlacedApartAfterTheCrystal)
{
    TScenaWindow room;
    room.SetupWindow();
    room.resize(700, 400);
    AddStartFigures(room, CycledKinds(MaxStartFigures));

    ASSERT_EQ(room.Figures.Count, 1 + MaxStartFigures);
    // The newest figure is at position 0: of 100, the room's own is at 99, the first added at 98.
    room.Figures.Select(room.Figures.Count - 1);
    EXPECT_EQ(room.Figures.GetCurrent()->Name, "Кристал") << "the room's own first";
    room.Figures.Select(room.Figures.Count - 2);
    EXPECT_EQ(room.Figures.GetCurrent()->Name, "Куб") << "then the list in order";
    room.Figures.Select(0);
    EXPECT_EQ(room.Figures.GetCurrent()->Name, "Звезда") << "the last, kind 98 % 6";

    // Equal placements collapse into one entry, so the size counts the distinct ones.
    std::set<std::tuple<double, double, double, double>> placements;
    for (int i = 0; i < room.Figures.Count; ++i) {
        room.Figures.Select(i);
        const Figue *f = room.Figures.GetCurrent();
        placements.insert({f->Center().x, f->Center().y, f->Velocity.x, f->Velocity.y});
    }
    EXPECT_GE(placements.size(), room.Figures.Count - 2u) << "apart but for a chance coincidence";

    const std::int64_t now = std::time(nullptr);
    // A second may turn between the two readings.
    EXPECT_LE(std::abs(ReadPlacementClock() - now), 1) << "the system clock again";
}

// With --seed the clock counts on by itself: each figure reads it in turn, as the snapshot
// tool's figures do, and the room remembers each reading for its restart.
TEST_F(StartFiguresTest, ACountingClockIsReadOnceAFigure)
{
    // Set before the room is set up, because the room's own figure takes the first reading, 41.
    SetPlacementClock(CountingClock(41));
    TScenaWindow room;
    room.SetupWindow();
    AddStartFigures(room, {0, 2, 4});
    std::vector<std::int64_t> readings;
    for (const TScenaWindow::StartPlacement &placed : room.Start())
        readings.push_back(placed.Seconds);
    EXPECT_EQ(readings, (std::vector<std::int64_t>{41, 42, 43, 44}));
    // This check takes a reading too, the one after 44.
    EXPECT_EQ(ReadPlacementClock(), 45) << "the clock is left counting";
    SetPlacementClock({});
}

TEST_F(StartFiguresTest, NoneAddsNothing)
{
    TScenaWindow room;
    room.SetupWindow();
    AddStartFigures(room, {});
    EXPECT_EQ(room.Figures.Count, 1);
}

} // namespace
