#pragma once

#include <array>

// The ids of the dialogs' controls that the program reads, writes or wires, as the templates in
// resources/dialogs/<NAME>.json give them: one namespace a template. OK and Cancel are IDOK and
// IDCANCEL (platform/command_ids.h) in every template.

namespace AddFigueIds { // ADD_FIGUE, MainOptions
inline constexpr int FigureList = 101;
inline constexpr int Label = 102; // «Наименование фигуры»
inline constexpr int Add = 103;
} // namespace AddFigueIds

namespace OptionsTeloIds { // OPTIONS_TELO, OptionsTelo; each triple x, y, z or red, green, blue
inline constexpr std::array<int, 3> Speed{602, 604, 605};
inline constexpr std::array<int, 3> Spin{606, 607, 608};
inline constexpr std::array<int, 3> Colour{105, 106, 107};
inline constexpr int Size = 612;
inline constexpr std::array<int, 3> Centre{615, 616, 617}; // the labels «x=», «y=», «z=»
inline constexpr int Delete = 630;
// The edits in the template's order, which is also the order Tab takes them in.
inline constexpr std::array<int, 10> Edits{Speed[0], Speed[1],  Speed[2],  Spin[0],   Spin[1],
                                           Spin[2],  Colour[0], Colour[1], Colour[2], Size};
} // namespace OptionsTeloIds

namespace OptionScenaIds { // IDD_OSCENA, OptionScena
inline constexpr int Depth = 1100;
inline constexpr int Transparency = 1102;
inline constexpr int Brightness = 1103;
} // namespace OptionScenaIds
