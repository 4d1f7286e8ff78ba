#include "spisok.h"

#include <algorithm>

// A capacity of 0 or less still gets one slot, so that Get always has a slot to return.
Spisok::Spisok(int capacity) : Items(static_cast<std::size_t>(std::max(capacity, 1))) {}

Spisok &Spisok::Add(double x, double y, double z)
{
    if (count < Capacity()) {
        Items[static_cast<std::size_t>(count)] = {x, y, z};
        ++count;
    }
    return *this;
}

void Spisok::CopySlots(const Spisok &other)
{
    const std::size_t n = std::min(Items.size(), other.Items.size());
    std::copy_n(other.Items.begin(), n, Items.begin());
}
