#pragma once

#include <QIcon>

// The icon resource of that id (100: the application, 200: a scene window), from
// :/icons/<id>.png; a null icon when there is none.
QIcon IconResource(int id);
