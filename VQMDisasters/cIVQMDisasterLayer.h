#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

class cIVQMDisasterInstance;
class cIVQMDisasterManager;
class cIVQMOccupant;

// The city's disasters: their managers, the places the camera can jump to,
// and what the running disasters cost the city.
class cIVQMDisasterLayer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x29B02A2C;
    // A disaster's begin and end, with its instance as the object.
    static constexpr uint32 kMsgDisasterBegun = 0xCA1B1E64;
    static constexpr uint32 kMsgDisasterEnded = 0xAA1B2002;

    // A removed building that the city will miss by name.
    struct tSpecialBldgInfo
    {
        cJXString name;
        int64 cost = 0;
    };

    // Removed buildings of one kind.
    struct tCategoryCost
    {
        int32 count = 0;
        int64 cost = 0;
    };

    // What the last disasters cost the city, from the first begin to the
    // last end.
    struct tDisasterCost
    {
        int32 damagedBuildings = 0;
        int64 cost = 0;
        // Residential, commercial, industrial and civic buildings.
        tCategoryCost categories[4];
        std::vector<tSpecialBldgInfo> specialBuildings;
        // Time the units worked on the scene over the time they had.
        float fireDispatchEffectiveness = 0.0f;
        float policeDispatchEffectiveness = 0.0f;
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Disabling nests; answers DisastersEnabled.
    virtual bool EnableDisasters(bool enable) = 0;
    virtual bool DisastersEnabled() = 0;
    // The manager of one disaster type; null when there is none. No
    // reference added.
    virtual cIVQMDisasterManager* GetDisasterManager(uint32 disasterID) = 0;
    // Each begin is balanced by one end; the city stands still in between.
    virtual void DisasterHasBegun(cIVQMDisasterInstance* instance) = 0;
    virtual void DisasterHasEnded() = 0;
    // True while any disaster runs.
    virtual bool IsADisasterOngoing() = 0;
    // Moves the camera to the next place, newest first.
    virtual bool GoToNextDisaster() = 0;
    // The newest place of the instance, or of any disaster for null.
    virtual bool GetMostRecentDisasterLocation(cIVQMDisasterInstance* instance, int32* x, int32* z) = 0;
    // The place follows the occupant while it stays in the city.
    virtual bool RegisterDisasterLocation(cIVQMDisasterInstance* instance, int32 x, int32 z,
                                          cIVQMOccupant* occupant, int32 zoom, bool goTo) = 0;
    // Every place of the instance, or every place for null.
    virtual bool UnregisterDisasterLocations(cIVQMDisasterInstance* instance) = 0;
    virtual bool UnregisterDisasterLocationByOccupant(cIVQMDisasterInstance* instance,
                                                      cIVQMOccupant* occupant) = 0;
    virtual int32 GetDisasterLocationCount() = 0;
    // The instance comes with a reference for the caller. False when the
    // index is out of range or the place has no instance.
    virtual bool GetDisasterLocationByIndex(int32 index, cIVQMDisasterInstance** instance, int32* x,
                                            int32* z) = 0;
    // Valid while the layer lives.
    virtual const tDisasterCost* GetDisasterCost() = 0;
};
