#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The debug command listener: answers command lines sent to the game over
// TCP while it is initialised.
class cIHBNetCommandGenerator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2BBDA365;
    static constexpr uint32 kIIDGenerator = 0x2BBDA368;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

protected:
    ~cIHBNetCommandGenerator() override = default;
};
