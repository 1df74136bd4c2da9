#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// One trip search over the traffic simulator's routing graph, made only by
// the simulator's CreatePathFinder.
class cIVQMPathFinder : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAA0DB766;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
