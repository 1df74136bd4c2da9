#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBBuffer;

// The pictures the file browser draws for itself when the control manager
// has none: magenta is their transparent colour.
namespace FileBrowserImages
{
constexpr int32 kIconWidth = 18;
constexpr int32 kIconHeight = 17;
// A new buffer of that size, filled with transparent magenta; null when none
// can be made.
cJXAutoRefCount<cIHBBuffer> MakeTransparentBuffer(int32 width, int32 height);
// The icon of a cIHBWinFileBrowser::IconType.
cJXAutoRefCount<cIHBBuffer> MakeIcon(uint32 type);
// Four button faces of a folder glyph: type 2 with an upward arrow, 3 with a
// star.
cJXAutoRefCount<cIHBBuffer> MakeButtonFaces(uint32 type);
// Four faces of the drop-down arrow.
cJXAutoRefCount<cIHBBuffer> MakeComboDownArrow();
} // namespace FileBrowserImages
