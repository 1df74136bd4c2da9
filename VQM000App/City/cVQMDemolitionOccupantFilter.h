#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cVQMRealisticOccupantFilter.h"

// What a demolition may take: what the player sees as part of the city,
// narrowed by the caller's filter, an optional box, the occupants' own
// consent and what the city view currently shows.
class cVQMDemolitionOccupantFilter : public cVQMRealisticOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

    // In world units: minimum X, minimum Z, maximum X, maximum Z.
    void SetBox(float minX, float minZ, float maxX, float maxZ);
    void SetBoxMode(bool on) { mbBoxMode = on; }
    void SetActive(bool active) { mbActive = active; }
    void SetRemovalLevel(int32 level) { mRemovalLevel = level; }
    void SetCallerFilter(cIVQMOccupantFilter* filter) { mpCallerFilter = filter; }
    void SetViewFilter(cIVQMOccupantFilter* filter) { mpViewFilter = filter; }
    cIVQMOccupantFilter* GetViewFilter() const { return mpViewFilter; }

private:
    ~cVQMDemolitionOccupantFilter() override = default;

    bool PassesRealisticTest(cIVQMOccupant* occupant);
    bool IsInsideBox(cIVQMOccupant* occupant) const;
    bool IsTypeDemolishable(cIVQMOccupant* occupant) const;
    bool PassesViewFilter(cIVQMOccupant* occupant) const;
    static bool PassesViewLevel(cIVQMOccupant* piece);
    static bool IsBuildingFoundation(cIVQMOccupant* foundation);

    bool mbBoxMode = false;
    float mBox[4] = {};
    bool mbActive = false;
    int32 mRemovalLevel = 0;
    cJXAutoRefCount<cIVQMOccupantFilter> mpCallerFilter;
    cJXAutoRefCount<cIVQMOccupantFilter> mpViewFilter;
};
