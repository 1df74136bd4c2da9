#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <vector>

class cIVQMDisasterInstance;

// The places of the running disasters, oldest first, that the camera walks
// through newest first. A place may follow an occupant while the occupant
// stays in the city.
class cVQMDisasterLocations
{
public:
    struct tDisasterLocation
    {
        // Not counted: an instance takes its places away before it goes.
        cIVQMDisasterInstance* instance = nullptr;
        int32 x = 0;
        int32 z = 0;
        int32 zoom = 0;
        cJXAutoRefCount<cIVQMOccupant> occupant;
    };

    void Register(cIVQMDisasterInstance* instance, int32 x, int32 z, cIVQMOccupant* occupant, int32 zoom);
    // Every place of the instance, or every place for null; true when any
    // went.
    bool Unregister(cIVQMDisasterInstance* instance);
    bool UnregisterByOccupant(cIVQMDisasterInstance* instance, cIVQMOccupant* occupant);

    // The place the camera goes next, then steps back towards the oldest,
    // wrapping to the newest. Outputs may be null.
    bool GetNext(int32* x, int32* z, int32* zoom);
    // The newest place of the instance, or of any for null.
    bool GetMostRecent(cIVQMDisasterInstance* instance, int32* x, int32* z);
    int32 Count() const { return int32(mLocations.size()); }
    // The stored cell, not followed to its occupant.
    const tDisasterLocation* At(int32 index) const;

private:
    // Brings the place up to where its occupant or instance is now.
    static void Resolve(tDisasterLocation& location);

    std::vector<tDisasterLocation> mLocations;
    int32 mCurrent = 0;
};
