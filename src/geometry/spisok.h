#pragma once

#include "tochka.h"

#include <vector>

// A fixed-capacity list of points: every walk over it covers all Capacity() slots, filled or not.
class Spisok {
public:
    explicit Spisok(int capacity);

    Spisok(const Spisok &) = delete;
    Spisok &operator=(const Spisok &) = delete;

    // Appends while there is room; a full list ignores the call. Returns the list for chaining.
    Spisok &Add(double x, double y, double z);

    // Slot i, clamped against Capacity (not Count): below 0 gives slot 0, past the end the last.
    Tochka &Get(int i) { return Items[Clamp(i)]; }
    const Tochka &Get(int i) const { return Items[Clamp(i)]; }

    // The slots in order, for walks that have checked their indices against Capacity once.
    Tochka *Data() { return Items.data(); }
    const Tochka *Data() const { return Items.data(); }

    int Capacity() const { return static_cast<int>(Items.size()); }
    int Count() const { return count; }

    // Copies every slot of other into the same slot here (the lists have the same capacity).
    void CopySlots(const Spisok &other);

private:
    int Clamp(int i) const
    {
        const int last = Capacity() - 1;
        return i < 0 ? 0 : (i > last ? last : i);
    }

    std::vector<Tochka> Items; // slots not yet added hold (0, 0, 0)
    int count = 0;
};
