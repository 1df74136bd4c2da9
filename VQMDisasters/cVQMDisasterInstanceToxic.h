#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMLib/Utility/VQMRect.h"

#include <vector>

class cIVQMDisasterLayer;
class cVQMToxicOccupant;

// Every toxic spill of the city: each spilt cell is a toxic occupant, in
// spill order, whose waste wears away once a second, faster under hoses.
// The disaster runs from the first spill until the last is washed away.
class cVQMDisasterInstanceToxic : public cJXUnknown, public cIVQMDisasterInstance, public cIHBMessageTarget2
{
public:
    // The instance answers this with itself.
    static constexpr uint32 kIID = 0xEBFB0403;
    static constexpr uint32 kDisasterID = 0xEBFB0404;
    static constexpr uint32 kTickPriority = 255;
    static constexpr uint32 kUpdateInterval = 1000;
    // Each hose washes this much away an update; without one, one unit goes.
    static constexpr int32 kWashedPerHose = 4;

    cVQMDisasterInstanceToxic();
    cVQMDisasterInstanceToxic(const cVQMDisasterInstanceToxic&) = delete;
    cVQMDisasterInstanceToxic& operator=(const cVQMDisasterInstanceToxic&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // Lists itself with the toxic manager and begins the disaster.
    bool Init();
    bool Shutdown() override;
    cIVQMDisasterManager* GetManager() override { return mpManager; }
    uint32 GetID() override { return kDisasterID; }
    bool GetLocation(int32& x, int32& z) override;
    ePhase GetPhase() override { return kPhaseActive; }
    bool DoMessage(cIHBMessage2* message) override;

    // Adds the amount to this instance's spill at the cell, or spills anew
    // there. False for a cell outside the city.
    bool SpillToxicWaste(int32 x, int32 z, int32 amount);
    // Takes in spills read with a saved city, which no instance tracks.
    void AdoptSpills(const std::vector<cJXAutoRefCount<cVQMToxicOccupant>>& spills);
    // Once a second: wears every spill down and removes the spent ones.
    void Update();

    const std::vector<cJXAutoRefCount<cVQMToxicOccupant>>& GetSpills() const { return mSpills; }
    uint32 GetToxicCount() const { return uint32(mSpills.size()); }
    // Spills whose cell lies in the inclusive cell rectangle.
    uint32 GetToxicCountInCellRect(const VQMRect<int32>& cells) const;
    static bool IsCellInCity(int32 x, int32 z);
    // This instance's spill on the cell, or none.
    cVQMToxicOccupant* FindSpill(int32 x, int32 z) const;

protected:
    ~cVQMDisasterInstanceToxic() override;

private:
    void Track(cVQMToxicOccupant* spill);
    void RemoveSpill(cVQMToxicOccupant* spill);
    // The amount left after one update of decay.
    static int32 Decayed(int32 amount, int32 hoses);

    bool mbInitialized = false;
    cJXAutoRefCount<cIVQMDisasterLayer> mpLayer;
    cJXAutoRefCount<cIVQMDisasterManager> mpManager;
    cJXTimer mTimer;
    uint32 mNextUpdateTime = 0;
    std::vector<cJXAutoRefCount<cVQMToxicOccupant>> mSpills;
};
