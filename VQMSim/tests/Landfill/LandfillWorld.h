/*
 * Surrounds a landfill developer with fake city services that answer from public fields or record
 * what they are told. The fixture points the global service pointers at them, creates the tile
 * exemplars and the budget line, and then lets a test make developers, zone land and deliver
 * messages. Cells are pairs of x and z at 16 m a cell, a scale the city, terrain and occupant
 * fakes share, so a position worked out by one falls in the same cell for another. The pointers
 * are set before a developer starts and cleared after it is gone.
 */
#pragma once
#include "VQMLib/Occupants/cIVQMLandfillOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMSim/Landfill/VQMLandfillTuning.h"
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"
#include "VQMSim/tests/Lots/LotWorld.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"
#include "VQMSim/tests/Pollution/GarbageFixture.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"

#include <cmath>
#include <deque>
#include <map>
#include <utility>
#include <vector>

using tLandfillCell = std::pair<int, int>;

// Ground of a set height under every cell but those a test raises.
class cLandfillTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitude(float x, float z) const override { return Height(x, z); }
    float GetAltitudeAtNearestGrid(float x, float z) override { return Height(x, z); }
    float GetSeaLevel() const override { return 0.0f; }
    void RedisplayTerrain(bool, bool, const VQMRect<int>&, uint32) override { ++mRedisplays; }
    // Rounds down with floor rather than a cast, so positions below zero get their own cells: x =
    // 100 gives 6.25 and cell 6, while x = -1 gives cell -1, where a cast would give 0.
    float Height(float x, float z) const
    {
        const auto found = mHeights.find({int(std::floor(x / 16.0f)), int(std::floor(z / 16.0f))});
        return found == mHeights.end() ? mGround : found->second;
    }
    float mGround = 10.0f;
    std::map<tLandfillCell, float> mHeights;
    int mRedisplays = 0;
};

// Painted zones; dezoning through the manager paints the cells unzoned.
class cLandfillZones : public cUncounted<cNullVQMZoneManager>
{
public:
    // Both ends of the bounds belong to the region, but a cell inside them counts only if the
    // region includes it. The cells are logged in mDezoned whatever the type is.
    bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool, bool, bool, bool, bool, int64*, int*,
                   tLotSet*) override
    {
        const VQMRect<int>& r = region.Bounds();
        for (int x = r.x1; x <= r.x2; ++x)
            for (int z = r.z1; z <= r.z2; ++z)
                if (region.IsCellIncluded(x, z))
                {
                    mZones[{x, z}] = type;
                    mDezoned.push_back({x, z});
                }
        return true;
    }
    ZoneType GetZoneType(int x, int z) override
    {
        // Looks up with find, since indexing would add an entry for a cell that was merely asked
        // about, and GetZoneCount would then count it as type 0.
        const auto found = mZones.find({x, z});
        return found == mZones.end() ? 0 : found->second;
    }
    // Counts cells, not connected zones. For type 0 it finds just the cells painted with 0, not
    // those that were never painted.
    int32 GetZoneCount(ZoneType type) override
    {
        int32 count = 0;
        for (const auto& [cell, zone] : mZones)
            count += zone == type ? 1 : 0;
        return count;
    }
    uint8 GetZoneDisplayAlpha() override { return 0x80; }
    // Sets up zones without touching mDezoned, so the log holds just what came through PlaceZone.
    // Both ends are included: {5, 5, 7, 7} paints nine cells.
    void Paint(const VQMRect<int>& r, ZoneType type)
    {
        for (int x = r.x1; x <= r.x2; ++x)
            for (int z = r.z1; z <= r.z2; ++z)
                mZones[{x, z}] = type;
    }
    std::map<tLandfillCell, ZoneType> mZones;
    std::vector<tLandfillCell> mDezoned;
};

