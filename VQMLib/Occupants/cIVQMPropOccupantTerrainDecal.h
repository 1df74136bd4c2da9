#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

struct cHBPersistResourceKey;

// A prop that lays one square texture flat on the ground and can fade it in
// or out, then keep it, drop it or delete itself.
class cIVQMPropOccupantTerrainDecal : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE982078A;
    static constexpr uint32 kClassID = 0x2977AA48;

    // What happens once a fade has reached its end.
    enum tCompletionAction : int8
    {
        kHold = 0,
        kDropOverlay = 1,
        kDeleteProp = 2,
    };

    // The box becomes a square of the size, 0.2 m high, around the origin;
    // an overlay already on the ground keeps its texture.
    virtual void SetDecalTexture(const cHBPersistResourceKey& key, float size) = 0;
    virtual void SetOpacity(float opacity) = 0;
    // From `from` to `to` over `duration` seconds of animation time.
    virtual void SetOpacityFade(float duration, tCompletionAction action, float from, float to) = 0;
    // Changes the overlay's size only, not the box.
    virtual void SetDecalSize(float size) = 0;

protected:
    ~cIVQMPropOccupantTerrainDecal() override = default;
};
