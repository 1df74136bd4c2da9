#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The two phases of an object that its owner starts after construction and
// stops before release.
class cIHBInitShutdown : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x89E51472;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

protected:
    ~cIHBInitShutdown() override = default;
};
