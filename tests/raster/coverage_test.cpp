#include "case_names.h"
#include "raster/coverage.h"

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

// The coverage against a plain array of flags: the runs it reports are exactly the free pixels
// of each span, maximal and in order, across word boundaries and widths that are not whole
// words.
namespace {

using Runs = std::vector<std::pair<int, int>>;

struct Plain {
    int width;
    std::vector<std::vector<bool>> taken;

    // The maximal free runs of [from, to) on row y, taking them if asked.
    Runs Take(int y, int from, int to, bool takeThem)
    {
        Runs runs;
        for (int x = from; x < to; ++x) {
            if (taken[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                continue;
            if (!runs.empty() && runs.back().second == x)
                ++runs.back().second;
            else
                runs.push_back({x, x + 1});
            if (takeThem)
                taken[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
        }
        return runs;
    }
    // Whether the tile of 64 columns from x0 by Coverage::TileRows rows from y0 is taken, the
    // part of it off the surface counted as taken.
    bool TileTaken(int x0, int y0) const
    {
        return Covers(x0, y0, x0 + 63, y0 + Coverage::TileRows - 1);
    }
    // OpenRows worked out pixel by pixel: tile rows whose tiles under the box are all taken are
    // dropped from either end; nothing is left when the rest is taken.
    std::pair<int, int> OpenRows(int left, int top, int right, int bottom) const
    {
        const int height = static_cast<int>(taken.size());
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, width - 1);
        bottom = std::min(bottom, height - 1);
        if (left > right || top > bottom)
            return {0, -1};
        const auto rowTaken = [&](int tileRow) {
            for (int x0 = left / 64 * 64; x0 <= right; x0 += 64)
                if (!TileTaken(x0, tileRow * Coverage::TileRows))
                    return false;
            return true;
        };
        int from = top / Coverage::TileRows;
        int to = bottom / Coverage::TileRows;
        while (from <= to && rowTaken(from))
            ++from;
        while (to >= from && rowTaken(to))
            --to;
        if (from > to)
            return {0, -1};
        top = std::max(top, from * Coverage::TileRows);
        bottom = std::min(bottom, to * Coverage::TileRows + Coverage::TileRows - 1);
        if (Covers(left, top, right, bottom))
            return {0, -1};
        return {top, bottom};
    }
    bool Covers(int left, int top, int right, int bottom) const
    {
        for (int y = std::max(top, 0); y <= std::min<int>(bottom, int(taken.size()) - 1); ++y)
            for (int x = std::max(left, 0); x <= std::min(right, width - 1); ++x)
                if (!taken[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                    return false;
        return true;
    }
};

// The free runs of row y: those a coverage that has taken the whole row takes and this one
// leaves free.
Runs FreeRuns(const Coverage &coverage, int y)
{
    Coverage whole;
    whole.Reset(coverage.Width(), coverage.Height());
    whole.Take(y, 0, coverage.Width(), [](int, int) {});
    Runs runs;
    whole.ForEachLeft(coverage, y, [&](int a, int b) { runs.push_back({a, b}); });
    return runs;
}

struct SizeCase {
    const char *name;
    int width;
    int height;
};

void PrintTo(const SizeCase &c, std::ostream *out)
{
    *out << c.name;
}

class CoverageTest : public testing::TestWithParam<SizeCase> {};

TEST_P(CoverageTest, AgreesWithPlainFlagsOnRandomSpansDotsAndBoxes)
{
    const SizeCase &c = GetParam();
    std::minstd_rand random(5);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    Coverage coverage;
    for (int round = 0; round < 3; ++round) { // Reset frees what the round before took
        coverage.Reset(c.width, c.height);
        Plain plain{c.width, std::vector<std::vector<bool>>(
                                 static_cast<std::size_t>(c.height),
                                 std::vector<bool>(static_cast<std::size_t>(c.width)))};
        for (int step = 0; step < 600; ++step) {
            const int y = uniform(0, c.height - 1);
            switch (uniform(0, 3)) {
            case 0: { // a span, often a short one
                const int from = uniform(0, c.width);
                const int to = uniform(0, 2) == 0 ? uniform(from, c.width)
                                                  : std::min(c.width, from + uniform(0, 70));
                Runs runs;
                coverage.Take(y, from, to, [&](int a, int b) { runs.push_back({a, b}); });
                ASSERT_EQ(runs, plain.Take(y, from, to, true)) << y << ": " << from << ".." << to;
                break;
            }
            case 1: {
                const int x = uniform(0, c.width - 1);
                const bool wasFree =
                    !plain.taken[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                plain.taken[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
                ASSERT_EQ(coverage.Take(x, y), wasFree) << x << ", " << y;
                break;
            }
            case 2: {
                ASSERT_EQ(FreeRuns(coverage, y), plain.Take(y, 0, c.width, false)) << "row " << y;
                break;
            }
            default: { // boxes reaching off every side
                const int left = uniform(-5, c.width + 5);
                const int top = uniform(-5, c.height + 5);
                const int right = left + uniform(-1, 40);
                const int bottom = top + uniform(-1, 12);
                ASSERT_EQ(coverage.Covers(left, top, right, bottom),
                          plain.Covers(left, top, right, bottom))
                    << left << ", " << top << " .. " << right << ", " << bottom;
            }
            }
        }
        // A row taken whole covers any box on it and frees nothing.
        coverage.Take(0, 0, c.width, [](int, int) {});
        EXPECT_TRUE(coverage.Covers(-3, 0, c.width + 3, 0));
        EXPECT_TRUE(FreeRuns(coverage, 0).empty());
    }
}

// The tiles flagged as they are found taken stay right as more is taken: each answer is the
// one worked out afresh from the pixels, at tiles cut short by the surface's right and bottom
// ends too.
TEST_P(CoverageTest, OpenRowsAgreeWithPlainTilesAsPixelsAreTaken)
{
    const SizeCase &c = GetParam();
    std::minstd_rand random(11);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    Coverage coverage;
    for (int round = 0; round < 3; ++round) { // Reset drops the flags with the bits
        coverage.Reset(c.width, c.height);
        Plain plain{c.width, std::vector<std::vector<bool>>(
                                 static_cast<std::size_t>(c.height),
                                 std::vector<bool>(static_cast<std::size_t>(c.width)))};
        for (int step = 0; step < 400; ++step) {
            const int y = uniform(0, c.height - 1);
            const int kind = uniform(0, 9);
            if (kind < 3) { // long spans, so that whole tiles come to be taken
                const int from = uniform(-2, c.width / 2);
                const int to = std::min(c.width, from + uniform(c.width / 2, c.width));
                coverage.Take(y, std::max(from, 0), to, [](int, int) {});
                plain.Take(y, std::max(from, 0), to, true);
            } else if (kind < 5) {
                const int x = uniform(0, c.width - 1);
                coverage.Take(x, y);
                plain.taken[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
            } else {
                const int left = uniform(-5, c.width + 5);
                const int top = uniform(-5, c.height + 5);
                const int right = left + uniform(-1, 150);
                const int bottom = top + uniform(-1, 30);
                ASSERT_EQ(coverage.OpenRows(left, top, right, bottom),
                          plain.OpenRows(left, top, right, bottom))
                    << "step " << step << ": " << left << ", " << top << " .. " << right << ", "
                    << bottom;
            }
        }
        const auto none = std::pair{0, -1};
        for (int y = 0; y < c.height; ++y)
            coverage.Take(y, 0, c.width, [](int, int) {});
        EXPECT_EQ(coverage.OpenRows(-3, -3, c.width + 3, c.height + 3), none);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CoverageTest,
                         testing::Values(SizeCase{"OneWord", 64, 5}, SizeCase{"Narrow", 7, 9},
                                         SizeCase{"SeveralWords", 200, 6},
                                         SizeCase{"WordsAndABit", 129, 4},
                                         SizeCase{"TileRowsAndAPart", 150, 21}),
                         ByName());

// A 130 x 20 surface: tiles of columns 0-63, 64-127 and 128-129 by rows 0-7, 8-15 and 16-19.
struct TileCase {
    const char *name;
    std::vector<QRect> taken; // taken whole, but for the free points
    std::vector<QPoint> free;
    QRect box; // as QRect(x, y, width, height)
    std::pair<int, int> open;
};

void PrintTo(const TileCase &c, std::ostream *out)
{
    *out << c.name;
}

class TileTest : public testing::TestWithParam<TileCase> {};

TEST_P(TileTest, OpenRowsDropOnlyRowsOfTakenTiles)
{
    const TileCase &c = GetParam();
    Coverage coverage;
    coverage.Reset(130, 20);
    for (const QRect &r : c.taken)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (std::find(c.free.begin(), c.free.end(), QPoint(x, y)) == c.free.end())
                    coverage.Take(x, y);
    for (int ask = 0; ask < 2; ++ask) // the second answer comes from the tiles flagged
        EXPECT_EQ(coverage.OpenRows(c.box.left(), c.box.top(), c.box.right(), c.box.bottom()),
                  c.open)
            << "asked " << ask + 1 << " times";
}

constexpr std::pair<int, int> None{0, -1};

INSTANTIATE_TEST_SUITE_P(
    Tiles, TileTest,
    testing::Values(
        TileCase{"HiddenUnderTakenTiles", {{0, 0, 130, 16}}, {}, {10, 2, 91, 12}, None},
        TileCase{"OneFreePixelShows", {{0, 0, 130, 16}}, {{70, 12}}, {10, 2, 91, 12}, {8, 13}},
        TileCase{"AFreePixelOutsideTheBoxStillHidesIt",
                 {{0, 0, 130, 16}},
                 {{120, 12}},
                 {10, 2, 91, 12},
                 None},
        // The tile row above is taken, the one below only in part: its taken rows are read.
        TileCase{"TakenTileRowAbove", {{0, 0, 130, 10}}, {}, {0, 4, 130, 6}, None},
        TileCase{"RowsPastATakenTileRow", {{0, 0, 130, 10}}, {}, {0, 4, 130, 9}, {8, 12}},
        TileCase{"TakenTileRowsBelow", {{0, 8, 130, 12}}, {}, {5, 3, 120, 19}, {3, 7}},
        TileCase{"FreeOnBothEnds", {{0, 8, 130, 8}}, {}, {5, 3, 120, 19}, {3, 19}},
        // Column 128-129 and rows 16-19 end the surface: those tiles are taken once their
        // pixels on it are.
        TileCase{"LastPartialTileTaken", {{0, 16, 130, 4}}, {}, {100, 16, 40, 10}, None},
        TileCase{
            "LastPartialTileOneFree", {{0, 16, 130, 4}}, {{129, 19}}, {100, 16, 40, 10}, {16, 19}},
        TileCase{"BoxOffTheSurface", {}, {}, {140, 0, 150, 5}, None}),
    ByName());

} // namespace