// The garbage side of the pollution simulator, kept in plain counters.
class cLandfillPollution : public cUncounted<cNullVQMPollutionSimulator>
{
public:
    int32 GetGarbageSupply() override { return mSupply; }
    uint32 GetLandfillTileCapacity() override { return mTileCapacity; }
    uint32 GetTotalGarbageUncollected() override { return mUncollected; }
    // Adds to the running supply, so a negative amount takes garbage out of it.
    void AddToGarbageSupply(int amount) override { mSupply += amount; }
    void SetGarbageCapacity(int capacity) override { mCapacity = capacity; }
    // Keeps the last flag given for a cell. A cell missing from the map was never reported, which
    // differs from one reported as inactive.
    void SetIsActiveLandfill(uint32 x, uint32 z, bool active) override { mActive[{int(x), int(z)}] = active; }
    void GarbagePutInLandfill(int amount) override { mLandfilled += amount; }
    int32 mSupply = 0;
    uint32 mTileCapacity = 1000;
    uint32 mUncollected = 0;
    // Starts at -1 so that a capacity of 0 set by the developer can be told from none set at all.
    int mCapacity = -1;
    int mLandfilled = 0;
    std::map<tLandfillCell, bool> mActive;
};

// Occupants filed by the city cell under their position, each holding a
// reference while filed.
class cLandfillOccupants : public cLotTestOccupants
{
public:
    // Drops the filed references if the test did not. After an earlier Clear the map is empty and
    // nothing is released twice.
    ~cLandfillOccupants() { Clear(); }
    void Clear()
    {
        for (auto& [cell, list] : mCells)
            for (cIVQMOccupant* occupant : list)
                occupant->Release();
        mCells.clear();
    }
    // The cell is worked out once, here. An occupant that changes position later stays filed under
    // its old cell, as MoveOccupant just counts the call.
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override
    {
        occupant->AddRef();
        mCells[CellOf(occupant)].push_back(occupant);
        return true;
    }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool, uint32) override
    {
        // Searches all the cells instead of computing one, because the occupant may have moved
        // since it was filed.
        for (auto& [cell, list] : mCells)
            if (const auto found = std::find(list.begin(), list.end(), occupant); found != list.end())
            {
                // The entry goes before the reference, so the list does not point at an occupant
                // that this release destroys. Returning at once matters too, as the erase
                // invalidates iterators into the list. One call removes one entry.
                list.erase(found);
                occupant->Release();
                return true;
            }
        return false;
    }
    bool MoveOccupant(cIVQMOccupant*, bool) override { return ++mMoves, true; }
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int x, int z, uint32 type) override
    {
        for (cIVQMOccupant* occupant : mCells[{x, z}])
            if (occupant->GetType() == type)
            {
                // The caller receives a reference of its own and must release it. When nothing
                // matches, the out pointer is left as it was.
                out = occupant;
                occupant->AddRef();
                return true;
            }
        return false;
    }
    // The landfill tile on the cell, or null.
    cIVQMLandfillOccupant* Tile(int x, int z)
    {
        for (cIVQMOccupant* occupant : mCells[{x, z}])
        {
            cIVQMLandfillOccupant* tile = nullptr;
            if (occupant->QueryInterface(cIVQMLandfillOccupant::kIID, reinterpret_cast<void**>(&tile)))
            {
                // Gives back the reference the query added, because the filed one keeps the tile
                // alive. The returned pointer is borrowed: it must not be released, and it holds
                // good while the tile stays filed.
                tile->Release();
                return tile;
            }
        }
        return nullptr;
    }
    static tLandfillCell CellOf(cIVQMOccupant* occupant)
    {
        float position[3] = {};
        occupant->GetPosition(position);
        // Index 0 is x and index 2 is z; the height in between plays no part. A position of (88,
        // 10, 104) falls in cell (5, 6).
        return {int(std::floor(position[0] / 16.0f)), int(std::floor(position[2] / 16.0f))};
    }
    int mMoves = 0;
};

