#pragma once

#include <QString>
#include <array>
#include <string_view>

// The stages of the drawing a room can show over its frame, for teaching: each drawn after the
// frame and over it, never into it.
enum class PipelineView {
    Wireframe,   // each drawn face as its outline, over the empty room
    Hidden,      // the faces the visibility rule hides, dashed
    Normals,     // each drawn face's normal from its centre
    Order,       // the figures' place in the frame's far-to-near order
    Perspective, // the vanishing point, and the depth of the figure under the cursor
    Pick,        // the square each figure is picked by
};

inline constexpr std::array<PipelineView, 6> AllPipelineViews = {
    PipelineView::Wireframe, PipelineView::Hidden,      PipelineView::Normals,
    PipelineView::Order,     PipelineView::Perspective, PipelineView::Pick,
};

// Which views are on: none by default.
class ViewSet {
public:
    constexpr bool Has(PipelineView view) const { return (bits & Bit(view)) != 0; }
    constexpr bool None() const { return bits == 0; }
    constexpr void Set(PipelineView view, bool on)
    {
        bits = on ? bits | Bit(view) : bits & ~Bit(view);
    }

    friend constexpr bool operator==(ViewSet, ViewSet) = default;

private:
    static constexpr unsigned Bit(PipelineView view) { return 1u << static_cast<unsigned>(view); }

    unsigned bits = 0;
};

// The view's name on the command line: wireframe, hidden, normals, order, perspective, pick.
std::string_view ViewName(PipelineView view);

// A comma-separated list of view names into views (the views named on, the others off).
// Returns an empty string, or the mistake as one line.
QString ParseViewList(const QString &text, ViewSet &views);
