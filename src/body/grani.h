#pragma once

#include "geometry/spisok.h"
#include "geometry/tochka.h"

#include <cstdint>
#include <span>
#include <vector>

// One face: a closed chain of 1-based vertex numbers; chain position 0 is the number added last.
struct Gran {
    std::vector<int> Numbers; // in the order added, so chain position k is Numbers[VertexCount-1-k]
    int Cursor = -1;          // chain position last reached by VertexOf or MeanZ, -1 when none
    int VertexCount = 0;
    int Visible = 0;
    Tochka Normal;
};

// The faces of one body, their normals, visibility, painting order and the light direction.
// Normals point into the body: a face turned toward the viewer has a normal with positive z.
class Grani {
public:
    static constexpr int MaxFaces = 128; // face indices are kept in Order as signed 8-bit values

    explicit Grani(int faceCount); // clamped to 0..MaxFaces
    virtual ~Grani() = default;

    Grani(const Grani &) = delete;
    Grani &operator=(const Grani &) = delete;

    // Prepends number to the current face's chain; returns the face set for chaining.
    virtual Grani &AddVertex(int number);
    void NextFace();
    int SelectFace(int i);      // 1, or -1 when out of range (Current unchanged)
    int SelectByOrder(int pos); // 1, or -1 when out of range (Current unchanged)
    int VertexOf(int k);        // 0-based slot of chain position k of the current face, or 0
    double MeanZ(int face, const Spisok &view);

    void ComputeNormals(const Spisok &view);
    void ComputeVisibility();
    void SortForPainting(const Spisok &view);

    // Read access for drawing: a face's 0-based slots in chain order, as VertexOf gives them
    // (empty for a face out of range), from one block for the whole set; and whether every slot
    // of every chain lies in a list of the given capacity, so a reader needs no clamp.
    std::span<const int> ChainSlots(int face) const;
    bool SlotsWithin(int capacity) const;

    int FaceCount = 0;
    int Current = 0;
    std::vector<std::int8_t> Order; // painting order, farthest face first
    Tochka Light;
    std::vector<Gran> Faces;

private:
    bool InList(const Spisok &view) const { return SlotsWithin(view.Capacity()); }
    void Relink(int face);

    // Flat copies of the chains for the per-tick walks, kept by AddVertex (the only way a chain
    // changes): every face's slots in chain order, face after face, and per face the three slots
    // its normal reads (slot 0 past the chain's end, as VertexOf answers).
    std::vector<int> LinkSlots;
    std::vector<int> LinkStart;   // FaceCount + 1 entries; face f's links begin at LinkStart[f]
    std::vector<int> CornerSlots; // three per face
    int LowestSlot = 0;           // over every link and corner; slot 0 is always among them
    int HighestSlot = 0;
};
