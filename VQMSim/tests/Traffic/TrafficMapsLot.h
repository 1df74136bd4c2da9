/*
 * Stands in for a lot by answering queries straight from public members, so a test changes an
 * answer by assigning a field. The lot shares ownership of its property holder and contains its
 * trip source, while the travel designate is a plain pointer that may be null and must outlive its
 * use.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMSim/tests/Traffic/TrafficTripSource.h"

// A lot of the map states' tests: a rectangle, a zone, road access, flags,
// a travel designate, populations, a holder for its trip capacities and its
// trips.
class cTrafficMapsLot : public cUncounted<cNullVQMLot>
{
public:
    // The trip source is built from the cells passed here; a later change of mCells is not handed
    // on to it.
    cTrafficMapsLot(const VQMRect<int>& cells, int zone, bool roadAccess)
        : mCells(cells), mZone(zone), mbRoadAccess(roadAccess), mpHolder(new cKZPropertyHolder()),
          mSource(cells)
    {
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return mpHolder; }
    cIVQMTrafficSource* AsTrafficSource() override { return &mSource; }
    int GetFlags() const override { return mFlags; }
    void SetFlags(int flags) override { mFlags = flags; }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    // The low corner is the cell that cTrafficMapsLots::GetLot accepts as a lot's origin.
    void GetLocation(int& x, int& z) const override
    {
        x = mCells.x1;
        z = mCells.z1;
    }
    bool HasRoadAccess() override { return mbRoadAccess; }
    int GetZoneType() const override { return mZone; }
    cIVQMLot* GetTravelDesignate() const override { return mpDesignate; }
    const PopulationGroups& GetPopulations() const override { return mPopulations; }

    VQMRect<int> mCells;
    int mZone;
    bool mbRoadAccess;
    int mFlags = 0;
    cIVQMLot* mpDesignate = nullptr;
    PopulationGroups mPopulations;
    cJXAutoRefCount<cKZPropertyHolder> mpHolder;
    cTrafficTripSource mSource;
};
