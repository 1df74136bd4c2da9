/*
 * Surrounds a flammability simulator with a test city and with fake occupants, lots, zones, water,
 * ordinances, weather and a tutorial switch. Each fake answers from public fields, and
 * EnterServices hands their addresses to the WL pointers the simulator reaches them through. A
 * test therefore writes a field and then sends the message that makes the simulator look again.
 * The fixture's vectors own the occupants and lots its helpers make, while the fake managers hold
 * only bare pointers to them.
 */
#pragma once
#include "VQMLib/tests/Utility/NullVQMTutorialSystem.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/RecordingFireManager.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "VQMSim/tests/Simulator/NullVQMOrdinanceSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMWeatherSimulator.h"
#include "VQMSim/tests/Simulator/SimulatorCityTest.h"
#include "VQMSim/tests/Water/WaterFixture.h"

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using cFlammability = cVQMFlammabilitySimulator;

// A building, prop or plant over a box of cells with a flammability.
class cFlammableOccupant : public cWaterBuilding
{
public:
    // The flammability goes in as a property under kPropFlammability and is not clamped here, so a
    // test can pass -5 or 300 and see what the simulator makes of it.
    cFlammableOccupant(uint32 type, int x1, int z1, int x2, int z2, int32 flammability)
        : cWaterBuilding(x1, z1, x2, z2)
    {
        mType = type;
        Set(cFlammability::kPropFlammability, flammability);
    }
    void GetPosition(float position[3]) override
    {
        // The centre of the low corner cell, at 16 metres a cell: x1 of 7 gives 16 * 7 + 8 = 120.
        // A building over several cells still reports that one cell.
        position[0] = 16.0f * float(mCells.x1) + 8.0f;
        position[1] = 0.0f;
        position[2] = 16.0f * float(mCells.z1) + 8.0f;
    }
};

// The building face of an occupant, as a lot hands it out.
class cFlammableBuildingFace : public cStandingBuilding
{
public:
    explicit cFlammableBuildingFace(cIVQMOccupant* occupant) : mpOccupant(occupant) {}
    cIVQMOccupant* AsOccupant() override { return mpOccupant; }
    // A bare pointer, so the occupant has to outlive the face and the lot that holds it.
    cIVQMOccupant* mpOccupant;
};

// A lot in a condition a test sets, with the building standing on it.
class cFlammableLot : public cWaterLot
{
public:
    cFlammableLot(const VQMRect<int>& cells, cIVQMOccupant* building)
        : cWaterLot(cells, false), mFace(building)
    {
    }
    BuildingCondition GetCondition() const override { return mCondition; }
    cIVQMBuildingOccupant* GetBuilding() const override
    {
        // The getter is const but has to hand out a mutable face, so the const is cast away. Lots
        // are made as non-const objects, which keeps writing through the pointer defined.
        return const_cast<cFlammableBuildingFace*>(&mFace);
    }
    cFlammableBuildingFace mFace;
};

// Lots as the test places them; the random lot is the first.
class cFlammableLots : public cPowerLots
{
public:
    // Taking the front makes the choice predictable. With no lots it gives null, which is how the
    // fire test sends the simulator on to its hotspots.
    cIVQMLot* GetRandomLot() override { return mLots.empty() ? nullptr : mLots.front().second; }
};

class cFlammableZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int x, int z) override { return mZoned.contains({x, z}) ? 1 : 0; }
    // Empty at first, so the whole city counts as unzoned until a test fills it.
    std::set<std::pair<int, int>> mZoned;
};

class cFlammableWater : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Cells are dry unless a test inserts them, and dry ground is published a tenth higher.
    bool IsCellWatered(int x, int z) override { return mWatered.contains({x, z}); }
    std::set<std::pair<int, int>> mWatered;
};

class cFlammableOrdinances : public cUncounted<cNullVQMOrdinanceSimulator>
{
public:
    float GetCumulativeFactor(uint32 key, uint32) override
    {
        // Only the flammability key sees the test's factor. Asking under another key gives a
        // neutral 1, so a wrong key shows up as a factor that does not follow mfFactor.
        return key == cFlammability::kOrdinanceFactorKey ? mfFactor : 1.0f;
    }
    float mfFactor = 1.0f;
};

class cFlammableWeather : public cUncounted<cNullVQMWeatherSimulator>
{
public:
    // Seasons of three months, as the weather counts them.
    int32 GetCurrentSeason() const override { return (mMonth - 1) / 3; }
    // This is the month of the year, not the place within the season. Month 7 falls in season (7 -
    // 1) / 3 = 2, as do 8 and 9, the months in which the factor is raised.
    int32 GetCurrentSeasonMonth() const override { return mMonth; }
    // Month 1 lies outside the dry season, so the factor is not raised until a test moves the
    // month.
    int32 mMonth = 1;
};

class cFlammableTutorial : public cUncounted<cNullVQMTutorialSystem>
{
public:
    bool IsTutorial() override { return mbTutorial; }
    bool mbTutorial = false;
};

