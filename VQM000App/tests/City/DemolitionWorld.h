/*
 * Builds a small in-memory city around a real cVQMDemolition, so that a test can set up lots and
 * occupants, run demolition and read back what it did. cDemolitionWorld owns the test services and
 * points the global WL accessors at them before it initialises the demolition object. Lookups are
 * answered from plain vectors and maps that the test fills through AddOccupant, AddLot and
 * AddBuiltLot. Removals, lot deletions, zonings and lot developer calls are noted in public
 * members for the test to inspect. Occupants and lots stay allocated until the world ends, so
 * pointers in those notes remain valid.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMDemolition.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"
#include "VQMSim/tests/Simulator/NullVQMFloraSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerPoleOccupant.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// An occupant standing on one cell (16 m cells) that may refuse removal and
// answers the interfaces it is given.
class cDemolitionTestOccupant : public cUncounted<cFakeOccupant>
{
public:
    // Centres a square footprint in the cell. With x = 3 and size 4 the centre is 56, so the
    // occupant spans 54 to 58 metres. A size above 16 spills over into neighbouring cells, but the
    // occupant still counts as standing on the one at its centre.
    cDemolitionTestOccupant(uint32 type, int x, int z, float size = 4.0f)
    {
        mType = type;
        // Starts out filed, because the occupant manager's cell lookup skips occupants without
        // this flag and RemoveOccupant refuses them.
        mFlags |= kFlagFiled;
        mMin[0] = 16.0f * float(x) + 8 - size / 2;
        mMax[0] = mMin[0] + size;
        mMin[2] = 16.0f * float(z) + 8 - size / 2;
        mMax[2] = mMin[2] + size;
        mMax[1] = size;
    }
    bool CanRemove(int) override { return mbRemovable; }
    // Answers its own two interfaces first, then the one extra face if one is set and its ID
    // matches. No reference is added to the pointer handed out, and out is left untouched when the
    // answer is false.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMOccupant::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else if (mpFace && mFaceIID == iid)
            *out = mpFace;
        else
            return false;
        return true;
    }
    // The two edges add up to twice the centre, so dividing by 32 gives centre / 16 whatever the
    // size: 54 + 58 = 112, and 112 / 32 = cell 3. Truncation goes toward zero, so this holds for
    // cells from 0 up.
    int CellX() const { return int(mMin[0] + mMax[0]) / 32; }
    int CellZ() const { return int(mMin[2] + mMax[2]) / 32; }
    int GetHighlight() const override { return mHighlight; }
    // Keeps only the last kind set, so a test sees the final highlight and not the steps before
    // it.
    void SetHighlight(int kind, bool) override { mHighlight = kind; }

    bool mbRemovable = true;
    int mHighlight = 0;
    // The ID that mpFace answers to; it has no effect while mpFace is null.
    uint32 mFaceIID = 0;
    // Not owned. QueryInterface hands this out unconverted, so it must already have been cast to
    // the exact interface that mFaceIID names.
    void* mpFace = nullptr;
};

// The building face of a test occupant, as its lot hands it out.
class cDemolitionTestBuilding : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    // Ties the two halves together: AsOccupant leads from the building to mPlace, and querying
    // mPlace for the building interface leads back here. mPlace keeps the address of this object,
    // so the building must not be copied or moved.
    explicit cDemolitionTestBuilding(int x, int z) : mPlace(cIVQMOccupant::kTypeBuilding, x, z)
    {
        mPlace.mFaceIID = cIVQMBuildingOccupant::kIID;
        // The cast has to come before the pointer becomes void*, since no base class adjustment is
        // possible afterwards.
        mPlace.mpFace = static_cast<cIVQMBuildingOccupant*>(this);
    }
    cIVQMOccupant* AsOccupant() override { return &mPlace; }
    bool SetOrientation(int) override { return true; }

    cDemolitionTestOccupant mPlace;
};

// A lot on an inclusive cell rectangle, in a state and zone, maybe with a
// building and a configuration.
class cDemolitionTestLot : public cUncounted<cNullVQMLot>
{
public:
    cDemolitionTestLot(const VQMRect<int>& cells, HabitationState state, int zone)
        : mCells(cells), mState(state), mZone(zone)
    {
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMLot::kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIVQMLot*>(this);
        return true;
    }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    void GetSize(uint8& width, uint8& depth) const override
    {
        // Both edges are inclusive, hence the + 1: columns 2 to 4 give a width of 3.
        width = uint8(mCells.x2 - mCells.x1 + 1);
        depth = uint8(mCells.z2 - mCells.z1 + 1);
    }
    int GetFacing() const override { return mFacing; }
    int GetZoneType() const override { return mZone; }
    HabitationState GetState() const override { return mState; }
    // Only these four states count as demolishable; a lot created in another state answers false.
    bool IsInDemolishableState() const override
    {
        return mState == kConstructing || mState == kOccupied || mState == kVacant || mState == kDestroyed;
    }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding.get(); }
    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    // Appends to the list without clearing it, and adds nothing for a lot without a building.
    void GetLotOccupants(ilist<cIVQMOccupant*>& occupants) override
    {
        if (mpBuilding)
            occupants.push_back(mpBuilding->AsOccupant());
    }
    bool GetVerticesAreLocked() const override { return mbLocked; }
    bool Covers(int x, int z) const
    {
        return x >= mCells.x1 && x <= mCells.x2 && z >= mCells.z1 && z <= mCells.z2;
    }

    VQMRect<int> mCells;
    HabitationState mState;
    int mZone;
    int mFacing = 2;
    bool mbLocked = false;
    std::unique_ptr<cDemolitionTestBuilding> mpBuilding;
    // Not owned; a test that sets it must keep the configuration alive as long as the lot is used.
    cIVQMLotConfiguration* mpConfiguration = nullptr;
};

// Owns the lots and notes what is asked of them. Deleting a lot only marks it, so a test can still
// examine it afterwards.
class cDemolitionTestLots : public cUncounted<cNullVQMLotManager>
{
public:
    // Takes the first match in the order the lots were added, so where two lots overlap the
    // earlier one wins until it is deleted.
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        for (const auto& lot : mLots)
            if (!mDeleted.count(lot.get()) && lot->Covers(x, z))
                return lot.get();
        return nullptr;
    }
    // Replaces the contents of out with the lots that share at least one cell with the rectangle.
    // Edges are inclusive on both sides: a lot on columns 2 to 4 is found by a query for 4 to 6,
    // but not by one for 5 to 6.
    uint32 GetLotsInCellRect(LotList& out, int x1, int z1, int x2, int z2, bool) override
    {
        out.clear();
        for (const auto& lot : mLots)
            if (lot->mCells.x1 <= x2 && lot->mCells.x2 >= x1 && lot->mCells.z1 <= z2 && lot->mCells.z2 >= z1)
                out.push_back(lot.get());
        return uint32(out.size());
    }
    // Notes the request as x, z, width, depth, facing and then refuses it, so the caller always
    // takes its failure path with a null lot.
    bool CreateLotIfPossible(int x, int z, int width, int depth, int facing, cIVQMLot*& out, bool, bool,
                             cIVQMLotConfiguration*) override
    {
        mCreated.push_back({x, z, width, depth, facing});
        out = nullptr;
        return false;
    }
    void DeleteLot(cIVQMLot* lot) override { mDeleted.insert(lot); }

    std::vector<std::unique_ptr<cDemolitionTestLot>> mLots;
    std::set<cIVQMLot*> mDeleted;
    std::vector<std::vector<int>> mCreated;
};

// Occupants by cell; removal unfiles them.
class cDemolitionTestOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // Gives the centre of the cell, the same point an occupant is built around: cell 3 maps to 56.
    void StandardCityCellToPosition(int x, int z, float& px, float& pz) const override
    {
        px = 16.0f * float(x) + 8;
        pz = 16.0f * float(z) + 8;
    }
    using cNullVQMOccupantManager::GetOccupantsByStandardCityCells;
    // Adds to the list without clearing it, and returns true even when nothing matches. min and
    // max hold x then z and are both inclusive; a null filter accepts every occupant.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter* filter, uint32 maxCount) override
    {
        for (cDemolitionTestOccupant* occupant : mOccupants)
        {
            // Checked before each addition, so entries already in the list count toward the limit
            // and a limit of 0 adds nothing.
            if (list.size() >= maxCount)
                break;
            const int x = occupant->CellX();
            const int z = occupant->CellZ();
            if (occupant->IsFlagSet(cIVQMOccupant::kFlagFiled) && x >= min[0] && x <= max[0] && z >= min[1] &&
                z <= max[1] && (!filter || filter->IsOccupantIncluded(occupant)))
            {
                // Each listed occupant carries a reference that the receiver of the list has to
                // release.
                occupant->AddRef();
                list.push_back(occupant);
            }
        }
        return true;
    }
    // Clears the flag but leaves the occupant in mOccupants. A second removal fails and is not
    // noted, so mRemoved holds an occupant twice only if it was filed again in between.
    bool RemoveOccupant(cIVQMOccupant* occupant, bool, uint32) override
    {
        if (!occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
            return false;
        occupant->ClearFlag(cIVQMOccupant::kFlagFiled);
        mRemoved.push_back(occupant);
        return true;
    }

    // Not owned: the occupants belong to the world's mOwned or to the building of a lot.
    std::vector<cDemolitionTestOccupant*> mOccupants;
    std::vector<cIVQMOccupant*> mRemoved;
};

// Notes each lot it is asked to tear down or blow up, in order.
class cDemolitionTestLotDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    void StartDemolishLot(cIVQMLot* lot) override { mCalls.push_back({"start", lot}); }
    void EndDemolishLot(cIVQMLot* lot) override { mCalls.push_back({"end", lot}); }
    void ExplodeLot(cIVQMLot* lot, bool) override { mCalls.push_back({"explode", lot}); }

    std::vector<std::pair<std::string, cIVQMLot*>> mCalls;
};

// Charges a flat price for a building and passes on the lot developer that the world's constructor
// sets.
class cDemolitionTestDevelopment : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    using cNullVQMBuildingDevelopmentSimulator::GetCostOfOccupantDemolition;
    // Differs from the 5 charged for flora, which lets a test tell the two apart in a total: 205
    // would be two buildings and one plant.
    int64 GetCostOfOccupantDemolition(cIVQMBuildingOccupant*, uint32) override { return 100; }
    cIVQMLotDeveloper* GetLotDeveloper() override { return mpLotDeveloper; }
    cIVQMLotDeveloper* mpLotDeveloper = nullptr;
};

// Zones by cell; PlaceZone notes its region's bounds, type and free flag.
class cDemolitionTestZones : public cUncounted<cNullVQMZoneManager>
{
public:
    // Notes only the bounding rectangle, so a region with gaps looks the same as a full one.
    // mZones is not changed, so GetZoneType keeps its earlier answer, and the cost and result
    // pointers are left unwritten.
    bool PlaceZone(VQMCellRegion<int>& region, int type, bool, bool free, bool, bool, bool, int64*, int*,
                   std::set<cJXAutoRefCount<cIVQMLot>>*) override
    {
        const VQMRect<int>& b = region.Bounds();
        mPlaced.push_back({b.x1, b.z1, b.x2, b.z2, type, free ? 1 : 0});
        return true;
    }
    // A cell with no entry reads as zone type 0.
    ZoneType GetZoneType(int x, int z) override
    {
        auto found = mZones.find({x, z});
        return found == mZones.end() ? 0 : found->second;
    }
    std::map<std::pair<int, int>, ZoneType> mZones;
    std::vector<std::vector<int>> mPlaced;
};

class cDemolitionTestFlora : public cUncounted<cNullVQMFloraSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    int64 GetCostOfOccupantDemolition(cIVQMOccupant*, int) override { return 5; }
};

// Vertex heights by vertex, 0 where none is set; setting one notes it.
class cDemolitionTestTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitudeAtVertex(int x, int z) const override
    {
        auto found = mHeights.find({x, z});
        return found == mHeights.end() ? 0.0f : found->second;
    }
    void SetAltitudeAtVertex(int x, int z, float height) override { mHeights[{x, z}] = height; }
    // Treats the rectangle as vertices with both ends included: 2 to 4 in each direction sets nine
    // heights.
    void SetAltitude(VQMRect<int>& r, float height, bool, uint32) override
    {
        for (int x = r.x1; x <= r.x2; ++x)
            for (int z = r.z1; z <= r.z2; ++z)
                mHeights[{x, z}] = height;
    }
    std::map<std::pair<int, int>, float> mHeights;
};

class cDemolitionTestProps : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

// A square of 16 by 16 cells, each 16 metres wide, so positions run from 0 to 256.
class cDemolitionTestCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return 16; }
    int32 CellCountZ() const override { return 16; }
    // Truncates without clamping: 40 falls in cell 2, while 256 gives 16, one past the last cell.
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = int(x / 16);
        cellZ = int(z / 16);
    }
    // Gives the low corner and not the centre: cell 3 starts at 48, whereas its centre is at 56.
    void CellCornerToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        x = 16.0f * float(cellX);
        z = 16.0f * float(cellZ);
    }
};

// A 16 × 16 city with the services demolition reaches, published through the
// global accessors for the life of the world.
class cDemolitionWorld
{
public:
    // The order matters: the services are linked and published first, so that they can be reached
    // by the time the demolition object is created and initialised.
    cDemolitionWorld()
    {
        mDevelopment.mpLotDeveloper = &mLotDeveloper;
        mCity.mpNetworkManager = nullptr;
        WL::spCity = &mCity;
        WL::spOccupantManager = &mOccupants;
        WL::spLotManager = &mLots;
        WL::spZoneManager = &mZones;
        WL::spBuildingDevelopmentSim = &mDevelopment;
        WL::spFloraSim = &mFlora;
        WL::spPropManager = &mProps;
        WL::spTerrain = &mTerrain;
        WL::spEffectsManager = &mEffects;
        WL::spMS2 = &mMessages;
        mpDemolition = new cVQMDemolition;
        // The world's own reference, given back in the destructor.
        mpDemolition->AddRef();
        mpDemolition->Init();
    }
    ~cDemolitionWorld()
    {
        // Released while the accessors are still set, so that any shutdown this triggers can still
        // reach the services.
        mpDemolition->Release();
        // The services are members and die right after this body, so a pointer left here would
        // dangle into the next test. The accessors are global, so only one world may exist at a
        // time.
        WL::spCity = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spZoneManager = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spFloraSim = nullptr;
        WL::spPropManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spMS2 = nullptr;
    }
    // A copy would release the same demolition object a second time, while the accessors would
    // still point into the first world.
    cDemolitionWorld(const cDemolitionWorld&) = delete;
    cDemolitionWorld& operator=(const cDemolitionWorld&) = delete;

    // The reference stays valid as more occupants are added, because the vector moves only the
    // owning pointers and not the objects.
    cDemolitionTestOccupant& AddOccupant(uint32 type, int x, int z, float size = 4.0f)
    {
        mOwned.push_back(std::make_unique<cDemolitionTestOccupant>(type, x, z, size));
        mOccupants.mOccupants.push_back(mOwned.back().get());
        return *mOwned.back();
    }
    cDemolitionTestLot& AddLot(const VQMRect<int>& cells, cIVQMLot::HabitationState state, int zone)
    {
        mLots.mLots.push_back(std::make_unique<cDemolitionTestLot>(cells, state, zone));
        return *mLots.mLots.back();
    }
    // Makes an occupied lot whose building stands on the low corner cell alone. For a lot on
    // columns 2 to 4, an occupant lookup that leaves out column 2 misses the building, although a
    // lot lookup still finds the lot.
    cDemolitionTestLot& AddBuiltLot(const VQMRect<int>& cells, int zone, bool removable = true)
    {
        cDemolitionTestLot& lot = AddLot(cells, cIVQMLot::kOccupied, zone);
        lot.mpBuilding = std::make_unique<cDemolitionTestBuilding>(cells.x1, cells.z1);
        lot.mpBuilding->mPlace.mbRemovable = removable;
        // A plain pointer into the building, so mpBuilding must not be reset while the occupant
        // manager is still being queried.
        mOccupants.mOccupants.push_back(&lot.mpBuilding->mPlace);
        return lot;
    }
    // The constructor is given the bounds, and the second step explicitly includes each cell
    // within them, which yields a full rectangle.
    static VQMCellRegion<int> Region(const VQMRect<int>& cells)
    {
        VQMCellRegion<int> region(cells);
        region.SetRectInclusion(cells, true);
        return region;
    }

    cDemolitionTestCity mCity;
    cDemolitionTestOccupants mOccupants;
    cDemolitionTestLots mLots;
    cDemolitionTestZones mZones;
    cDemolitionTestLotDeveloper mLotDeveloper;
    cDemolitionTestDevelopment mDevelopment;
    cDemolitionTestFlora mFlora;
    cDemolitionTestProps mProps;
    cDemolitionTestTerrain mTerrain;
    cFakeEffectsManager mEffects;
    cFakeMessageServer2 mMessages;
    std::vector<std::unique_ptr<cDemolitionTestOccupant>> mOwned;
    cVQMDemolition* mpDemolition = nullptr;
};