// Every zone reaches one subnetwork, where residents live while it is open.
class cLandfillTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    void GetSubnetworksInRegion(const VQMCellRegion<int>&, std::vector<uint32>& subnetworks) const override
    {
        // Replaces whatever the list held with the single subnetwork 0, for any region asked
        // about.
        subnetworks = {0};
    }
    void GetOccupantCountForAllSubnetworks(uint32 key, std::vector<uint32>& counts) const override
    {
        // Gives one count, matching the one subnetwork. Keys other than this one count zero even
        // while the road is open.
        counts = {key == 0x1010 && mbOpen ? 1u : 0u};
    }
    bool mbOpen = true;
};

// The sign props the zones place, kept until removed.
class cLandfillProps : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Hands out the same sign each time, so two signs cannot be told apart by pointer; the length
    // of mTypes tells how many were placed.
    cIVQMOccupant* AddLotProp(uint32 type, const float*, int) override
    {
        mTypes.push_back(type);
        return &mSign;
    }
    // Counts the call without looking at which prop is given. The type stays in mTypes, so the
    // signs still standing are its size less mRemoved.
    bool RemovePropA(cIVQMOccupant*) override { return ++mRemoved, true; }
    cUncounted<cFakeOccupant> mSign;
    std::vector<uint32> mTypes;
    int mRemoved = 0;
};

// Accepts each levelling request and notes its cells. The terrain's heights stay as they were, so
// a test that needs level ground must set them itself.
class cLandfillLevelling : public cUncounted<cNullVQMLotDeveloper>
{
public:
    bool AttemptAreaLevelling(const VQMRect<int>& cells, float, bool, bool, float, cIVQMLot*) override
    {
        mLevelled.push_back(cells);
        return true;
    }
    std::vector<VQMRect<int>> mLevelled;
};

// A city of 16 m cells with painted zones, its cell centres in the middle
// of its cells.
class cLandfillCity : public cFakeCity
{
public:
    float CellWidthX() const override { return 16.0f; }
    float CellWidthZ() const override { return 16.0f; }
    int32 CellCountX() const override { return mCellCountX; }
    int32 CellCountZ() const override { return mCellCountZ; }
    void CellCenterToPosition(int x, int z, float& px, float& pz) const override
    {
        // The half cell puts the point in the middle: cell 5 gives 88 m, and dividing by 16 and
        // rounding down leads back to 5, clear of the cell's edges.
        px = (float(x) + 0.5f) * 16.0f;
        pz = (float(z) + 0.5f) * 16.0f;
    }
    cIVQMZoneManager* GetZoneManager() const override { return &mZones; }
    cIVQMSimulator* GetSimulator() const override { return &mClock; }

    int32 mCellCountX = 64;
    int32 mCellCountZ = 64;
    // Mutable because the const getters above hand out pointers through which the caller may
    // change these.
    mutable cLandfillZones mZones;
    mutable cPollutionClock mClock;
};

// A folder for saves and a 64 x 64 city of 16 m cells at ground 10 with the landfills' neighbours,
// the landfill tile exemplars and a garbage department.
class LandfillWorld : public SaveTest
{
protected:
    using Developer = cVQMLandfillDeveloper;
    using Zone = cVQMLandfillZone;

