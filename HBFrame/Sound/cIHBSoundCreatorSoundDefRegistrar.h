#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBVariant;

// A sound creator told where its sound definitions live: the package
// groups it searches, in registration order.
class cIHBSoundCreatorSoundDefRegistrar : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1B6C8B18;

    virtual bool RegisterSoundDef(uint32 group, const cIHBString& name, uint32 flags,
                                  const cIHBVariant* params) = 0;
};
