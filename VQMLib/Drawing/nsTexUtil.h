#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBBuffer;
class cIHBGDriver;
struct cHBPersistResourceKey;
struct cJXRect;

// Plain driver textures made from pixel buffers, and texture resources turned
// back into buffers.
namespace nsTexUtil
{
// The least power of two not below n; 1 for n ≤ 1.
int GetNearestPowerOfTwo(int n);
// A square power-of-two texture of the source (or of an area of it), padded
// with zero texels when the source is not one already; the sides are
// reported. An area is cut to the source; false when none of it is left,
// or when the source cannot be locked or padded.
bool SetupTexture(cIHBBuffer* source, cIHBGDriver* driver, uint32& textureID, bool alpha, const cJXRect* area,
                  uint32* width, uint32* height);
void ReleaseTexture(cIHBGDriver* driver, uint32 textureID);
// The first level of the first image of a DXT1, DXT3 or 8-bit RGB(A) texture
// resource, at that image's own width, as a new 32-bit buffer; no buffer for
// other formats, nor when the level holds fewer bytes than its size needs.
bool TextureResourceToHBBuffer(const cHBPersistResourceKey& key, cIHBBuffer*& out);
} // namespace nsTexUtil
