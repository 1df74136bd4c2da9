#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPoint.h"

#include <vector>

class cIVQMLot;

// What the city's airports and seaports have in common: the ports, their
// efficiency and their stages.
class cIVQMPortDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4A2C4E69;

    // The port kinds' sizes, the bit of a size mask.
    enum ePortSize : int32
    {
        kPortSizeSmall = 1,
        kPortSizeMedium = 2,
        kPortSizeLarge = 3,
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The ports' mean efficiency, 0 to 1; 1 without ports.
    virtual float GetAvgEfficiency() = 0;
    virtual uint32 GetSimulatorType() const = 0;
    // False without ports; otherwise the least efficient one, the first of
    // equals, with its lot's location.
    virtual bool GetLeastEfficientPort(float& efficiency, VQMPoint<int>& location) = 0;
    // Appends every port's lot with a reference for the caller.
    virtual void GetAllPortLots(std::vector<cIVQMLot*>& lots) = 0;
    // The ports whose size bit (1 << size) and stage bit (1 << stage) are in
    // the masks.
    virtual uint32 GetNumPorts(uint32 sizeMask, uint32 stageMask) = 0;
};
