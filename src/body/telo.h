#pragma once

#include "body/grani.h"
#include "geometry/spisok.h"

#include <memory>

// One polyhedral body. A copy shares the lists and faces of the body it was copied from.
class Telo {
public:
    void SaveView();    // View into Saved, creating Saved on first use
    void RestoreView(); // Saved back into View; nothing before the first SaveView

    std::shared_ptr<Spisok> Saved; // backup of View while reflections are drawn
    std::shared_ptr<Spisok> Model; // the body at full size in its room position
    std::shared_ptr<Spisok>
        View; // what is drawn: Model shrunk about the centre by the depth factor
    std::shared_ptr<Grani> Faces;
    int Red = 0;
    int Green = 0;
    int Blue = 0;
};

// Fills a fresh Telo with its View list and Faces (the builder contract).
using TeloBuilder = void (*)(Telo &body);
