#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <string>

// Pieces of the layouts' text: the values of a window's tag.
namespace GameDataFolder
{
// "0x1A2B".
std::string Hex(uint32 value);
// "area=(left,top,right,bottom)".
std::string Area(const cJXRect& area);
// "(red,green,blue)".
std::string Colour(uint32 rgb);
// "{GROUP,INSTANCE}" in hexadecimal without "0x", as images and texts are
// named.
std::string ResourceRef(uint32 group, uint32 instance);
// The values of a text that lets its window show around its letters: not
// opaque, and drawn straight into its window's buffer. A buffer of its own
// would be keyed on the transparent colour, and the smoothed edges of its
// letters would blend with that colour rather than with the window.
std::string SeeThroughText();
// A window's tag of the legacy form: its class, ID and area, then the rest
// of its values as they stand (a leading blank included).
std::string LegacyTag(const char* kind, uint32 id, const cJXRect& area, const std::string& rest = "");
// A standard push button with its caption, sized by its area.
std::string StandardButton(uint32 id, const cJXRect& area, const char* caption, const std::string& rest = "");
} // namespace GameDataFolder
