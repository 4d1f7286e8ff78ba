/*
 * Checks the matrix builders, Multiply, Apply and AboutPoint against known points and against each
 * other. A point acts as a row with weight 1 multiplied from the left, so the translation sits in
 * the last row and the left factor of a product acts first. The first tests compare within a small
 * tolerance; the AboutPoint test compares bits over many random matrices, with Plain as the
 * reference.
 */
#include "geometry/matrica.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>

namespace {

// The tolerance is needed because turns leave small residues: the cosine of Radians(90) is not
// exactly 0.
void ExpectNear(Tochka actual, Tochka expected, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectEqual(const Matrica &a, const Matrica &b)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(a.m[i][j], b.m[i][j]) << "entry " << i << "," << j;
}

TEST(MatricaBuilders, DiagonalKeepsTheWeightOne)
{
    // If the corner were 3 as well, Apply would divide by that weight and (1, 2, 3) would come
    // back unscaled.
    const Matrica d = Matrica::Diagonal(3);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(d.m[i][j], i != j ? 0.0 : (i == 3 ? 1.0 : 3.0)) << i << "," << j;
    EXPECT_EQ(Apply(d, {1, 2, 3}), (Tochka{3, 6, 9}));
}

TEST(MatricaBuilders, TransformKnownPoints)
{
    // The sine and cosine of this angle differ and neither is zero, so a swapped entry or a wrong
    // sign shows.
    const double a = 0.7;
    struct Case {
        const char *name;
        Matrica m;
        Tochka p, expected;
    };
    // RotationY carries +x toward +z, the opposite of the right-handed turn about +y. The two y
    // cases pin those signs.
    const Case cases[] = {
        {"identity", Matrica::Diagonal(1), {4, 5, 6}, {4, 5, 6}},
        {"translation", Matrica::Translation({1, 2, 3}), {10, 20, 30}, {11, 22, 33}},
        {"scaling", Matrica::Scaling({2, 3, -1}), {1, 1, 1}, {2, 3, -1}},
        {"rotation z", Matrica::RotationZ(a), {1, 0, 0}, {std::cos(a), std::sin(a), 0}},
        {"rotation z of y", Matrica::RotationZ(a), {0, 1, 0}, {-std::sin(a), std::cos(a), 0}},
        {"rotation x", Matrica::RotationX(a), {0, 1, 0}, {0, std::cos(a), std::sin(a)}},
        {"rotation x of z", Matrica::RotationX(a), {0, 0, 1}, {0, -std::sin(a), std::cos(a)}},
        {"rotation y", Matrica::RotationY(a), {1, 0, 0}, {std::cos(a), 0, std::sin(a)}},
        {"rotation y of z", Matrica::RotationY(a), {0, 0, 1}, {-std::sin(a), 0, std::cos(a)}},
        {"mirror", Matrica::MirrorY(), {3, 4, 5}, {3, -4, 5}},
        {"quarter turn z", Matrica::RotationZ(Radians(90)), {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Apply(c.m, c.p), c.expected);
    }
}

TEST(MatricaBuilders, RadiansUsesTheProgramsConstants)
{
    // An exact comparison at compile time: Radians must stay constexpr and give the very double of
    // this expression, so a regrouped product that rounds differently would not compile.
    static_assert(Radians(180) == 180 * std::numbers::pi * 0.005555555555555556);
    EXPECT_NEAR(Radians(90), std::acos(0.0), 1e-15);
}

TEST(MatricaMultiply, TranslationsAdd)
{
    ExpectEqual(Multiply(Matrica::Translation({1, 2, 3}), Matrica::Translation({10, -20, 5})),
                Matrica::Translation({11, -18, 8}));
}

TEST(MatricaMultiply, TheLeftOperandActsFirst)
{
    const Matrica rotate = Matrica::RotationZ(Radians(90));
    const Matrica move = Matrica::Translation({5, 0, 0});
    const Tochka p{1, 0, 0};
    // Turn then move: (1,0,0) -> (0,1,0) -> (5,1,0). Move then turn: (6,0,0) -> (0,6,0).
    ExpectNear(Apply(Multiply(rotate, move), p), {5, 1, 0});
    ExpectNear(Apply(Multiply(move, rotate), p), {0, 6, 0});

    // The same rule on other pairs: applying a product equals applying its left factor and then
    // its right one.
    const Matrica pairs[][2] = {{rotate, move},
                                {Matrica::RotationX(0.3), Matrica::Scaling({2, 1, 3})},
                                {Matrica::MirrorY(), Matrica::RotationY(1.1)}};
    for (const auto &pair : pairs)
        ExpectNear(Apply(Multiply(pair[0], pair[1]), {1, 2, 3}),
                   Apply(pair[1], Apply(pair[0], {1, 2, 3})));
}

TEST(MatricaMultiply, ResultMayOverwriteEitherOperand)
{
    const Matrica a = Multiply(Matrica::RotationX(0.4), Matrica::Translation({1, 2, 3}));
    const Matrica b = Multiply(Matrica::Scaling({2, 3, 4}), Matrica::RotationZ(0.9));
    const Matrica expected = Multiply(a, b);

    // The whole product must be worked out before it replaces an operand; entries overwritten
    // early would spoil the later sums.
    Matrica left = a;
    left = Multiply(left, b);
    ExpectEqual(left, expected);

    Matrica right = b;
    right = Multiply(a, right);
    ExpectEqual(right, expected);

    Matrica square = a;
    square = Multiply(square, square);
    ExpectEqual(square, Multiply(a, a));
}

TEST(MatricaApply, DividesByAWeightOtherThanOne)
{
    Matrica halve = Matrica::Translation({2, 4, 6});
    halve.m[3][3] = 2;
    EXPECT_EQ(Apply(halve, {2, 4, 6}), (Tochka{2, 4, 6})); // (4, 8, 12) / 2

    Matrica perspective = Matrica::Diagonal(1);
    // For z = 2 the weight is 3, so (3, 6, 2) becomes (1, 2, 2/3).
    perspective.m[2][3] = 1; // w = z + 1
    EXPECT_EQ(Apply(perspective, {3, 6, 2}), (Tochka{1, 2, 2.0 / 3.0}));
}

TEST(MatricaApply, AZeroWeightLeavesTheAffinePartUndivided)
{
    Matrica m = Matrica::Translation({1, 1, 1});
    // The last column is now all zero, so the weight is 0 for any finite point. Apply must return
    // the sums 1+1, 2+1 and 3+1 without dividing.
    m.m[3][3] = 0;
    const Tochka r = Apply(m, {1, 2, 3});
    EXPECT_EQ(r, (Tochka{2, 3, 4}));
}

// AboutPoint skips the zeros and ones of its two translations; it must give the bits of the two
// products it stands for, whatever the signs of the zeros in x and q and however large or odd
// the entries (a matrix it cannot reduce goes through the products themselves).
Matrica Plain(Tochka q, const Matrica &x)
{
    // Moves q to the origin, applies x and moves back. With a quarter turn about z and q = (1, 0,
    // 0), the point (2, 0, 0) goes to (1, 0, 0), (0, 1, 0) and then (1, 1, 0).
    return Multiply(Multiply(Matrica::Translation(Negate(q)), x), Matrica::Translation(q));
}

// The same bits; any two NaNs count as the same, since which NaN operand an operation passes on
// is the compiler's choice (it may swap the operands of a sum), even for one and the same code.
bool SameBits(double a, double b)
{
    // Comparing bits tells 0.0 from -0.0, which == would call equal.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

void ExpectSameBits(const Matrica &a, const Matrica &b)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            ASSERT_TRUE(SameBits(a.m[i][j], b.m[i][j]))
                << "entry " << i << "," << j << ": " << a.m[i][j] << " against " << b.m[i][j];
}

TEST(MatricaAboutPoint, GivesTheBitsOfTheTwoProducts)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The fixed seed repeats the same rounds with the same build, so a reported round number can
    // be run again.
    std::mt19937 random(2024);
    const double odd[] = {0.0, -0.0, 1.0, -1.0, 1e-310, 1e300, -1e300, 0.5, inf, -inf, nan};
    // Of twenty picks, four take an odd value, four a whole number from -3 to 3, and twelve a real
    // number within the spread.
    const auto value = [&](double spread) {
        const int pick = std::uniform_int_distribution<int>(0, 19)(random);
        if (pick < 4)
            return odd[std::uniform_int_distribution<std::size_t>(0, std::size(odd) - 1)(random)];
        if (pick < 8)
            return static_cast<double>(std::uniform_int_distribution<int>(-3, 3)(random));
        return std::uniform_real_distribution<double>(-spread, spread)(random);
    };
    // One draw in three is a listed angle, where sines and cosines are near 0 or 1; the others may
    // even be infinite or NaN.
    const auto angle = [&] {
        const double degrees[] = {0.0, -0.0, 90.0, -90.0, 180.0, 360.0, 45.0};
        return std::uniform_int_distribution<int>(0, 2)(random) == 0
                   ? Radians(degrees[std::uniform_int_distribution<std::size_t>(0, 6)(random)])
                   : value(7.0);
    };
    for (int round = 0; round < 20000; ++round) {
        SCOPED_TRACE(round);
        const Tochka q{value(1000), value(1000), value(1000)};
        Matrica x;
        switch (round % 5) {
        case 0: // as RotateBody builds it
            // The order in which the arguments are evaluated is unspecified, so which rotation
            // gets which drawn angle can differ between compilers.
            x = Multiply(Multiply(Matrica::RotationX(angle()), Matrica::RotationY(angle())),
                         Matrica::RotationZ(angle()));
            break;
        case 1: // as MoveBody and ResizeBody build it
        {
            const double k = value(3);
            x = Matrica::Scaling({k, k, k});
            break;
        }
        case 2:
            x = Multiply(Matrica::Scaling({value(3), value(3), value(3)}), Matrica::MirrorY());
            break;
        case 3: // any entries, the last row and column as the builders leave them
            x = Matrica::Diagonal(1);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    x.m[i][j] = value(2);
            break;
        default: // any entries at all, so that some cannot be reduced
            // About three entries in four are set to zero, so matrices with few non-zero entries
            // come up often.
            for (auto &row : x.m)
                for (double &v : row)
                    v = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? value(2) : 0.0;
            x.m[3][3] = std::uniform_int_distribution<int>(0, 1)(random) == 0 ? 1.0 : value(2);
            break;
        }
        ExpectSameBits(AboutPoint(q, x), Plain(q, x));
        // A failed ASSERT leaves only ExpectSameBits, so the loop has to stop itself; otherwise
        // the remaining rounds would still run.
        if (HasFatalFailure())
            return;
    }
}

} // namespace
