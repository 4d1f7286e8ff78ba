#pragma once

class Figue;
class SpisokObject;
class TMoveToLineToWindow;

// The dialogs a room opens over itself, the ticks held while one is open.

// A figure's options (OptionsTelo, captioned with its name). Then the figure goes when the user
// deleted it or set its size to 0, or takes the size asked for, within LimitedSize.
void EditFigureOptions(TMoveToLineToWindow &room, Figue &f);

// The scene options (OptionScena): depth, at least SmallestDepth, transparency and brightness;
// then the room is built again for them.
inline constexpr int SmallestDepth = 200;
void EditSceneOptions(TMoveToLineToWindow &room);

// A body may grow to a third of the room's width and of its height. Only the whole part of
// tenths / 10 is compared, so requests below 10 are never limited.
int LimitedSize(const Figue &f, int tenths, int width, int height);

// Takes f out of the list, wherever the list's cursor stands.
void RemoveFigureFrom(SpisokObject &figures, const Figue *f);
