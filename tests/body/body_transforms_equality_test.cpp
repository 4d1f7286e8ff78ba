#include "body/body_transforms.h"
#include "geometry/matrica.h"
#include "geometry/spisok.h"
#include "plain_forms.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>
#include <vector>

// MoveBody and RotateBody skip the zeros and ones of their matrices; they must give what the
// operations give written out plainly, every matrix built by Multiply and every vertex through
// Apply, bit for bit.
namespace {

// The same bits; any two NaNs count as the same, since which NaN operand an operation passes on
// is the compiler's choice (it may swap the operands of a sum), even for one and the same code.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

::testing::AssertionResult SameLists(const Spisok &a, const Spisok &b)
{
    for (int i = 0; i < a.Capacity(); ++i) {
        const Tochka p = a.Get(i);
        const Tochka q = b.Get(i);
        if (!SameBits(p.x, q.x) || !SameBits(p.y, q.y) || !SameBits(p.z, q.z))
            return ::testing::AssertionFailure()
                   << "slot " << i << ": " << p.x << " " << p.y << " " << p.z << " against " << q.x
                   << " " << q.y << " " << q.z;
    }
    return ::testing::AssertionSuccess();
}

class Random {
public:
    explicit Random(unsigned seed) : engine(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }
    double Real(double lo, double hi)
    {
        return std::uniform_real_distribution<double>(lo, hi)(engine);
    }

    // Room coordinates around a centre, with exact zeros of both signs, whole numbers, tiny,
    // huge and non-finite values mixed in now and then.
    double Coordinate(double centre)
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        static const double specials[] = {0.0,     -0.0,  1e-310,
                                          -1e-310, 1e300, -1e300,
                                          inf,     -inf,  std::numeric_limits<double>::quiet_NaN()};
        const int pick = Int(0, 199);
        if (pick < 2)
            return specials[static_cast<std::size_t>(
                Int(0, static_cast<int>(std::size(specials)) - 1))];
        if (pick < 12)
            return pick % 2 == 0 ? 0.0 : -0.0;
        if (pick < 40)
            return centre + Int(-20, 20);
        return centre + Real(-60.0, 60.0);
    }

    Tochka Point(Tochka centre)
    {
        return {Coordinate(centre.x), Coordinate(centre.y), Coordinate(centre.z)};
    }

    Tochka Small() { return {Coordinate(0.0) / 10, Coordinate(0.0) / 10, Coordinate(0.0) / 10}; }

    // Mostly the room's, sometimes zero (no depth factor), negative or odd.
    int DepthSum()
    {
        const int sums[] = {900, 900, 900, 600, 0, -900, 1, std::numeric_limits<int>::max()};
        return sums[Int(0, 7)];
    }

    // Where the centre sits: in the room, on the depth sum itself (a depth factor of 0), beyond
    // it (negative) or at the front.
    Tochka Centre(int depthSum)
    {
        const double depths[] = {Real(0, 500),   Real(0, 500), static_cast<double>(depthSum),
                                 depthSum * 1.5, 0.0,          -40.0};
        return {Real(0, 700), Real(0, 400), depths[Int(0, 5)]};
    }

private:
    std::mt19937 engine;
};

// A body of a few slots around c, its Model and View as the motion step finds them: different
// lists (equal or not), sometimes of different capacities, sometimes one list.
void Fill(Telo &body, Random &random, Tochka c)
{
    const int capacity = random.Int(1, 40);
    body.View = std::make_shared<Spisok>(capacity);
    for (int i = 0; i < capacity; ++i) {
        const Tochka p = random.Point(c);
        body.View->Add(p.x, p.y, p.z);
    }
    switch (random.Int(0, 9)) {
    case 0:
        body.Model = body.View;
        return;
    case 1:
        body.Model = std::make_shared<Spisok>(std::max(1, capacity + random.Int(-3, 3)));
        break;
    default:
        body.Model = std::make_shared<Spisok>(capacity);
        break;
    }
    for (int i = 0; i < body.Model->Capacity(); ++i)
        body.Model->Get(i) = random.Int(0, 1) == 0 ? random.Point(c) : body.View->Get(i);
}

// A copy with lists of its own, one list again where the original has one.
void CopyInto(Telo &copy, const Telo &body)
{
    copy.View = std::make_shared<Spisok>(body.View->Capacity());
    copy.View->CopySlots(*body.View);
    if (body.Model == body.View) {
        copy.Model = copy.View;
        return;
    }
    copy.Model = std::make_shared<Spisok>(body.Model->Capacity());
    copy.Model->CopySlots(*body.Model);
}

::testing::AssertionResult SameBodies(const Telo &a, const Telo &b)
{
    if (auto r = SameLists(*a.View, *b.View); !r)
        return r << " in View";
    if (auto r = SameLists(*a.Model, *b.Model); !r)
        return r << " in Model";
    return ::testing::AssertionSuccess();
}

TEST(BodyTransformEquality, MoveAndRotateMatchThePlainFormsOnRandomBodies)
{
    Random random(31337);
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        const int depthSum = random.DepthSum();
        const Tochka c = random.Centre(depthSum);
        Telo fast;
        Fill(fast, random, c);
        Telo slow;
        CopyInto(slow, fast);
        for (int tick = 0; tick < 4; ++tick) {
            const Tochka q = random.Int(0, 3) == 0 ? random.Point(c) : c;
            const Tochka d = random.Small();
            MoveBody(fast, d, q, depthSum);
            plain::MoveBody(slow, d, q, depthSum);
            ASSERT_TRUE(SameBodies(fast, slow)) << " after the move of tick " << tick;
            const Tochka spin = {random.Coordinate(0) / 10, random.Coordinate(0) / 10,
                                 random.Int(-2, 12) * 1.0};
            RotateBody(fast, q, spin);
            plain::RotateBody(slow, q, spin);
            ASSERT_TRUE(SameBodies(fast, slow)) << " after the turn of tick " << tick;
        }
    }
}

} // namespace
