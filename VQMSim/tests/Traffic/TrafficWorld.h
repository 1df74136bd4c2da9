/*
 * Gives traffic tests a simulator whose inner state they can read and write, and small fakes for
 * the surroundings it runs in. The simulator subclass adds no behaviour, it only makes inherited
 * members public. The city hands out one clock as its simulator and null for the traffic network,
 * the lot manager and the neighbors simulator. The clock and the message server store what they
 * are asked for instead of acting on it. A test can therefore check registrations by reading
 * mAgents and mSubscribed afterwards; no agent is called and no message is delivered by the code
 * here.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

// The traffic simulator with the shared state its tests look at.
class cTestTrafficSimulator : public cVQMTrafficSimulator
{
public:
    using cVQMTrafficSimulator::cVQMTrafficSimulator;
    using cVQMTrafficSimulator::EnterCycleState;
    using cVQMTrafficSimulator::mAccidentTimer;
    using cVQMTrafficSimulator::mbNetworkChanged;
    using cVQMTrafficSimulator::mbRecordLoaded;
    using cVQMTrafficSimulator::mbSubnetworksDirty;
    using cVQMTrafficSimulator::mCityRect;
    using cVQMTrafficSimulator::mCommuteLengthSum;
    using cVQMTrafficSimulator::mConfirmedTrips;
    using cVQMTrafficSimulator::mCyclePhase;
    using cVQMTrafficSimulator::mDamagedRailCells;
    using cVQMTrafficSimulator::mDamagedRailCount;
    using cVQMTrafficSimulator::mDamagedRoadCells;
    using cVQMTrafficSimulator::mDamagedRoadCount;
    using cVQMTrafficSimulator::mDesiredLotInsertionX;
    using cVQMTrafficSimulator::mDestinationCounts;
    using cVQMTrafficSimulator::mDestinationFlagRowLength;
    using cVQMTrafficSimulator::mDestinationFlagRows;
    using cVQMTrafficSimulator::mDestinationFlags;
    using cVQMTrafficSimulator::mEdgeDensities;
    using cVQMTrafficSimulator::mFerryArrivalIndex;
    using cVQMTrafficSimulator::mFerryDepartureIndex;
    using cVQMTrafficSimulator::mFerryTerminalCounts;
    using cVQMTrafficSimulator::mFerryTerminals;
    using cVQMTrafficSimulator::mFreightCount;
    using cVQMTrafficSimulator::mFreightLengthSum;
    using cVQMTrafficSimulator::mIntersectionUpdateRect;
    using cVQMTrafficSimulator::mLastRoadIncome;
    using cVQMTrafficSimulator::mLotGroups;
    using cVQMTrafficSimulator::mMassTransitExpenses;
    using cVQMTrafficSimulator::mMaxCapacityTotals;
    using cVQMTrafficSimulator::mNeighborConnections;
    using cVQMTrafficSimulator::mNeighborTripPools;
    using cVQMTrafficSimulator::mNextAccidentCheck;
    using cVQMTrafficSimulator::mNextLotGroup;
    using cVQMTrafficSimulator::mNextTransitSwitchID;
    using cVQMTrafficSimulator::mPassCounter;
    using cVQMTrafficSimulator::mpBorderIterator;
    using cVQMTrafficSimulator::mpCellIterator;
    using cVQMTrafficSimulator::mPieceCounts;
    using cVQMTrafficSimulator::mpMassTransitBudget;
    using cVQMTrafficSimulator::mPotentialAccidents;
    using cVQMTrafficSimulator::mpPathNodeInfo;
    using cVQMTrafficSimulator::mpRoadsBudget;
    using cVQMTrafficSimulator::mpSwitchEntryMap;
    using cVQMTrafficSimulator::mpTrafficNetwork;
    using cVQMTrafficSimulator::mpTrafficVolumeMap;
    using cVQMTrafficSimulator::mpTransitNetworkTrafficMaps;
    using cVQMTrafficSimulator::mpTransitSwitchMap;
    using cVQMTrafficSimulator::mpTripLengthMap;
    using cVQMTrafficSimulator::mPublishedPotentialAccidents;
    using cVQMTrafficSimulator::mRailCells;
    using cVQMTrafficSimulator::mRailDamage;
    using cVQMTrafficSimulator::mRailPieceCount;
    using cVQMTrafficSimulator::mReservedRecordFields;
    using cVQMTrafficSimulator::mRoadCells;
    using cVQMTrafficSimulator::mRoadDamage;
    using cVQMTrafficSimulator::mRoadIncome;
    using cVQMTrafficSimulator::mRoadPieceCount;
    using cVQMTrafficSimulator::mSourcesCompleted;
    using cVQMTrafficSimulator::mStepCount;
    using cVQMTrafficSimulator::mStrikeChanceFactor;
    using cVQMTrafficSimulator::mStrikeMonths;
    using cVQMTrafficSimulator::mSubnetworkCount;
    using cVQMTrafficSimulator::mSubnetworks;
    using cVQMTrafficSimulator::mTrafficStats;
    using cVQMTrafficSimulator::mTransitFundingEffect;
    using cVQMTrafficSimulator::mTransitIncome;
    using cVQMTrafficSimulator::mTransitStrikeState;
    using cVQMTrafficSimulator::mTransitSwitches;
    using cVQMTrafficSimulator::mTripCounters;
    using cVQMTrafficSimulator::mTripCounts;
    using cVQMTrafficSimulator::mTripParams;
    using cVQMTrafficSimulator::mTripsNeedingFullSearch;
    using cVQMTrafficSimulator::mTripsRouted;
    using cVQMTrafficSimulator::mTripsToReRoute;
    using cVQMTrafficSimulator::mTripsWanted;
    using cVQMTrafficSimulator::mTuning;
    using cVQMTrafficSimulator::mTunnels;
    using cVQMTrafficSimulator::mWorkingTripCounts;
    using cVQMTrafficSimulator::WorkOnFerryRoutes;
};

// The clock, keeping the agents it serves.
class cTrafficClock : public cFakeSimulator
{
public:
    // The arguments of one AddAgent call. The target is left out, so an entry cannot be traced
    // back to the object that registered it.
    struct tAgent
    {
        int interval;
        // Held as a std::string of its own, so the entry does not depend on the caller's string
        // object living on.
        std::string name;
        uint32 flags;
    };
    // Appends without looking for duplicates: registering the same target twice leaves two
    // entries. It reports success in every case.
    bool AddAgent(cIHBMessageTarget2*, int interval, const cIHBString& name, uint32 flags) override
    {
        mAgents.push_back({interval, cJXString(name).ToChar(), flags});
        return true;
    }
    // Ignores which target is meant and drops every entry, so after one removal the list is empty
    // even if several agents were added. Removing from an empty list also returns true.
    bool RemoveAgent(cIHBMessageTarget2*) override
    {
        mAgents.clear();
        return true;
    }
    std::vector<tAgent> mAgents;
};

// Message server 2, keeping the message types it is asked to deliver.
class cTrafficMessageServer : public cFakeMessageServer2
{
public:
    // Returns true only when the type was not yet in the set. Targets are not told apart, so a
    // second target asking for the same type gets false and shares the one entry.
    bool AddNotification(cIHBMessageTarget2*, uint32 type) override
    {
        return mSubscribed.insert(type).second;
    }
    // False means the type was not subscribed. One removal ends the subscription for whoever asked
    // for it, as only the type is stored.
    bool RemoveNotification(cIHBMessageTarget2*, uint32 type) override
    {
        return mSubscribed.erase(type) != 0;
    }
    std::set<uint32> mSubscribed;
};

// A city of 16 x 12 cells of 16 m with the test's clock and no traffic
// network.
class cTrafficCity : public cFakeCity
{
public:
    float CellWidthX() const override { return 16.0f; }
    float CellWidthZ() const override { return 16.0f; }
    int32 CellCountX() const override { return mCellCountX; }
    int32 CellCountZ() const override { return mCellCountZ; }
    // Hands out a pointer that can change the clock from a const method, which is why mClock has
    // to be mutable.
    cIVQMSimulator* GetSimulator() const override { return &mClock; }
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return nullptr; }
    cIVQMLotManager* GetLotManager() const override { return nullptr; }
    cIVQMNeighborsSimulator* GetNeighborsSimulator() const override { return nullptr; }
    // Rounds down before the cast, because a bare cast rounds toward zero: x = -1 gives -0.0625
    // and so cell -1, not cell 0. Nothing is clamped, so x = 300 gives cell 18 in a city 16 cells
    // wide.
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = int(std::floor(x / CellWidthX()));
        cellZ = int(std::floor(z / CellWidthZ()));
    }

    // The two counts are plain fields so that a test can change the city's size. Grids made
    // earlier keep the size they were made with.
    int32 mCellCountX = 16;
    int32 mCellCountZ = 12;
    mutable cTrafficClock mClock;
};
