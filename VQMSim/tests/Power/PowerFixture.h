/*
 * Provides a small city of fakes around the power simulator. Occupants are placed by their boxes
 * of cells, and the managers find them by those boxes, answer with the lots a test lists and
 * record the requests made to them. cPowerWorld publishes the managers through the global
 * accessors, and PowerTest enters that world before it creates the simulator and leaves it after
 * dropping it. The fakes hold plain pointers, so what a test files must outlive its entry.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMNetworks/PowerLines/cIVQMPowerLineOccupant.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/tests/Pollution/PollutionFixture.h"
#include "VQMSim/tests/Simulator/NullVQMPowerPoleOccupant.h"
#include "VQMSim/tests/Simulator/OccupantSimulatorTest.h"
#include "VQMSim/tests/Simulator/OwnedSimulator.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A building over a box of cells, carrying power properties.
class cPowerBuilding : public cPollutingBuilding
{
public:
    // A consumption or capacity of 0 leaves the property out altogether instead of storing a zero,
    // so the simulator sees a building without it. The source type is written in each case, even
    // for a building that generates nothing.
    cPowerBuilding(int x1, int z1, int x2, int z2, uint32 consumption = 0, uint32 capacity = 0,
                   uint32 source = 1)
        : cPollutingBuilding(x1, z1, x2, z2), mCells{x1, z1, x2, z2}
    {
        mType = kTypeBuilding;
        if (consumption)
            cKZPropertyHelp::SetPropertyValue(&mProperties, cVQMPowerSimulator::kPropConsumption,
                                              consumption);
        if (capacity)
            cKZPropertyHelp::SetPropertyValue(&mProperties, cVQMPowerSimulator::kPropCapacity, capacity);
        cKZPropertyHelp::SetPropertyValue(&mProperties, cVQMPowerSimulator::kPropSourceType, source);
    }
    // Answers from mCells and not from the world box, so a test can move the box without changing
    // where the occupant is found.
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }

    VQMRect<int> mCells;
};

// An occupant of one cell of the given type that answers its interface.
template <class tFace> class cPowerOccupant : public cPowerBuilding, public tFace
{
public:
    // The base constructor has already set the building type, so it is replaced here. The
    // source-type property from that constructor stays on these occupants as well.
    cPowerOccupant(uint32 type, int x, int z) : cPowerBuilding(x, z, x, z) { mType = type; }
    // Knows the one interface and refuses the rest, leaving the out pointer untouched. The cast is
    // needed because the tFace part lies at another address than the building part of the object.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != tFace::kIID)
            return false;
        *out = static_cast<tFace*>(this);
        return true;
    }
    // Counting is switched off: the test owns the object, and no Release can destroy it, however
    // many calls the simulator makes.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
};

// A pole that logs the breaks and cuts asked of it instead of carrying them out, so a test can
// tell which calls the simulator made and in what order.
class cPowerPole : public cPowerOccupant<cNullVQMPowerPoleOccupant>
{
public:
    cPowerPole(int x, int z, bool preview = false) : cPowerOccupant(kTypePowerPole, x, z), mbPreview(preview)
    {
    }
    cIVQMOccupant* AsOccupant() override { return this; }
    void GetCell(int& x, int& z) override { x = mCells.x1, z = mCells.z1; }
    bool IsPreview() override { return mbPreview; }
    // The flag is stored for each call, so the length of mBreaks is the number of calls, quiet or
    // not.
    void BreakAllConnectionsAtDestination(bool quiet) override { mBreaks.push_back(quiet); }
    bool GetDistressed() override { return mbDistressed; }
    void SetDistressed(bool distressed) override { mbDistressed = distressed; }
    // The other pole is kept by address for comparison, without a reference.
    void RemoveConnection(cIVQMPowerPoleOccupant* other, bool quiet) override
    {
        mCutConnections.emplace_back(other, quiet);
    }

    bool mbPreview;
    bool mbDistressed = false;
    std::vector<bool> mBreaks;
    std::vector<std::pair<cIVQMPowerPoleOccupant*, bool>> mCutConnections;
};

class cPowerLineCell : public cPowerOccupant<cIVQMPowerLineOccupant>
{
public:
    cPowerLineCell(int x, int z, bool preview = false)
        : cPowerOccupant(kTypePowerLine, x, z), mbPreview(preview)
    {
    }
    // Takes a reference on each pole it hands out, skipping empty ends, so a line without poles
    // answers with two nulls. The bool is left as the caller passed it.
    void GetConnectedPoles(cIVQMPowerPoleOccupant*& a, cIVQMPowerPoleOccupant*& b, bool&) override
    {
        a = mpPoles[0];
        b = mpPoles[1];
        for (cIVQMPowerPoleOccupant* pole : mpPoles)
            if (pole)
                pole->AddRef();
    }
    // Does nothing: a test sets mpPoles itself, and a call from the simulator leaves them
    // unchanged.
    void SetConnectedPoles(cIVQMPowerPoleOccupant*, cIVQMPowerPoleOccupant*, bool) override {}
    void GetCell(uint32& x, uint32& z) override { x = uint32(mCells.x1), z = uint32(mCells.z1); }
    bool IsPreview() override { return mbPreview; }
    void SetPreview(bool preview) override { mbPreview = preview; }

    bool mbPreview;
    // The poles whose wires cross the cell.
    cIVQMPowerPoleOccupant* mpPoles[2] = {};
};

class cPowerPiece : public cPowerOccupant<cNullVQMNetworkOccupant>
{
public:
    // The flags are set on the object directly and not through a property.
    cPowerPiece(int x, int z, uint32 flags) : cPowerOccupant(kTypeNetwork, x, z) { mNetworkFlag = flags; }
    void GetOccupiedCell(uint32& x, uint32& z) override { x = uint32(mCells.x1), z = uint32(mCells.z1); }
};

// A lot over a cell box that needs power or not.
class cPowerLot : public cUncounted<cNullVQMLot>
{
public:
    cPowerLot(const VQMRect<int>& cells, bool needsPower) : mCells(cells), mbNeedsPower(needsPower) {}
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    HabitationState GetState() const override { return mState; }
    bool GetNeedsPower() const override { return mbNeedsPower; }
    bool GetHasPower() const override { return mbHasPower; }
    void SetHasPower(bool hasPower) override { mbHasPower = hasPower; }
    // Hands out the lot without taking a reference, and leaves the out pointer alone for other
    // interfaces.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMLot::kIID)
            return false;
        *out = static_cast<cIVQMLot*>(this);
        return true;
    }

    VQMRect<int> mCells;
    bool mbNeedsPower;
    // Starts unpowered, so a true value later shows that SetHasPower was called.
    bool mbHasPower = false;
    HabitationState mState = kEmpty;
};

// Lots of occupants and of cells, as the test places them.
class cPowerLots : public cUncounted<cNullVQMLotManager>
{
public:
    // Tests each lot's box with both edges included. Where boxes overlap, the lot listed first
    // wins; a cell outside them gives null.
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        for (auto& [occupant, lot] : mLots)
            if (x >= lot->mCells.x1 && x <= lot->mCells.x2 && z >= lot->mCells.z1 && z <= lot->mCells.z2)
                return lot;
        return nullptr;
    }
    // Compares addresses, so the occupant must be the very pointer that was listed with the lot.
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        for (auto& [owner, lot] : mLots)
            if (owner == occupant)
                return lot;
        return nullptr;
    }
    // Neither pointer is owned. An entry has to be removed before its occupant or lot is
    // destroyed.
    std::vector<std::pair<cIVQMOccupant*, cPowerLot*>> mLots;
};

// The occupants a test files, found by the cells of their boxes.
class cPowerOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }
    // Appends to the caller's list without clearing it and reports success even when nothing
    // matched.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32) override
    {
        for (cIVQMOccupant* occupant : Within(min, max))
            if (occupant->GetType() == type)
                list.push_back(occupant);
        return true;
    }
    // The filter is ignored, so the caller receives occupants of every type in the box, including
    // those a real filter would reject.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter*, uint32) override
    {
        for (cIVQMOccupant* occupant : Within(min, max))
            list.push_back(occupant);
        return true;
    }
    // Just logs the request. The occupant stays in mOccupants, and later searches still find it.
    bool RemoveOccupant(cIVQMOccupant* occupant, bool, uint32) override
    {
        mRemoved.push_back(occupant);
        return true;
    }
    // Two boxes meet when neither ends before the other begins, edges included. A building on x 2
    // to 3 is found by a search of 3 to 5, since 3 >= 3 and 2 <= 5, but not by one of 4 to 5. The
    // arrays hold x first, then z.
    std::vector<cIVQMOccupant*> Within(int const* min, int const* max)
    {
        std::vector<cIVQMOccupant*> found;
        for (cIVQMOccupant* occupant : mOccupants)
        {
            VQMRect<int> cells;
            occupant->GetBoundingCityCells(cells);
            if (cells.x2 >= min[0] && cells.x1 <= max[0] && cells.z2 >= min[1] && cells.z1 <= max[1])
                found.push_back(occupant);
        }
        return found;
    }
    std::vector<cIVQMOccupant*> mOccupants;
    std::vector<cIVQMOccupant*> mRemoved;
};

// Demolition that keeps the lots and the flags it was asked for.
class cPowerDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    // Adds one entry to mFlags per call but one to mLots per lot, so the two lists need not have
    // the same length. The cost and the occupant set are not written, and the lots stay as they
    // were.
    bool DemolishLots(bool, const tLotList& lots, PrivilegeType, uint32 flags, bool, cIVQMOccupantFilter*,
                      int64*, tOccupantSet*) override
    {
        for (const auto& lot : lots)
            mLots.push_back(lot);
        mFlags.push_back(flags);
        return true;
    }
    std::vector<cIVQMLot*> mLots;
    std::vector<uint32> mFlags;
};

// A message server that also keeps the types subscribed to.
class cPowerMessageServer : public cPollutionMessageServer
{
public:
    // Keeps the messages as well as their types.
    bool MessagePost(cIHBMessage2* message, bool immediate) override
    {
        // Calls the named base first so that the message itself is kept, then the parent for its
        // type. Leaving out either call would empty one of the two records.
        cFakeMessageServer2::MessagePost(message, immediate);
        return cPollutionMessageServer::MessagePost(message, immediate);
    }
    bool AddNotification(cIHBMessageTarget2*, uint32 type) override
    {
        // A set by type alone: the target is ignored, a repeated subscription adds nothing, and a
        // single removal ends it.
        mSubscribed.insert(type);
        return true;
    }
    bool RemoveNotification(cIHBMessageTarget2*, uint32 type) override
    {
        mSubscribed.erase(type);
        return true;
    }
    std::set<uint32> mSubscribed;
};

// The simulator with its state open to the tests.
class cTestPowerSimulator : public cVQMPowerSimulator
{
public:
    using cVQMPowerSimulator::mbDirty;
    using cVQMPowerSimulator::mbHaveCityData;
    using cVQMPowerSimulator::mbPendingRect;
    using cVQMPowerSimulator::mfOrdinanceFactor;
    using cVQMPowerSimulator::mfPoleDistress;
    using cVQMPowerSimulator::mfRatio;
    using cVQMPowerSimulator::mnConsumerCount;
    using cVQMPowerSimulator::mnCycleState;
    using cVQMPowerSimulator::mnDistressedPoleCount;
    using cVQMPowerSimulator::mnPoleUpkeep;
    using cVQMPowerSimulator::mnTotalRequirement;
    using cVQMPowerSimulator::mPendingRect;
    using cVQMPowerSimulator::mpNeighborsSimulator;
    using cVQMPowerSimulator::mPoweredMap;
    using cVQMPowerSimulator::mpSupplyGrid;
    using cVQMPowerSimulator::mWireMap;

    using cVQMPowerSimulator::MapGrow;
    using cVQMPowerSimulator::mbAgePlants;
    using cVQMPowerSimulator::mbGridActive;
    using cVQMPowerSimulator::mnMonthIndex;
    using cVQMPowerSimulator::mRandom;
    using cVQMPowerSimulator::tBitmap;

    // Lights one cell, as a grid cycle would.
    void Power(int x, int z) { MapSetRect(mPoweredMap, MapSide(), {x, z, x, z}); }
    // The wired cells of rows z1..z2, one string per row.
    std::vector<std::string> WireRows(int x1, int z1, int x2, int z2) const
    {
        // Both ranges include their ends, and the first string is row z1. WireRows(0, 0, 2, 1)
        // gives two strings of three characters, which a test can compare with a drawn map.
        std::vector<std::string> rows;
        for (int z = z1; z <= z2; ++z)
        {
            std::string row;
            for (int x = x1; x <= x2; ++x)
                row += IsWired(x, z) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    int WiredCount() const
    {
        int count = 0;
        // Counts set bits over the whole map, so wires outside the rows a test draws are noticed
        // as well.
        for (uint32 word : mWireMap)
            count += std::popcount(word);
        return count;
    }
};

// A city of 32 cells a side with the managers the power simulator reaches,
// published through the global accessors while entered.
class cPowerWorld : public cOwnedSimulator<cTestPowerSimulator>
{
public:
    // The cell counts are set before the city is announced, so listeners do not see an unsized
    // city. The last three pointers are nulled to keep a simulator of an earlier test from showing
    // through; a fixture that needs one sets it after this call.
    void Enter(cIHBMessageServer2* server)
    {
        mCity.mCellCountX = mCity.mCellCountZ = mCells;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = server;
        WL::spZoneManager = &mCity.mZones;
        WL::spHistoryWarehouse = &mHistory;
        WL::spOccupantManager = &mOccupants;
        WL::spLotManager = &mLots;
        WL::spDemolition = &mDemolition;
        WL::spNeighborsSim = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spOrdinanceSim = nullptr;
    }
    // Clears what Enter set to a live object, the city last, as it was announced first. A fixture
    // that published further simulators must clear those itself.
    void Leave()
    {
        WL::spZoneManager = nullptr;
        WL::spHistoryWarehouse = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spDemolition = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
    }

    // Read once, by Enter, so a fixture that wants another size has to change it before SetUp.
    int32 mCells = 32;
    cPollutionCity mCity;
    cRecordingHistory mHistory;
    cPowerOccupants mOccupants;
    cPowerLots mLots;
    cPowerDemolition mDemolition;
};

class PowerTest : public cPowerWorld, public OccupantSimulatorTest<cTestPowerSimulator>
{
protected:
    // Creates the simulator without initialising it, so a test can still arrange the city before
    // it calls Start().
    void SetUp() override
    {
        Enter(&mServer);
        mSimulator = NewSimulator();
    }
    // The simulator is dropped while the managers are still published, since its own shutdown may
    // reach for them.
    void TearDown() override
    {
        Drop(mSimulator);
        Leave();
    }
    void Start() { ASSERT_TRUE(mSimulator->Init()); }
    // A new simulator over emptied managers, for one case of a table.
    void Restart()
    {
        // TearDown and SetUp are virtual, so the derived fixture's versions run and its extra
        // simulators are rebuilt too.
        TearDown();
        // The lists are emptied between the two simulators, so the new one does not meet the last
        // case's occupants or lots. Zones, history and posted messages are not cleared here; a
        // case that reads them has to allow for that.
        mOccupants.mOccupants.clear();
        mOccupants.mRemoved.clear();
        mLots.mLots.clear();
        mDemolition.mLots.clear();
        mDemolition.mFlags.clear();
        SetUp();
        Start();
    }

    cPowerMessageServer mServer;
};
