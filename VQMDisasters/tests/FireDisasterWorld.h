/*
 * Builds a small city in which one fire instance can run on its own: cFireDisasterWorld plugs
 * fakes into the global service pointers, creates the instance and takes it down again. Objects
 * are filed with cFiledOccupants, which answers cell queries from their boxes, while the other
 * fakes either feed in a fixed value, such as flammability, protection or wind, or note what is
 * reported to them. FireUpdate lets a second pass and FireOf finds the fire on an object. Objects
 * must outlive the world, so declare them before it.
 */
#pragma once
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "VQMDisasters/cVQMDisasterInstanceFire.h"
#include "VQMDisasters/cVQMDisasterManagerFire.h"
#include "VQMDisasters/tests/DisasterWorld.h"
#include "VQMDisasters/tests/TestDisasterManager.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Occupants/cVQMFireOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"
#include "VQMLib/tests/Utility/NullVQMTutorialSystem.h"
#include "VQMSim/Flammability/cIVQMFlammabilitySimulator.h"
#include "VQMSim/tests/Simulator/NullVQMWeatherSimulator.h"
#include "VQMSim/tests/Simulator/RecordingHistory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

// A burnable object on a 16-metre cell grid: its box spans the cells given,
// it is filed while the city holds it and it keeps its removal locks.
class cBurnable : public cPlacedOccupant
{
public:
    static constexpr uint32 kFlammability = 0x29244DB5;

    // Carries the filed flag from the start, even before Place. A flammability of 0 leaves the
    // property out altogether, so it stands for an object that has none.
    explicit cBurnable(uint32 type = kTypeBuilding, int cellX = 2, int cellZ = 2, uint32 flammability = 100)
        : cPlacedOccupant(type)
    {
        mFlags |= kFlagFiled;
        Span(cellX, cellZ, cellX, cellZ);
        if (flammability != 0)
            cKZPropertyHelp::SetPropertyValue(&mProperties, kFlammability, flammability);
    }
    // Keeps the box 2 metres inside its cells, so that no edge lies on the border between two.
    // Cell 2 gives 34 to 46, and both ends divide by 16 to 2. Index 0 is x, 1 the height and 2 z.
    void Span(int x1, int z1, int x2, int z2)
    {
        mMin[0] = float(x1) * 16.0f + 2.0f;
        mMin[2] = float(z1) * 16.0f + 2.0f;
        mMax[0] = float(x2) * 16.0f + 14.0f;
        mMax[2] = float(z2) * 16.0f + 14.0f;
        mMin[1] = 0.0f;
        mMax[1] = 8.0f;
    }
    void GetBoundingCityCells(VQMRect<int>& cells) override
    {
        // The cast cuts off towards zero, which finds the right cell for coordinates from 0 up;
        // cells given to Span must not be negative.
        cells = {int(mMin[0] / 16.0f), int(mMin[2] / 16.0f), int(mMax[0] / 16.0f), int(mMax[2] / 16.0f)};
    }
    // Locks are bits, not counts: one set twice is open again after a single unset. CanRemove
    // looks at the kinds it is asked about and ignores a lock of another kind.
    void SetRemovalFlags(int kinds) override { mRemovalLocks |= kinds; }
    void UnsetRemovalFlags(int kinds) override { mRemovalLocks &= ~kinds; }
    bool CanRemove(int kinds) override { return (mRemovalLocks & kinds) == 0; }
    bool IsBurning()
    {
        bool burning = false;
        cKZPropertyHelp::GetPropertyValue(&mProperties, cVQMFireOccupant::kOnFireProperty, burning);
        return burning;
    }

    int mRemovalLocks = 0;
};

