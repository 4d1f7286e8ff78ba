#include "body/grani.h"
#include "geometry/spisok.h"
#include "plain_forms.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <utility>
#include <vector>

// ComputeNormals and SortForPainting walk flat copies of the chains to go fast; they must give
// what the operations they stand for give when written out through SelectFace, VertexOf and
// MeanZ, bit for bit: normals, painting order, cursors and the current face.
namespace {

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameBits(Tochka a, Tochka b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

void ExpectSameFaces(const Grani &fast, const Grani &plain)
{
    ASSERT_EQ(fast.Current, plain.Current);
    ASSERT_EQ(fast.Order, plain.Order);
    for (std::size_t f = 0; f < fast.Faces.size(); ++f) {
        const Gran &a = fast.Faces[f];
        const Gran &b = plain.Faces[f];
        ASSERT_TRUE(SameBits(a.Normal, b.Normal))
            << "face " << f << ": " << a.Normal.x << " " << a.Normal.y << " " << a.Normal.z
            << " against " << b.Normal.x << " " << b.Normal.y << " " << b.Normal.z;
        ASSERT_EQ(a.Cursor, b.Cursor) << "face " << f;
        ASSERT_EQ(a.Visible, b.Visible) << "face " << f;
    }
}

// Two equal face sets over one vertex list, one for each form.
struct Twins {
    std::unique_ptr<Spisok> view;
    std::unique_ptr<Grani> fast;
    std::unique_ptr<Grani> plain;
};

// Mostly ordinary coordinates, with ties, signed zeros, tiny, huge and non-finite ones mixed in.
double RandomCoordinate(std::mt19937 &random)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    static const double specials[] = {
        0.0,    -0.0,  1e-310, -1e-310, 1e300,
        -1e300, 1e160, inf,    -inf,    std::numeric_limits<double>::quiet_NaN()};
    const int pick = std::uniform_int_distribution<int>(0, 99)(random);
    if (pick < 3)
        return specials[std::uniform_int_distribution<std::size_t>(0, std::size(specials) -
                                                                          1)(random)];
    if (pick < 30) // whole numbers, so that faces tie
        return std::uniform_int_distribution<int>(-3, 3)(random);
    return std::uniform_real_distribution<double>(-500.0, 500.0)(random);
}

// A face set the way a builder makes one, chains of 0 to 14 links; with outOfRange, some numbers
// lie outside the list (0, negative, past its end, the int extremes), which Get clamps.
Twins RandomTwins(std::mt19937 &random, bool outOfRange)
{
    const int capacity = std::uniform_int_distribution<int>(1, 60)(random);
    const int faceCount = std::uniform_int_distribution<int>(0, Grani::MaxFaces)(random);
    Twins t{std::make_unique<Spisok>(capacity), std::make_unique<Grani>(faceCount),
            std::make_unique<Grani>(faceCount)};
    for (int i = 0; i < capacity; ++i)
        t.view->Add(RandomCoordinate(random), RandomCoordinate(random), RandomCoordinate(random));
    std::uniform_int_distribution<int> links(0, 14);
    std::uniform_int_distribution<int> number(1, capacity);
    std::uniform_int_distribution<int> odd(0, 6);
    const int strays[] = {0,
                          -3,
                          capacity + 1,
                          capacity + 40,
                          std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max(),
                          -1};
    for (int f = 0; f < faceCount; ++f) {
        // Mostly three and four links, as the builders make them, and now and then any length.
        const int count = f % 7 == 3 ? links(random) : 3 + links(random) % 2;
        for (int k = 0; k < count; ++k) {
            const int v = outOfRange && odd(random) == 0 ? strays[odd(random)] : number(random);
            t.fast->AddVertex(v);
            t.plain->AddVertex(v);
        }
        t.fast->NextFace();
        t.plain->NextFace();
    }
    return t;
}

// Nudges the vertices as a tick would, keeping the specials where they are now and then.
void Nudge(Spisok &view, std::mt19937 &random)
{
    std::uniform_real_distribution<double> step(-2.0, 2.0);
    std::uniform_int_distribution<int> pick(0, 19);
    for (int i = 0; i < view.Capacity(); ++i) {
        Tochka &p = view.Get(i);
        if (pick(random) == 0)
            p = {RandomCoordinate(random), RandomCoordinate(random), RandomCoordinate(random)};
        else if (pick(random) < 15)
            p = p + Tochka{step(random), step(random), std::round(step(random))};
    }
}

class GraniEquality : public ::testing::TestWithParam<bool> {};

TEST_P(GraniEquality, FastFormsMatchThePlainOnRandomFaceSets)
{
    std::mt19937 random(GetParam() ? 777u : 4242u);
    for (int body = 0; body < 300; ++body) {
        Twins t = RandomTwins(random, GetParam());
        for (int tick = 0; tick < 6; ++tick) {
            SCOPED_TRACE(::testing::Message() << "body " << body << " tick " << tick);
            t.fast->ComputeNormals(*t.view);
            plain::ComputeNormals(*t.plain, *t.view);
            ExpectSameFaces(*t.fast, *t.plain);
            t.fast->SortForPainting(*t.view);
            plain::SortForPainting(*t.plain, *t.view);
            ExpectSameFaces(*t.fast, *t.plain);
            t.fast->ComputeVisibility();
            t.plain->ComputeVisibility();
            ExpectSameFaces(*t.fast, *t.plain);
            if (::testing::Test::HasFatalFailure())
                return;
            Nudge(*t.view, random);
        }
    }
}

// Drawing reads the flat chains in place of VertexOf, and skips the clamp when the set says all
// slots lie in the list: both answers must be the plain walk's.
TEST_P(GraniEquality, ChainSlotsAreTheVertexWalk)
{
    std::mt19937 random(GetParam() ? 99u : 12u);
    for (int body = 0; body < 300; ++body) {
        Twins t = RandomTwins(random, GetParam());
        const int capacity = t.view->Capacity();
        bool within = true;
        for (int f = 0; f < t.plain->FaceCount; ++f) {
            SCOPED_TRACE(::testing::Message() << "body " << body << " face " << f);
            t.plain->SelectFace(f);
            std::vector<int> walk;
            for (int k = 0; k < t.plain->Faces[static_cast<std::size_t>(f)].VertexCount; ++k)
                walk.push_back(t.plain->VertexOf(k));
            for (const int slot : walk)
                within = within && slot >= 0 && slot < capacity;
            const std::span<const int> chain = t.fast->ChainSlots(f);
            ASSERT_EQ(std::vector<int>(chain.begin(), chain.end()), walk);
        }
        EXPECT_EQ(t.fast->SlotsWithin(capacity), within) << "body " << body;
        EXPECT_FALSE(t.fast->SlotsWithin(0)) << "no list holds slot 0";
        EXPECT_TRUE(t.fast->ChainSlots(-1).empty());
        EXPECT_TRUE(t.fast->ChainSlots(t.fast->FaceCount).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, GraniEquality, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &param) {
                             return param.param ? "SomeOutsideTheList" : "AllInTheList";
                         });

// A face set grown out of building order (SelectFace back to an earlier face) keeps its
// chains, so the fast forms still read each face's own links.
TEST(GraniEqualityOrder, FacesFilledOutOfOrder)
{
    Spisok view(6);
    view.Add(0, 0, 1).Add(0, 4, 2).Add(3, 0, 6).Add(1, 1, -8).Add(2, 5, 3).Add(7, 1, 0.5);
    Grani fast(3);
    Grani plain(3);
    for (Grani *faces : {&fast, &plain}) {
        faces->SelectFace(2);
        faces->AddVertex(1).AddVertex(2).AddVertex(3);
        faces->SelectFace(0);
        faces->AddVertex(4).AddVertex(5).AddVertex(6).AddVertex(1);
        faces->SelectFace(2);
        faces->AddVertex(6);
        faces->SelectFace(1);
        faces->AddVertex(2).AddVertex(5).AddVertex(4);
    }
    fast.ComputeNormals(view);
    plain::ComputeNormals(plain, view);
    fast.SortForPainting(view);
    plain::SortForPainting(plain, view);
    ExpectSameFaces(fast, plain);
    EXPECT_EQ(fast.Order, (std::vector<std::int8_t>{2, 0, 1}));
}

// A NaN depth compares false both ways: it stays in place and no face passes it, so the faces
// on each side of it are sorted apart.
TEST(GraniEqualityOrder, NaNDepthsPartTheOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double depths[] = {1, 5, nan, 2, 7, 7, nan, 3, 4};
    const int count = static_cast<int>(std::size(depths));
    Spisok view(count);
    Grani fast(count);
    Grani plain(count);
    for (int i = 0; i < count; ++i) {
        view.Add(0, 0, depths[i]);
        for (Grani *faces : {&fast, &plain}) {
            faces->AddVertex(i + 1);
            faces->NextFace();
        }
    }
    fast.SortForPainting(view);
    plain::SortForPainting(plain, view);
    ExpectSameFaces(fast, plain);
    EXPECT_EQ(fast.Order, (std::vector<std::int8_t>{1, 0, 2, 4, 5, 3, 6, 8, 7}));
}

} // namespace
