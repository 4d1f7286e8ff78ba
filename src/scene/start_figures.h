#pragma once

#include <QString>
#include <vector>

class TScenaWindow;

// The most figures a room starts with besides its crystal: the original's rooms hold 100.
constexpr int MaxStartFigures = 99;

// Reads a list of figure kinds, comma-separated, each by its catalogue number (0 to 5) or its
// name in any case; an empty list is none. On a mistake, kinds is left as it was and the
// answer is one line that names the item and lists the kinds.
QString ParseFigureKinds(const QString &text, std::vector<int> &kinds);

// The catalogue's kinds in turn: 0, 1, ..., 5, 0, ... count of them.
std::vector<int> CycledKinds(int count);

// Adds the figures a room starts with, after its crystal, as start figures the room places
// again when it starts anew. Placement reseeds from the clock's second, so figures added in one
// go would all take the same place and speed: on the system clock each takes a second of its
// own instead, counting back from the one before now, so none repeats the crystal's place nor
// that of a figure the user adds later. A counting clock put in its place gives each a reading
// of its own anyway, and is read once a figure.
void AddStartFigures(TScenaWindow &room, const std::vector<int> &kinds);
