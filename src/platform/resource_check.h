#pragma once

#include <QString>
#include <vector>

// Loads every resource the program needs (menu 100, the four dialog templates, pictures 1002 to
// 1004, and the icons named, each a folder icons/<id>/ of sizes or one icons/<id>.png, as the
// program looks for it) from a resource root, through the parsers and decoders the program
// loads them with, and checks what the program relies on: the pictures' sizes, the menu's and
// templates' fields. Each one that fails is a line on standard error naming it, such as
// "kalvix: resource :/menus/100.json does not parse: unterminated object at offset 812".
// Without this a broken build runs on quietly: no menu bar, no wall picture, an empty dialog.
// False when any resource fails.
bool CheckResources(const QString &root, const std::vector<int> &icons);
