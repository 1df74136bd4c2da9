#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBWin;

// The stand-in window a layout gets for a class that cannot be made.
class cIHBWinCustom : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x678D1E84;

    virtual cIHBWin* AsIHBWin() = 0;

protected:
    ~cIHBWinCustom() override = default;
};