// Files occupants by their city cells and answers the cell queries over
// them, each answer with a reference per occupant.
class cFiledOccupants : public cDisasterOccupants
{
public:
    // Holds a reference for as long as the occupant is filed. Duplicates aren't looked for: an
    // occupant inserted twice is listed twice and handed out twice by a query.
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override
    {
        occupant->AddRef();
        occupant->Init();
        occupant->SetFlag(cIVQMOccupant::kFlagFiled);
        mFiled.push_back(occupant);
        return true;
    }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32) override
    {
        const auto found = std::find(mFiled.begin(), mFiled.end(), occupant);
        const bool filed = found != mFiled.end();
        if (filed)
            mFiled.erase(found);
        occupant->ClearFlag(cIVQMOccupant::kFlagFiled);
        ++mRemovals[occupant];
        if (shutdown)
            occupant->Shutdown();
        // Release comes last because it may destroy the occupant, which the steps above still use.
        // An occupant that wasn't filed has no reference to give back; its flag is cleared and the
        // removal counted all the same, but the answer is false.
        if (filed)
            occupant->Release();
        return filed;
    }
    // Both queries add a reference for each entry, so an occupant removed while the caller walks
    // the list stays alive until ReleaseOccupantList. A null filter lets everything through.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter* filter, uint32) override
    {
        ++mCellQueries;
        for (cIVQMOccupant* occupant : mFiled)
            if (Reaches(occupant, min, max) && (!filter || filter->IsOccupantIncluded(occupant)))
                Hand(list, occupant);
        return true;
    }
    // Type 0 matches any type. This form leaves mCellQueries as it is.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32) override
    {
        for (cIVQMOccupant* occupant : mFiled)
            if (Reaches(occupant, min, max) && (type == 0 || occupant->GetType() == type))
                Hand(list, occupant);
        return true;
    }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        list.clear();
    }
    // Files an object of the test; the test keeps it alive.
    void Place(cIVQMOccupant* occupant) { InsertOccupant(occupant, 0); }
    size_t CountOfType(uint32 type) const
    {
        return size_t(std::count_if(mFiled.begin(), mFiled.end(),
                                    [type](cIVQMOccupant* occupant) { return occupant->GetType() == type; }));
    }

    std::vector<cIVQMOccupant*> mFiled;
    std::map<cIVQMOccupant*, int> mRemovals;
    int mCellQueries = 0;

private:
    // Tests for overlap with both ends included: an occupant in cell 2 meets the range 2 to 3 but
    // not 3 to 4. min and max hold x first, then z.
    static bool Reaches(cIVQMOccupant* occupant, int const* min, int const* max)
    {
        VQMRect<int> cells;
        occupant->GetBoundingCityCells(cells);
        // A fire's cells are worked out from its bounding box and replace those asked for above.
        // With the zeros, a fire that fills in no box counts as standing in cell 0, 0.
        if (occupant->GetType() == cIVQMOccupant::kTypeFire)
        {
            float low[3] = {};
            float high[3] = {};
            occupant->GetBoundingBox(low, high);
            cells = {int(low[0] / 16.0f), int(low[2] / 16.0f), int(high[0] / 16.0f), int(high[2] / 16.0f)};
        }
        return cells.x1 <= max[0] && cells.x2 >= min[0] && cells.z1 <= max[1] && cells.z2 >= min[1];
    }
    static void Hand(ilist<cIVQMOccupant*>& list, cIVQMOccupant* occupant)
    {
        occupant->AddRef();
        list.push_back(occupant);
    }
};

class cGridFlammability : public cUncounted<cIVQMFlammabilitySimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMSimGrid<uint8>* GetFlammabilityGrid() const override { return &mGrid; }
    bool IsCellFlammable(int32, int32) override { return mGrid.mValue != 0; }
    bool GetFlammabilityHotspot(uint8*, int32*, int32*) override { return false; }
    uint8 GetAverageFlammability() override { return mGrid.mValue; }

    // Mutable because the const getter hands out a pointer through which the grid can be changed.
    mutable cUncounted<cNullVQMSimGrid<uint8>> mGrid;
};

// Notes the begins, ends and places of the disasters.
class cPlaceNotingDisasterLayer : public cUncounted<cNullVQMDisasterLayer>
{
public:
    cIVQMDisasterManager* GetDisasterManager(uint32) override { return mpManager; }
    void DisasterHasBegun(cIVQMDisasterInstance*) override { ++mBegun; }
    void DisasterHasEnded() override { ++mEnded; }
    // mPlaces shrinks again as places are given up, while mZooms and mJumps keep what came before,
    // so mZooms.front() stays the zoom of the first place noted.
    bool RegisterDisasterLocation(cIVQMDisasterInstance*, int32, int32, cIVQMOccupant* occupant, int32 zoom,
                                  bool goTo) override
    {
        mPlaces.push_back(occupant);
        mZooms.push_back(zoom);
        mJumps += goTo ? 1 : 0;
        return true;
    }
    // Drops the places of all instances, whichever one asks.
    bool UnregisterDisasterLocations(cIVQMDisasterInstance*) override
    {
        mPlaces.clear();
        return true;
    }
    bool UnregisterDisasterLocationByOccupant(cIVQMDisasterInstance*, cIVQMOccupant* occupant) override
    {
        const auto found = std::find(mPlaces.begin(), mPlaces.end(), occupant);
        if (found == mPlaces.end())
            return false;
        mPlaces.erase(found);
        return true;
    }

    cIVQMDisasterManager* mpManager = nullptr;
    int mBegun = 0;
    int mEnded = 0;
    int mJumps = 0;
    std::vector<cIVQMOccupant*> mPlaces;
    std::vector<int32> mZooms;
};

