#pragma once

// Room space: x to the right, y downward, z into the room (right-handed), in room units.
struct Tochka {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

constexpr Tochka operator+(Tochka a, Tochka b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Tochka operator-(Tochka a, Tochka b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Tochka operator*(Tochka a, double k)
{
    return {a.x * k, a.y * k, a.z * k};
}
constexpr bool operator==(Tochka a, Tochka b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

constexpr Tochka Cross(Tochka a, Tochka b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr Tochka Negate(Tochka p)
{
    return {-p.x, -p.y, -p.z};
}

constexpr double Dot(Tochka a, Tochka b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
