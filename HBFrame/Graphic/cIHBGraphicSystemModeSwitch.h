#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// Lists the loaded 3D drivers and switches between them.
class cIHBGraphicSystemModeSwitch : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5AD24C36;

    virtual uint32 GetDriverCount() const = 0;
    // The driver's description text; false past the last driver.
    virtual bool GetDriverSignature(uint32 index, cIHBString& out) = 0;
    // True when a driver has that index; nothing else is looked at and mode
    // is not written.
    virtual bool IsModeAvailable(uint32 driverIndex, uint32 width, uint32 height, uint32 depth,
                                 bool fullScreen, uint32& mode) = 0;
    // Makes the driver current again with a 1024 x 768 canvas; true when the
    // canvas came back. The mode index must be one the driver lists but
    // selects nothing.
    virtual bool SwitchToMode(uint32 driverIndex, uint32 modeIndex) = 0;
};