class cSwitchedTutorial : public cUncounted<cNullVQMTutorialSystem>
{
public:
    bool IsTutorial() override { return mbTutorial; }
    bool mbTutorial = false;
};

class cScorchableLot : public cUncounted<cNullVQMLot>
{
public:
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    BuildingCondition GetCondition() const override { return mCondition; }
    void SetCondition(BuildingCondition condition) override { mCondition = condition; }

    // The same cell 2, 2 where a cBurnable stands unless told otherwise.
    VQMRect<int> mCells{2, 2, 2, 2};
    BuildingCondition mCondition = kNew;
};

// Every occupant stands on the one lot, when the lot is switched on.
class cSingleLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetOccupantLot(cIVQMOccupant*) override { return mbHasLot ? &mLot : nullptr; }
    cScorchableLot mLot;
    bool mbHasLot = false;
};

// Wind of a test's choice, the same everywhere.
class cSteadyWind : public cUncounted<cNullVQMWeatherSimulator>
{
public:
    // Fills in both components and returns their length, so the two agree: {3, 4} gives 5. Without
    // a choice there is no wind.
    float GetAmbientWind(float* v) const override
    {
        v[0] = mWind[0];
        v[1] = mWind[1];
        return std::hypot(mWind[0], mWind[1]);
    }
    float mWind[2] = {};
};

// A city of 16 by 16 cells, or as many as asked, with the fire instance's neighbours, and the instance
// itself listed with a manager, drawing from a fixed generator.
class cFireDisasterWorld : public cDisasterWorld
{
public:
    static constexpr uint32 kSeed = 0x5EED;

    class cSizedCity : public cDisasterCity
    {
    public:
        float CellWidthX() const override { return 16.0f; }
        float CellWidthZ() const override { return 16.0f; }
        int32 CellCountX() const override { return mCells; }
        int32 CellCountZ() const override { return mCells; }
        int32 mCells = 16;
    };

    explicit cFireDisasterWorld(int32 cells = 16)
    {
        mSizedCity.mCells = cells;
        // The fakes go in before the instance is made and initialised, so that they are in place
        // for whatever it looks up then.
        WL::spCity = &mSizedCity;
        WL::spOccupantManager = &mFiled;
        WL::spFlammabilitySim = &mFlammability;
        WL::spDisasterLayer = &mLayer;
        WL::spHistoryWarehouse = &mHistory;
        WL::spTutorialSystem = &mTutorial;
        WL::spLotManager = &mLots;
        WL::spWeatherSim = &mWeather;
        mFire.mpProtectionGrid = &mProtection;
        mFlammability.mGrid.mValue = 200;
        // Matched by the Release in the destructor; it keeps the manager alive while the layer and
        // the instance point to it.
        mManager->AddRef();
        mLayer.mpManager = mManager;
        mInstance = new cVQMDisasterInstanceFire(mManager);
        mInstance->Init();
        // The fixed seed repeats the same draws in each run, so a test that leans on chance gives
        // the same result every time.
        mInstance->SetRandom(cJXRandom(kSeed));
        // Every test starts its fires without a curve in the way.
        mInstance->Tuning().mIgnitionCurve.SetResponseCurveData({{0.0f, 100.0f}, {255.0f, 100.0f}});
    }
    ~cFireDisasterWorld()
    {
        // The instance goes first, while its services and manager are still there. The pointers
        // cleared below would otherwise lead into a world that is gone.
        mInstance->Shutdown();
        mInstance = nullptr;
        mManager->Release();
        WL::spWeatherSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spTutorialSystem = nullptr;
        WL::spHistoryWarehouse = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spFlammabilitySim = nullptr;
    }

    // One fire update: a second goes by, then the instance updates.
    void FireUpdate()
    {
        // The clock moves first, since fires gain nothing from an update that isn't due yet.
        Wait(1);
        mInstance->Update();
    }
    // Null once the fire is gone. The result is a plain pointer, good for as long as the instance
    // keeps the fire, so ask again after an update that may have ended it.
    cVQMFireOccupant* FireOf(cIVQMOccupant* target)
    {
        for (const auto& fire : mInstance->GetFires())
            if (fire->GetTarget() == target)
                return fire;
        return nullptr;
    }

    cSizedCity mSizedCity;
    cFiledOccupants mFiled;
    cGridFlammability mFlammability;
    cUncounted<cNullVQMSimGrid<uint8>> mProtection;
    cPlaceNotingDisasterLayer mLayer;
    cRecordingHistory mHistory;
    cSwitchedTutorial mTutorial;
    cSingleLotManager mLots;
    cSteadyWind mWeather;
    cTestDisasterManager* mManager = new cTestDisasterManager;
    cJXAutoRefCount<cVQMDisasterInstanceFire> mInstance;
};
