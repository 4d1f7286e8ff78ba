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

bool Finite(Tochka p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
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
        if (!affine || !Finite(p))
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

// Apply for a finite matrix that only scales each axis and shifts (zeros of either sign off the
// diagonal, last column (0, 0, 0, 1)). For a finite point x' = ((x m00 + y m10) + z m20) + m30,
// where y m10 and z m20 are zeros: they change nothing unless x m00 is itself zero, so a
// non-zero product is just shifted; a zero one, or any other point, takes Apply's way.
class ScaleShift {
public:
    explicit ScaleShift(const Matrica &matrix) : whole(matrix)
    {
        const auto &m = matrix.m;
        bool finite = true;
        for (const auto &row : m)
            for (const double v : row)
                finite = finite && std::isfinite(v);
        simple = finite && m[0][1] == 0.0 && m[0][2] == 0.0 && m[1][0] == 0.0 && m[1][2] == 0.0 &&
                 m[2][0] == 0.0 && m[2][1] == 0.0 && m[0][3] == 0.0 && m[1][3] == 0.0 &&
                 m[2][3] == 0.0 && m[3][3] == 1.0;
        scale = {m[0][0], m[1][1], m[2][2]};
        shift = {m[3][0], m[3][1], m[3][2]};
    }

    bool Simple() const { return simple; }
    Tochka Scale() const { return scale; }
    Tochka Shift() const { return shift; }

    Tochka operator()(Tochka p) const
    {
        if (!simple || !Finite(p))
            return whole(p);
        const Tochka s{p.x * scale.x, p.y * scale.y, p.z * scale.z};
        if (s.x == 0.0 || s.y == 0.0 || s.z == 0.0)
            return whole(p);
        return s + shift;
    }

private:
    VertexTransform whole;
    bool simple = false;
    Tochka scale;
    Tochka shift;
};

// MoveBody's two transforms for the reference point q: the shrink about q by the depth factor k
// and the shift by d scaled by it.
class MoveTransforms {
public:
    MoveTransforms(Tochka d, Tochka q, int depthSum)
        // A zero depth sum has no depth factor; show the body unshrunk instead of dividing by
        // zero.
        : k(depthSum != 0 ? 1.0 - q.z / depthSum : 1.0),
          shrink(AboutPoint(q, Matrica::Scaling({k, k, k}))), shift(Matrica::Translation(d * k)),
          direct(shrink.Simple() && shift.Simple() && shift.Scale() == Tochka{1.0, 1.0, 1.0})
    {
    }

    struct Moved {
        Tochka view;  // the Model slot shrunk, then shifted
        Tochka model; // the Model slot shifted
    };

    // Where every product and coordinate met on the way is non-zero and every result finite,
    // the matrices' zeros change nothing (see ScaleShift) and are left out, and so is the shift's
    // multiplication by 1, without a branch per stage; anything else goes stage by stage.
    Moved operator()(Tochka m) const
    {
        if (direct) {
            const Tochka scale = shrink.Scale();
            const Tochka s{m.x * scale.x, m.y * scale.y, m.z * scale.z};
            const Tochka shrunk = s + shrink.Shift();
            const Tochka d = shift.Shift();
            const Moved r{shrunk + d, m + d};
            const bool nonZero = (s.x != 0.0) & (s.y != 0.0) & (s.z != 0.0) & (shrunk.x != 0.0) &
                                 (shrunk.y != 0.0) & (shrunk.z != 0.0) & (m.x != 0.0) &
                                 (m.y != 0.0) & (m.z != 0.0);
            // A sum of finite values is finite unless it overflows; a non-finite term never is.
            if (nonZero &&
                std::isfinite(r.view.x + r.view.y + r.view.z + r.model.x + r.model.y + r.model.z))
                return r;
        }
        return {shift(shrink(m)), shift(m)};
    }

    const ScaleShift &Shrink() const { return shrink; }
    const ScaleShift &Shift() const { return shift; }

private:
    double k;
    ScaleShift shrink;
    ScaleShift shift;
    bool direct;
};

Matrica Turn(Tochka q, Tochka spin)
{
    return AboutPoint(q, Multiply(Multiply(Matrica::RotationX(Radians(spin.x)),
                                           Matrica::RotationY(Radians(spin.y))),
                                  Matrica::RotationZ(Radians(spin.z))));
}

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
    const MoveTransforms move(d, q, depthSum);
    const int n = SharedSlots(body);
    if (n == 0)
        return;
    Tochka *view = body.View->Data();
    Tochka *model = body.Model->Data();
    if (body.View == body.Model) { // Model is read again after View is written
        for (int i = 0; i < n; ++i) {
            view[i] = move.Shift()(move.Shrink()(model[i]));
            model[i] = move.Shift()(model[i]);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const MoveTransforms::Moved moved = move(model[i]);
        view[i] = moved.view;
        model[i] = moved.model;
    }
}

void RotateBody(Telo &body, Tochka q, Tochka spin)
{
    const VertexTransform turn(Turn(q, spin));
    const int n = SharedSlots(body);
    if (n == 0)
        return;
    Tochka *view = body.View->Data();
    Tochka *model = body.Model->Data();
    for (int i = 0; i < n; ++i) {
        view[i] = turn(view[i]);
        model[i] = turn(model[i]);
    }
}

// Scales the shape as shown, so Model loses its depth factor here and MoveBody applies it again.
void ResizeBody(Telo &body, Tochka q, int tenths)
{
    const double s = tenths * 0.1;
    const Matrica scale = AboutPoint(q, Matrica::Scaling({s, s, s}));
    const int n = SharedSlots(body);
    for (int i = 0; i < n; ++i) {
        body.Model->Get(i) = Apply(scale, body.View->Get(i));
        body.View->Get(i) = body.Model->Get(i);
    }
}

void PlaceFigure(Figue &fig, int width, int height, int depthSum)
{
    PlaceFigure(fig, width, height, depthSum, ReadPlacementClock());
}

void PlaceFigure(Figue &fig, int width, int height, int depthSum, std::int64_t seconds)
{
    // The seconds are reduced modulo 2^32 first, so the seed is the same wherever
    // the engine's result type is wider.
    std::minstd_rand random(
        static_cast<std::minstd_rand::result_type>(static_cast<std::uint32_t>(seconds)));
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

bool PlacementClockReplaced()
{
    return static_cast<bool>(Clock());
}

PlacementClock CountingClock(std::int64_t first)
{
    // Counted unsigned, where overflow wraps; back to signed modulo 2^64 (C++20).
    return [next = static_cast<std::uint64_t>(first)]() mutable {
        return static_cast<std::int64_t>(next++);
    };
}
