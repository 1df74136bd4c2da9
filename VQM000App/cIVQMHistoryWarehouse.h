#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's history warehouse: the values kept over time for graphs.
class cIVQMHistoryWarehouse : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x69F4A803;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
