#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

struct cJXSize;
struct cJXSubTile;

// The device textures of a cached buffer, one per tile, each holding one or
// more pieces of the buffer.
class cIHBBufferKorGLCache : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xEB4D101F;

    virtual int32 GetTileCount() = 0;
    // The most pieces one tile holds.
    virtual int32 GetMaxFragments() = 0;
    // The tile's texture handle, its size and its pieces (valid until the
    // textures are built again).
    virtual void GetTile(uint32 index, uint32& texture, cJXSize& size, const cJXSubTile*& pieces,
                         uint32& pieceCount) = 0;
};
