#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// A lot on an inclusive cell rectangle.
class cRectLot : public cUncounted<cNullVQMLot>
{
public:
    explicit cRectLot(const VQMRect<int>& cells) : mCells(cells) {}
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    bool Covers(int x, int z) const
    {
        return x >= mCells.x1 && x <= mCells.x2 && z >= mCells.z1 && z <= mCells.z2;
    }

    VQMRect<int> mCells;
};

// Owns its lots and hands out plain pointers without adding a reference. Where lots overlap, the
// one added first answers.
class cRectLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        for (const std::unique_ptr<cRectLot>& lot : mLots)
            if (lot->Covers(x, z))
                return lot.get();
        return nullptr;
    }
    std::vector<std::unique_ptr<cRectLot>> mLots;
};

class cCellZoneManager : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int x, int z) override
    {
        // Looked up with find rather than operator[], so asking about an unzoned cell answers 0
        // without adding an entry.
        auto found = mZones.find({x, z});
        return found == mZones.end() ? 0 : found->second;
    }
    std::map<std::pair<int, int>, ZoneType> mZones;
};

// Occupants filed by city cell; lookups honour the filter and hand out a reference.
class cCellOccupantManager : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // A null filter accepts the first occupant filed in the cell. On a miss, out keeps the
    // caller's value.
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int x, int z,
                                            cIVQMOccupantFilter* filter) override
    {
        for (cIVQMOccupant* occupant : mCells[{x, z}])
            if (!filter || filter->IsOccupantIncluded(occupant))
            {
                out = occupant;
                occupant->AddRef();
                return true;
            }
        return false;
    }
    std::map<std::pair<int, int>, std::vector<cIVQMOccupant*>> mCells;
};

// Answers a region query with a set cost, occupants and verdict, and keeps what it was asked.
class cRecordingDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    struct tCall
    {
        bool commit;
        VQMCellRegion<int> region;
        PrivilegeType privilege;
        uint32 flags;
        bool dezone;
        bool filterIncludesNetworkPiece;
        bool filterIncludesBuilding;
    };

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool DemolishRegion(bool commit, const VQMCellRegion<int>& region, PrivilegeType privilege, uint32 flags,
                        bool dezone, cIVQMOccupantFilter* filter, int64* cost, tOccupantSet* demolished,
                        cIVQMOccupant*, int, int) override
    {
        // The filter is tried on two sample occupants during the call, so the record needs no
        // pointer to a filter that may not outlive it. With no filter at all, both answers are
        // recorded as false.
        cFilterTestOccupant piece(cIVQMOccupant::kTypeNetwork);
        piece.mInterfaces.insert(cIVQMNetworkManager::kIID);
        cFilterTestOccupant building(cIVQMOccupant::kTypeBuilding);
        mCalls.push_back({commit, region, privilege, flags, dezone,
                          filter && filter->IsOccupantIncluded(&piece),
                          filter && filter->IsOccupantIncluded(&building)});
        // The cost is added, not assigned: a caller's total of 100 with mCost at 50 becomes 150.
        if (cost)
            *cost += mCost;
        if (demolished)
            for (cIVQMOccupant* occupant : mDemolished)
                demolished->insert(occupant);
        return mAnswer;
    }
    // Leaves the cost and the list untouched and succeeds whatever mAnswer says.
    bool DemolishOccupant(bool commit, cIVQMOccupant* occupant, PrivilegeType privilege, uint32 flags, int64*,
                          bool, ilist<cIVQMOccupant*>*) override
    {
        mDemolishedOccupants.push_back({commit, occupant, privilege, flags});
        return true;
    }

    struct tOccupantCall
    {
        bool commit;
        cIVQMOccupant* occupant;
        PrivilegeType privilege;
        uint32 flags;
    };
    std::vector<tOccupantCall> mDemolishedOccupants;
    int64 mCost = 0;
    std::vector<cIVQMOccupant*> mDemolished;
    bool mAnswer = true;
    std::vector<tCall> mCalls;
};

// Publishes its stand-ins through the global accessors for its lifetime.
struct tDemolitionRegionWorld
{
    tDemolitionRegionWorld()
    {
        WL::spLotManager = &mLots;
        WL::spZoneManager = &mZones;
        WL::spOccupantManager = &mOccupants;
        WL::spDemolition = &mDemolition;
    }
    ~tDemolitionRegionWorld()
    {
        WL::spLotManager = nullptr;
        WL::spZoneManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spDemolition = nullptr;
    }

    // A lot zoned the same in every cell.
    void AddLot(const VQMRect<int>& cells, int32 zone)
    {
        mLots.mLots.push_back(std::make_unique<cRectLot>(cells));
        // Both bounds are inclusive: x 2 to 3 with z 5 to 5 zones cells (2, 5) and (3, 5). On
        // overlapping lots the later zone replaces the earlier, while GetLot still finds the
        // earlier lot.
        for (int x = cells.x1; x <= cells.x2; ++x)
            for (int z = cells.z1; z <= cells.z2; ++z)
                mZones.mZones[{x, z}] = zone;
    }

    cRectLotManager mLots;
    cCellZoneManager mZones;
    cCellOccupantManager mOccupants;
    cRecordingDemolition mDemolition;
};
