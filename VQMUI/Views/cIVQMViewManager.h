#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The data-view manager of the city view: map overlays by number.
class cIVQMViewManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x67C5BEDE;

    // Shows and hides the data view of that number over the city.
    virtual bool PushView(uint32 view) = 0;
    virtual bool PopView(uint32 view) = 0;
};
