#pragma once

#include <QTextStream>

class TKalvixApp;

// A short scripted session on the whole program, for memory checkers: two rooms, figures of
// every kind from the add-figure dialog, bodies edited, resized and deleted through their
// options, the pause key, the scene options, resizes down to nothing, the window commands,
// closing every room, the exit question answered both ways. Prints what it did; 0 when every
// step had the effect it should, 1 otherwise.
int RunSession(TKalvixApp &app, QTextStream &out);
