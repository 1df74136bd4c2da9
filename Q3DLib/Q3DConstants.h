/*
 * Compile-time values: two block tags, luminance weights, and a palette whose basic colours come
 * twice, as floats from 0 to 1 and as bytes from 0 to 255. Being inline constexpr, each is one
 * object across the program and needs no start-up initialisation, so other static initialisers may
 * read it.
 */
#pragma once
#include "Q3DLib/Q3DBlockTag.h"
#include "Q3DLib/cQ3DColorARGB8.h"
#include "Q3DLib/cQ3DVector3.h"

// The model library's named values.
namespace nQ3D
{
inline constexpr Q3DBlockTag k_zero{0.0f};
inline constexpr Q3DBlockTag k_one{1.0f};

// Weights for red, green and blue that sum to 1, so white keeps a luminance of 1; orange (1, 0.5,
// 0) gives 0.299 + 0.2935 = 0.5925.
inline constexpr cQ3DVector3 kColorToLuminance{0.299f, 0.587f, 0.114f};
inline constexpr cQ3DVector3 kColorBlack{0, 0, 0};
inline constexpr cQ3DVector3 kColorWhite{1, 1, 1};
inline constexpr cQ3DVector3 kColorGray{0.5f, 0.5f, 0.5f};
inline constexpr cQ3DVector3 kColorGray05{0.05f, 0.05f, 0.05f};
inline constexpr cQ3DVector3 kColorGray10{0.1f, 0.1f, 0.1f};
inline constexpr cQ3DVector3 kColorGray25{0.25f, 0.25f, 0.25f};
inline constexpr cQ3DVector3 kColorGray50{0.5f, 0.5f, 0.5f};
inline constexpr cQ3DVector3 kColorGray75{0.75f, 0.75f, 0.75f};
inline constexpr cQ3DVector3 kColorGray90{0.9f, 0.9f, 0.9f};
inline constexpr cQ3DVector3 kColorGray95{0.95f, 0.95f, 0.95f};
inline constexpr cQ3DVector3 kColorRed{1, 0, 0};
inline constexpr cQ3DVector3 kColorOrange{1, 0.5f, 0};
inline constexpr cQ3DVector3 kColorYellow{1, 1, 0};
inline constexpr cQ3DVector3 kColorGreen{0, 1, 0};
inline constexpr cQ3DVector3 kColorCyan{0, 1, 1};
inline constexpr cQ3DVector3 kColorBlue{0, 0, 1};
inline constexpr cQ3DVector3 kColorPurple{1, 0, 1};

// Grey and the green of orange are 127, not 128.
inline constexpr cQ3DColorARGB8 kColorARGB8Black{0, 0, 0, 255};
inline constexpr cQ3DColorARGB8 kColorARGB8White{255, 255, 255, 255};
inline constexpr cQ3DColorARGB8 kColorARGB8Gray{127, 127, 127, 255};
// The bytes are given as red, green, blue, alpha, not in the order of the type's name.
inline constexpr cQ3DColorARGB8 kColorARGB8Red{255, 0, 0, 255};
inline constexpr cQ3DColorARGB8 kColorARGB8Orange{255, 127, 0, 255};
inline constexpr cQ3DColorARGB8 kColorARGB8Yellow{255, 255, 0, 255};
inline constexpr cQ3DColorARGB8 kColorARGB8Green{0, 255, 0, 255};
inline constexpr cQ3DColorARGB8 kColorARGB8Cyan{0, 255, 255, 255};
inline constexpr cQ3DColorARGB8 kColorARGB8Blue{0, 0, 255, 255};
inline constexpr cQ3DColorARGB8 kColorARGB8Purple{255, 0, 255, 255};
} // namespace nQ3D