    void SetUp() override
    {
        SaveTest::SetUp();
        // The tuning is static and outlives a test, so a limit changed by one test would carry
        // over into the next without this reset.
        VQMLandfillTuning::sCurrent = {};
        WL::spCity = &mCity;
        WL::spTerrain = &mTerrain;
        WL::spZoneManager = &mCity.mZones;
        WL::spPollutionSim = &mPollution;
        WL::spOccupantManager = &mOccupants;
        WL::spTrafficSim = &mTraffic;
        WL::spPropManager = &mProps;
        WL::spLotDeveloper = &mLevelling;
        WL::spBudgetSim = &mBudget;
        WL::spMS2 = &mMessages;
        // Registers one exemplar per tile ID under the landfill tile group, so that a lookup by
        // that key finds it in the resource manager.
        for (const uint32 tile : {0x034E0000u, 0x034F0000u, 0x02F90000u, 0x02FA0000u, 0x02FB0000u})
        {
            const cHBPersistResourceKey key{VQMLandfillTuning::kTuningType, Zone::kTileGroup, tile};
            mResources.mObjects[key] = &mTiles.emplace_back(key);
        }
        mResources.AddRef();
        WL::spRM = &mResources;
        // The department and its line must exist before LandfillLine is called, as it goes through
        // both without a check.
        mBudget.CreateDepartmentBudget(Developer::kDepartmentID, 0)
            ->CreateLineItem(Developer::kLandfillLineItem, false);
    }
    void TearDown() override
    {
        // Developers and then occupants are let go while the services are still in place, since
        // their last release may run code that uses them. The base class is torn down last.
        mDevelopers.clear();
        mOccupants.Clear();
        WL::spRM = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spLotDeveloper = nullptr;
        WL::spPropManager = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spPollutionSim = nullptr;
        WL::spZoneManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spCity = nullptr;
        SaveTest::TearDown();
    }

    // Paints the rectangle as landfill and hands it to the developer.
    void ZoneLandfill(Developer& developer, const VQMRect<int>& rect, int32 type = Zone::kLandfillZone)
    {
        // Paints first, so that the zone manager already agrees with the change when the developer
        // is told of it.
        mCity.mZones.Paint(rect, type);
        VQMCellRegion<int> region(rect);
        region.SetRectInclusion(rect, true);
        developer.DoZoneChange(region, type);
    }
    // A developer initialised in the city, released with the test.
    cVQMLandfillDeveloper& NewDeveloper()
    {
        cVQMLandfillDeveloper* developer = new cVQMLandfillDeveloper();
        // Holds the developer through Init and the message, where other references may come and
        // go. The list then takes its own reference and this one is given back.
        developer->AddRef();
        developer->Init();
        Deliver(*developer, Developer::kMsgPostCityInit);
        mDevelopers.emplace_back(developer);
        developer->Release();
        return *developer;
    }
    // Calls the developer directly, not through the message server, so the effects are complete on
    // return and nothing is added to the messages recorded there.
    static void Deliver(cVQMLandfillDeveloper& developer, uint32 type, uint64 data1 = 0, uint64 data2 = 0,
                        uint64 data4 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        message->SetData4(data4);
        developer.DoMessage(message);
    }
    cIVQMLineItem* LandfillLine()
    {
        return mBudget.GetDepartmentBudget(Developer::kDepartmentID)
            ->GetLineItem(Developer::kLandfillLineItem);
    }
    // The history values sent, by key.
    std::map<uint64, uint64> Histories() const
    {
        // A later message for the same key overwrites the earlier one, so the map shows the last
        // value sent.
        std::map<uint64, uint64> values;
        for (const auto& message : mMessages.mSent)
            if (message->GetType() == Developer::kMsgRecordHistory)
                values[message->GetData1()] = message->GetData2();
        return values;
    }

    // A deque, because the resource manager keeps pointers to the elements, and appending to a
    // deque leaves them where they are; a vector could move them.
    std::deque<cFakeExemplar> mTiles;
    cLandfillCity mCity;
    cLandfillTerrain mTerrain;
    cLandfillPollution mPollution;
    cLandfillOccupants mOccupants;
    cLandfillTraffic mTraffic;
    cLandfillProps mProps;
    cLandfillLevelling mLevelling;
    cSanitationBudget mBudget;
    cFakeMessageServer2 mMessages;
    cRecordingResourceManager mResources;
    // Declared after the fakes and thus destroyed before them.
    std::vector<cJXAutoRefCount<cVQMLandfillDeveloper>> mDevelopers;
};
