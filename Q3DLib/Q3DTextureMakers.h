#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBBuffer;
class cIHBFont;
class cQ3DTextureBinding;
struct cJXPoint;
struct cJXRect;
struct cQ3DRect2D;

// Texture bindings made from pixel buffers and from lines of text, through
// the texture binding factory service.
namespace nQ3D
{
// The least power of two not below n; 1 for n ≤ 1.
int CeilPow2(int n);

// A binding of the buffer's texels, or of an area of them.
bool CreateTextureFromBuffer(cIHBBuffer* buffer, cQ3DTextureBinding** out, const cJXRect* area);
// A binding of width × height 32-bit ARGB texels in rows without gaps.
bool CreateTextureFromTexels(const uint32* texels, uint32 width, uint32 height, cQ3DTextureBinding** out);
// A white DXT3 texture whose alpha is the buffer's alpha; the buffer is 32-bit
// ARGB and its sides are multiples of 4.
bool CreateCompressedTextureFromTextBuffer(cIHBBuffer* buffer, cQ3DTextureBinding** out);
// A line of text, centred in a power-of-two texture with a border of colour
// 1; the font is the system font when none is given. Reports the texture's
// size and the text's area in it.
bool CreateTextureFromText(const char* text, cQ3DTextureBinding** out, cIHBFont* font, cJXPoint* size,
                           cQ3DRect2D* area, bool compressed);
} // namespace nQ3D
