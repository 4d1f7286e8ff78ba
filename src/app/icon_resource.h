#pragma once

#include <QIcon>

// The icon resource of that id (100: the application, 200: a scene window): the pictures in
// :/icons/<id>/, one for each size it is drawn at, or else :/icons/<id>.png; a null icon when
// there is none.
QIcon IconResource(int id);