// The simulator with its state open to the tests.
class cTestFlammabilitySimulator : public cVQMFlammabilitySimulator
{
public:
    using cVQMFlammabilitySimulator::mfFlammabilityFactor;
    using cVQMFlammabilitySimulator::mfRandomFireChance;
    using cVQMFlammabilitySimulator::mHotspotCandidates;
    using cVQMFlammabilitySimulator::mHotspots;
    using cVQMFlammabilitySimulator::mnAverageFlammability;
    using cVQMFlammabilitySimulator::mnHotspotMinCount;
    using cVQMFlammabilitySimulator::mnHotspotRadius;
    using cVQMFlammabilitySimulator::mnHotspotThreshold;
    using cVQMFlammabilitySimulator::mnTractsPerDay;
    using cVQMFlammabilitySimulator::mpFlammabilityGrid;
    using cVQMFlammabilitySimulator::mpHotspotFireCurve;
    using cVQMFlammabilitySimulator::mpRawFlammabilityGrid;
    using cVQMFlammabilitySimulator::mRandom;
    using cVQMFlammabilitySimulator::StepTract;

    // Raw is the value before factor and water, Published the one after them. The grid pointers
    // are not checked, so the simulator needs its grids before either is called.
    uint8 Raw(int x, int z) const { return mpRawFlammabilityGrid->GetTractValue(x, z); }
    uint8 Published(int x, int z) const { return mpFlammabilityGrid->GetTractValue(x, z); }
};

// A city of 32 cells a side with the services the flammability simulator
// reaches.
class FlammabilityTest : public SimulatorCityTest<cTestFlammabilitySimulator>
{
protected:
    void EnterServices() override
    {
        Publish(WL::spOccupantManager, &mOccupants, WL::spLotManager, &mLots, WL::spZoneManager, &mZones,
                WL::spPlumbingSim, &mWater, WL::spOrdinanceSim, &mOrdinances, WL::spWeatherSim, &mWeather,
                WL::spTutorialSystem, &mTutorial, WL::spDisasterLayer, &mDisasters);
    }
    // A city of other cells; the simulator lets go of the old one.
    void Resize(int32 cells)
    {
        // The simulator shuts down while the old city and its services still stand, and the cell
        // count changes before the new city is made from it. Callers start or initialise a
        // simulator themselves afterwards.
        mSimulator->Shutdown();
        mCells = cells;
        MakeCity();
        Enter();
    }
    void Send(uint32 type, cIVQMOccupant* occupant = nullptr, cIHBUnknown* object = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetVoid1(occupant);
        message->SetIHBUnknown(object);
        // Calls the simulator directly instead of posting through a server, so its handling is
        // done when Send returns and a test can check the grids at once.
        mSimulator->DoMessage(message);
    }
    // An occupant filed with the occupant manager, not yet announced.
    cFlammableOccupant& Occupant(uint32 type, int x1, int z1, int x2, int z2, int32 flammability)
    {
        // Held by unique_ptr so that the returned reference stays valid as the vector grows.
        // Erasing the occupant from the manager does not destroy it, so it can still be sent as
        // removed.
        auto& made = *mOccupantsMade.emplace_back(
            std::make_unique<cFlammableOccupant>(type, x1, z1, x2, z2, flammability));
        mOccupants.mOccupants.push_back(&made);
        return made;
    }
    cFlammableOccupant& Insert(uint32 type, int x1, int z1, int x2, int z2, int32 flammability)
    {
        // Filed before it is announced, so a scan set off by the message already finds it.
        cFlammableOccupant& made = Occupant(type, x1, z1, x2, z2, flammability);
        Send(cFlammability::kMsgOccupantInserted, &made);
        return made;
    }
    // A building on a lot of its own cells in the condition.
    cFlammableLot& Lot(cFlammableOccupant& building, cIVQMLot::BuildingCondition condition)
    {
        auto& lot = *mLotsMade.emplace_back(std::make_unique<cFlammableLot>(building.mCells, &building));
        lot.mCondition = condition;
        // Filing a lot sends no message. The raw grid keeps its old value until the test sends a
        // condition change, though direct queries see the lot at once.
        mLots.mLots.emplace_back(&building, &lot);
        return lot;
    }
    // The factor from ordinances and season, as their messages set it.
    void SetFactor(float ordinanceFactor, int32 month = 1)
    {
        mOrdinances.mfFactor = ordinanceFactor;
        mWeather.mMonth = month;
        // The season message alone is enough, because the simulator asks for the ordinance factor
        // again when it handles it.
        Send(cFlammability::kMsgSeasonChanged);
    }

    cPowerOccupants mOccupants;
    cFlammableLots mLots;
    cFlammableZones mZones;
    cFlammableWater mWater;
    cFlammableOrdinances mOrdinances;
    cFlammableWeather mWeather;
    cFlammableTutorial mTutorial;
    cRecordingDisasterLayer mDisasters;
    std::vector<std::unique_ptr<cFlammableOccupant>> mOccupantsMade;
    // Declared after the occupants, so the lots are destroyed before the buildings they point to.
    std::vector<std::unique_ptr<cFlammableLot>> mLotsMade;
};
