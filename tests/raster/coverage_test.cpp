#include "case_names.h"
#include "raster/coverage.h"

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

INSTANTIATE_TEST_SUITE_P(Sizes, CoverageTest,
                         testing::Values(SizeCase{"OneWord", 64, 5}, SizeCase{"Narrow", 7, 9},
                                         SizeCase{"SeveralWords", 200, 6},
                                         SizeCase{"WordsAndABit", 129, 4}),
                         ByName());

} // namespace
