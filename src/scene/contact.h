#pragma once

#include <cmath>

// Whether two bodies touch: contact > sqrt(squared), with sqrt rounded as the library rounds it.
// The root is taken only when the squares alone cannot settle the comparison.
//
// For a contact between 2^-400 and 2^400, c2 = contact * contact and the bounds c2 * (1 -+ 2^-40)
// are normal numbers within 2^-51 of their exact values, so squared below the lower bound means
// sqrt(squared) < contact * (1 - 2^-42), whose rounding (at most 2^-53 away) still stays under
// contact; above the upper bound the root stays over it. Between the bounds the root decides.
namespace contact {

constexpr double Share = 0.8; // of the radii' sum: bodies touch a little before their spheres do

constexpr double Smallest = 0x1p-400; // the range of contacts the squares may decide
constexpr double Largest = 0x1p400;

inline bool TouchModerate(double contact, double squared)
{
    const double c2 = contact * contact;
    if (squared < c2 * (1.0 - 0x1p-40))
        return squared >= 0.0; // a negative one has no root
    if (squared > c2 * (1.0 + 0x1p-40))
        return false;
    return contact > std::sqrt(squared);
}

inline bool Touch(double contact, double squared)
{
    if (contact >= Smallest && contact <= Largest)
        return TouchModerate(contact, squared);
    return contact > std::sqrt(squared);
}

} // namespace contact
