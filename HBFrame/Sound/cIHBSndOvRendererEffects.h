#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The effects bus of a back end that has one.
class cIHBSndOvRendererEffects : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAB79E31C;

    virtual bool InitializeEffectsBus(int32 bus, float level, int32 type, int32 size, int32 flags) = 0;
    virtual bool SetEffectMasterLevel(int32 bus, float level) = 0;
};
