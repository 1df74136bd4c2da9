#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The data-view manager of the city view: map overlays by number. The view
// in force is the most recently pushed one, else the base view while the map
// panel is open, else none (0).
class cIVQMViewManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x67C5BEDE;

    // The view the map panel's buttons choose.
    virtual bool SetBaseView(uint32 view) = 0;
    // Tools push their view while active; the same number may be pushed
    // twice, and a pop removes the most recent entry of that number only.
    virtual bool PushView(uint32 view) = 0;
    virtual bool PopView(uint32 view) = 0;
};
