/*
 * Gives the fields of a traffic simulator known values by writing to them directly, without
 * running a city. Where fields of one type sit side by side their values mostly differ, so a field
 * that is skipped or swapped with its neighbour shows when two simulators are compared. The values
 * need not make sense as traffic, but sizes that belong together, such as the destination flags
 * and their rows, do agree.
 */
#pragma once
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMSim/tests/Traffic/TrafficWorld.h"

#include <memory>

// A simulator holding a value in every kind of field its record has.
inline void FillEveryTrafficField(cTestTrafficSimulator& s)
{
    cVQMTrafficSimulator::TrafficEdgeDensity density;
    density.mPublished[1][2] = 7;
    density.mTotal = 9;
    density.mCounting[3][0] = 5;
    s.mEdgeDensities[cVQMTrafficSimulator::EdgeDensityKey(3, 4, 1, false)] = density;
    // The second key differs from the first in column, travel type and direction. Column 200 also
    // needs all eight bits of an unsigned byte.
    s.mEdgeDensities[cVQMTrafficSimulator::EdgeDensityKey(200, 4, 8, true)] = density;
    cVQMTrafficSimulator::TransitSwitch transitSwitch;
    transitSwitch.mUsage = 1.5f;
    transitSwitch.mCapacity = 300.0f;
    transitSwitch.mbHasEntrance = true;
    transitSwitch.mEntranceX = 6;
    transitSwitch.mUsageRatio = 0.25f;
    transitSwitch.mRules.push_back({true, {true, false, true, false}, 0, 6});
    transitSwitch.mRules.push_back({false, {false, true, false, false}, 1, 5});
    transitSwitch.mFare = 1.25f;
    transitSwitch.mbIntersection = true;
    s.mTransitSwitches[5] = transitSwitch;
    // An untouched switch beside the filled one, so that default values are covered too.
    s.mTransitSwitches[9] = cVQMTrafficSimulator::TransitSwitch();
    cVQMTrafficSimulator::TunnelInfo tunnel;
    tunnel.mFarX = 7;
    tunnel.mCost[8] = 3.5f;
    s.mTunnels[cVQMTrafficSimulator::CellKey(2, 3)] = tunnel;
    s.mRoadCells = {0x0102, 0x0304, 0x0001};
    s.mDamagedRailCells = {0x0506};
    auto& reserved = s.mReservedRecordFields;
    reserved.mbFlag2 = true;
    reserved.mValue = 2.5f;
    reserved.mTripValues[3] = 44;
    reserved.mTripByte = 0xAB;
    // Holds a negative number and one above 255, which a byte could not carry.
    reserved.mTripRect = {-5, 1, 300, 2};
    reserved.mTravelTypeRows[2][8] = 99;
    reserved.mBytes[1] = 3;
    reserved.mPacing[0] = 0xDEADBEEF;
    s.mTrafficStats[0].mNetworks[12].mAverageCongestion = 0.5f;
    s.mTrafficStats[0].mFlaggedPieces.mCellsOverCapacity = 8;
    s.mTrafficStats[0].mCellCounts[12] = 33;
    s.mTrafficStats[0].mTransitSwitches[11].mAverageUsageRatio = 0.75f;
    s.mTrafficStats[0].mFreightTripByte = 0x33;
    s.mTrafficStats[0].mAverageCommute = 12.0f;
    s.mTrafficStats[0].mFerryPassengers = 77;
    s.mTrafficStats[1].mDamagedRoads = 4;
    cVQMTrafficSimulator::FerryTerminal terminal;
    terminal.mDepartureX = 10;
    terminal.mArrivalX = 11;
    terminal.mFerryType = 1;
    terminal.mLotX = 12;
    // The key 0x0B0C is the arrival cell (11, 12) in hexadecimal, and the four trailing figures
    // all differ.
    terminal.mTerminalLinks.push_back({0x0B0C, 11, 12, 2.0f, {1, 2, 3}, 1, 2, 3, 4});
    // The ways out and back differ in length as well as in content, so exchanging them is noticed.
    terminal.mConnectionLinks.push_back({-1, 5, 0, 5, 3.0f, {4}, {5, 6}, 5, 6, 7, 8});
    s.mFerryTerminals.push_back(terminal);
    cJXAutoRefCount<cKZPropertyHolder> pool(new cKZPropertyHolder());
    // Room for 500 trips of kind 1, held by a pool of which the simulator gets its own reference
    // in slot 2.
    cVQMTrafficSimulator::SetTripCapacity(pool, 1, 500);
    s.mNeighborTripPools[2] = pool;
    // Adding one keeps the count of kind 0 from being zero.
    for (uint32 kind = 0; kind < cVQMTrafficSimulator::kDestinationKinds; ++kind)
        s.mDestinationCounts[kind] = kind + 1;
    s.mTripCounts[8] = 11;
    s.mWorkingTripCounts[0] = 12;
    s.mDestinationFlagRows = 3;
    s.mDestinationFlagRowLength = 4;
    // Must hold rows times row length entries, here 3 x 4 = 12.
    s.mDestinationFlags = {1, 0, 0, 2, 0, 0, 3, 0, 0, 0, 0, 4};
    // The iterators are held by pointer, so they have to be made before they have any fields to
    // set.
    s.mpCellIterator = std::make_unique<cVQMTrafficSimulator::ScanningIterator>();
    s.mpCellIterator->mX1 = 15;
    s.mpCellIterator->mX = 3;
    s.mpBorderIterator = std::make_unique<cVQMTrafficSimulator::BoundaryIterator>();
    s.mpBorderIterator->mX0 = -1;
    s.mCyclePhase = 17;
    s.mLastRoadIncome = 3.25f;
    s.mRoadIncome = 1e6 + 0.5;
    s.mStrikeMonths = 4;
    s.mTripCounters[cVQMTrafficSimulator::kCounterSplit] = 66;
    s.mIntersectionUpdateRect = {1, 2, 3, 4};
    s.mDesiredLotInsertionX = 300;
}
