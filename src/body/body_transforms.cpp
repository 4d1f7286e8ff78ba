#include "body_transforms.h"

#include "geometry/matrica.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

namespace {

// Slots both lists have; a body not yet given both lists is left alone.
int SharedSlots(const Telo &body)
{
    if (!body.View || !body.Model)
        return 0;
    return std::min(body.View->Capacity(), body.Model->Capacity());
}

// Composes X about the point q: q is moved to the origin, X acts, q is moved back.
Matrica About(Tochka q, const Matrica &x)
{
    return Multiply(Multiply(Matrica::Translation(Negate(q)), x), Matrica::Translation(q));
}

// Apply's arithmetic, inline for the per-vertex loops. A matrix whose last column is (0, 0, 0, 1)
// gives a finite point the weight 1 exactly, so Apply's division never happens and is left out;
// any other matrix or point goes through Apply itself.
class VertexTransform {
public:
    explicit VertexTransform(const Matrica &matrix)
        : mat(matrix), affine(matrix.m[0][3] == 0.0 && matrix.m[1][3] == 0.0 &&
                              matrix.m[2][3] == 0.0 && matrix.m[3][3] == 1.0)
    {
    }

    Tochka operator()(Tochka p) const
    {
        if (!affine || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return Apply(mat, p);
        const auto &m = mat.m;
        return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
    }

private:
    Matrica mat;
    bool affine;
};

std::int64_t SystemSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

PlacementClock &Clock()
{
    static PlacementClock clock;
    return clock;
}

} // namespace

void MoveBody(Telo &body, Tochka d, Tochka q, int depthSum)
{
    // A zero depth sum has no depth factor; show the body unshrunk instead of dividing by zero.
    const double k = depthSum != 0 ? 1.0 - q.z / depthSum : 1.0;
    const VertexTransform shrink(About(q, Matrica::Scaling({k, k, k})));
    const VertexTransform shift(Matrica::Translation(d * k));

    const int n = SharedSlots(body);
    if (n == 0)
        return;
    Spisok &view = *body.View;
    Spisok &model = *body.Model;
    for (int i = 0; i < n; ++i) {
        view.Get(i) = shift(shrink(model.Get(i)));
        model.Get(i) = shift(model.Get(i));
    }
}

void RotateBody(Telo &body, Tochka q, Tochka spin)
{
    const VertexTransform turn(About(q, Multiply(Multiply(Matrica::RotationX(Radians(spin.x)),
                                                          Matrica::RotationY(Radians(spin.y))),
                                                 Matrica::RotationZ(Radians(spin.z)))));
    const int n = SharedSlots(body);
    if (n == 0)
        return;
    Spisok &view = *body.View;
    Spisok &model = *body.Model;
    for (int i = 0; i < n; ++i) {
        view.Get(i) = turn(view.Get(i));
        model.Get(i) = turn(model.Get(i));
    }
}

// Scales the shape as shown, so Model loses its depth factor here and MoveBody applies it again.
void ResizeBody(Telo &body, Tochka q, int tenths)
{
    const double s = tenths * 0.1;
    const Matrica scale = About(q, Matrica::Scaling({s, s, s}));
    const int n = SharedSlots(body);
    for (int i = 0; i < n; ++i) {
        body.Model->Get(i) = Apply(scale, body.View->Get(i));
        body.View->Get(i) = body.Model->Get(i);
    }
}

void PlaceFigure(Figue &fig, int width, int height, int depthSum)
{
    // The seconds are reduced modulo 2^32 first, so the seed is the same wherever
    // the engine's result type is wider.
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(
        static_cast<std::uint32_t>(ReadPlacementClock())));
    // Every value is drawn even where it is not used, so the sequence never shifts.
    const auto draw = [&random](int modulus) {
        const auto r = random();
        return modulus > 0 ? static_cast<int>(r % static_cast<unsigned>(modulus)) : 0;
    };

    const int x0 = draw(width);
    const int y0 = draw(height);
    MoveBody(fig.GetTelo(), {static_cast<double>(x0), static_cast<double>(y0), -50.0}, {},
             depthSum);

    const auto speed = [&draw] { return draw(50) / 10 + 1.5; };
    const double vx = speed();
    const double vy = speed();
    const double vz = speed();
    fig.Velocity = {vx, vy, vz};

    const double sx = draw(10) + 2;
    const double sy = draw(10) + 2;
    const double sz = draw(10) + 2;
    fig.Spin = {sx, sy, sz};

    Telo &body = fig.GetTelo();
    body.Red = draw(200);
    body.Green = draw(200);
    body.Blue = draw(200);
    const int lift = 200 - std::max({body.Red, body.Green, body.Blue});
    body.Red += lift;
    body.Green += lift;
    body.Blue += lift;
}

void SetPlacementClock(PlacementClock clock)
{
    Clock() = std::move(clock);
}

std::int64_t ReadPlacementClock()
{
    return Clock() ? Clock()() : SystemSeconds();
}
