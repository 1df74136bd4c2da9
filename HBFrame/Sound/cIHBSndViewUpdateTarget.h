#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// An update target that recomputes what it plays (its volume and pan) when
// the settings behind it change.
class cIHBSndViewUpdateTarget : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAA11A64F;

    virtual void UpdateView() = 0;
};
