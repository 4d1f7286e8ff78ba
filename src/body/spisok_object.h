#pragma once

#include "body/figue.h"

#include <memory>
#include <vector>

// The figures of one scene, newest first (position 0 is the figure added last), with a selected
// position and the figures' painting order, farthest first. The list owns its figures; a figure
// taken out with RemoveCurrent goes to the caller.
class SpisokObject {
public:
    void Add(std::unique_ptr<Figue> fig);
    void Select(int i);
    Figue *GetCurrent(); // null only on an empty list
    void SelectByOrder(int pos);
    std::unique_ptr<Figue> RemoveCurrent(); // null when there is no cursor
    void SortByDepth();
    Figue *CursorFigure() const; // the figure RemoveCurrent would take, or null
    // The figure at painting position pos, 0 <= pos < Count, leaving the cursor alone (so that
    // several threads may ask at once).
    Figue *ByOrder(int pos) const { return At(Order[static_cast<std::size_t>(pos)]); }

    int Count = 0;
    int Current = 0;
    std::vector<int> Order; // painting order: list positions, farthest first; one entry per figure

private:
    Figue *At(int position) const;

    std::vector<std::unique_ptr<Figue>> Nodes; // oldest first, so position p is Nodes[Count-1-p]
    int Cursor = -1;                           // position of the node last reached or added
    std::vector<double> Depths;                // SortByDepth's keys, kept to reuse the storage
};
