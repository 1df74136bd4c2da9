#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMFoundationOccupant;
class cIVQMLot;
class cIVQMLotBaseTextureOccupant;
class cIVQMLotConfiguration;
struct cVQMLotConfigurationObject;

// The city's lot developer.
class cIVQMLotDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4818E5D2;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The slope of the terrain under the lot.
    virtual float GetLotSlope(cIVQMLot* lot, bool water) = 0;
    // Where a configuration object stands on the placed lot, in world
    // metres, and its facing.
    virtual bool GetPositionForLotConfigurationObject(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                                      cVQMLotConfigurationObject* object, float position[3],
                                                      int& orientation) = 0;
    // The base-texture occupant at the lot's location, with a reference;
    // with create, a new one (not yet inserted) when there is none.
    virtual bool GetLotBaseTextureOccupant(cIVQMLot* lot, cIVQMLotBaseTextureOccupant*& occupant,
                                           bool create) = 0;
    // The lot's foundation occupant or null; no reference added.
    virtual cIVQMFoundationOccupant* GetLotFoundation(cIVQMLot* lot) = 0;
    // True: lot base textures drape over the terrain even on levelled lots.
    virtual bool GetForceEmptyLotBaseTextures() = 0;
};
