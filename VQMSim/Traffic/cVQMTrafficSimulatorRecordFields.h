/*
 * Lays out the save record as a sequence of calls on a visitor, one call per stored field, each
 * with the range of versions that hold it. ForEachRecordField covers the simulator itself, and the
 * ForEachEntryField overloads cover the structures inside its lists, maps and statistics. Small
 * wrapper types mark fields whose stored form differs from the held one, and their Refs gives the
 * members behind them. The order of the calls is the order in the stream, so moving, adding or
 * removing one without a version range changes how existing records are read.
 */
#pragma once
// The traffic simulator's save record, field by field, with the versions
// that hold each field. The reader, the writer and the copies between two
// simulators all walk this one description, so they cannot drift apart.
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <optional>
#include <tuple>

namespace VQMTrafficRecord
{
// What a record without the field leaves: the value held, or zero.
enum class eAbsent
{
    // Read first copies the current simulator into the one it fills, so the value kept is the one
    // held before loading began.
    kKeep,
    kZero,
};

// Both ends of the range are included, and the defaults take in every version from the oldest
// supported one. The absent rule matters only for versions outside the range.
struct tVersions
{
    uint16 first = cVQMTrafficSimulator::kOldestRecordVersion;
    uint16 last = 0xFFFF;
    eAbsent absent = eAbsent::kKeep;

    constexpr bool Holds(uint16 version) const { return version >= first && version <= last; }
};
inline constexpr tVersions kAll{};
constexpr tVersions Since(uint16 first, eAbsent absent = eAbsent::kKeep)
{
    return {first, 0xFFFF, absent};
}
// Before(20) ends at 19, so a pair of Before(20) and Since(20) covers each version exactly once,
// with neither a gap nor an overlap. The version must be above 0, or the subtraction would wrap to
// 0xFFFF.
constexpr tVersions Before(uint16 version)
{
    return {cVQMTrafficSimulator::kOldestRecordVersion, uint16(version - 1), eAbsent::kKeep};
}

// The counts at the head of the record that size the per-type lists.
enum class eCount
{
    kNetworkTypes,
    kFlaggedBuckets,
    kTravelTypes,
};

// A value held as H and stored as S.
template <class S, class H> struct tStoredAs
{
    H& value;
    auto Refs() { return std::tie(value); }
};
// S comes first so that a call names the stored type alone and H is deduced from the argument, as
// in StoredAs<int16>(link.mArrivalX). A held value has to fit S to survive being saved and loaded.
template <class S, class H> tStoredAs<S, H> StoredAs(H& value)
{
    return {value};
}

// A value that records without the field set to a value of their own.
template <class T> struct tOrAbsent
{
    T& value;
    // A copy, taken when the wrapper is made and not when the visitor uses it; a substitute drawn
    // from another field needs that field to be filled first.
    T absent;
    auto Refs() { return std::tie(value); }
};
template <class T> tOrAbsent<T> OrAbsent(T& value, T absent)
{
    return {value, absent};
}

// A ratio that older records stored as a percentage.
struct tRatio
{
    float& value;
    auto Refs() { return std::tie(value); }
};

// The first entries of an array, as many as one of the counts says; the
// entries a record does not hold are set to fill or, without one, kept.
template <class T> struct tCounted
{
    T* values;
    // The room in the array, which is separate from the number of entries the record's head
    // states.
    size_t size;
    eCount count;
    std::optional<T> fill;
};
// Taking the array by reference lets N be deduced, so the size cannot disagree with the array.
// Single values build tCounted directly with a size of 1.
template <class T, size_t N> tCounted<T> Counted(T (&values)[N], eCount count, std::optional<T> fill)
{
    return {values, N, count, fill};
}

// A stored value nobody reads any more: read and dropped, never written.
template <class T> struct tDropped
{
    // An empty tuple, because no held member stands behind the stored value.
    auto Refs() { return std::tie(); }
};
struct tDroppedBytes
{
    auto Refs() { return std::tie(); }
};

// The version 19 form of an edge density: floats, with one more float.
struct tEdgeDensityFloats
{
    cIVQMTrafficSimulator::TrafficEdgeDensity& value;
    auto Refs() { return std::tie(value); }
};

// The three belong together: flags has rows times rowLength entries. DestinationFlagsFitCity tests
// this and expects two rows and two columns beyond the city's cells, so 64 cells a side need 66 by
// 66.
struct tDestinationFlags
{
    std::vector<uint8>& flags;
    uint32& rows;
    uint32& rowLength;
    auto Refs() { return std::tie(flags, rows, rowLength); }
};

struct tTransitGrids
{
    std::array<cIVQMSimGrid<float>*, cVQMTrafficSimulator::kTransitNetworks>& grids;
    auto Refs() { return std::tie(grids); }
};

// A stored count, then the values; missing ones are unknown (0xFFFFFFFF).
struct tDestinationCounts
{
    uint32 (&counts)[cVQMTrafficSimulator::kDestinationKinds];
    auto Refs() { return std::tie(counts); }
};

// Per travel type, the published and the working trip count.
struct tTripCountPairs
{
    std::vector<uint32>& published;
    std::vector<uint32>& working;
    auto Refs() { return std::tie(published, working); }
};

// The terminal list with the indexes and counts that follow from it.
struct tFerryTerminals
{
    std::list<cVQMTrafficSimulator::FerryTerminal>& terminals;
    uint32 (&counts)[2];
    std::unordered_map<uint16, size_t>& departures;
    std::unordered_map<uint16, size_t>& arrivals;
    auto Refs() { return std::tie(terminals, counts, departures, arrivals); }
};

// The network statistics: one entry per network type, or before version 35
// the old table's entries, each under its network type.
struct tNetworkStatistics
{
    cIVQMTrafficSimulator::NetworkStatistics (&entries)[cIVQMTrafficSimulator::kNetworkManagerTypeCount];
};
inline constexpr uint8 kLocalTypeConvTable[cVQMTrafficSimulator::kOldNetworkStatisticsCount] = {0, 0, 1, 7,
                                                                                                8, 9, 0, 0};
inline constexpr uint16 kFirstNetworkTypeStatisticsVersion = 35;

// A stored count (3 before version 34), then the transit-switch statistics.
struct tSwitchStatistics
{
    cIVQMTrafficSimulator::TransitSwitchStatistics (&entries)[cIVQMTrafficSimulator::kTransitSwitchKindCount];
};

using Sim = cVQMTrafficSimulator;

// The fields of the entries of the record's lists and maps.
template <class Field>
void ForEachEntryField(Field&& field, cIVQMTrafficSimulator::TrafficEdgeDensity& density)
{
    // The old form takes the whole density, because its floats stand in for the three separate
    // fields that follow. A given version uses either this line or those three.
    field(Before(20), tEdgeDensityFloats{density});
    field(Since(20), density.mPublished);
    field(Since(20), density.mTotal);
    field(Since(20), density.mCounting);
}

template <class Field> void ForEachEntryField(Field&& field, Sim::TransitSwitchRule& rule)
{
    field(kAll, rule.mbLeaving);
    field(kAll, rule.mEdges);
    field(kAll, rule.mFromTravelType);
    field(kAll, rule.mToTravelType);
}

template <class Field> void ForEachEntryField(Field&& field, Sim::TransitSwitch& entry)
{
    field(kAll, entry.mpOccupant);
    field(kAll, entry.mUsage);
    field(kAll, entry.mEntryCost);
    field(kAll, entry.mCapacity);
    // These bytes still have to be visited for old versions, or mbHasEntrance and everything
    // behind it would be read from the wrong place.
    field(Before(29), tDroppedBytes{});
    field(kAll, entry.mbHasEntrance);
    field(kAll, entry.mEntranceX);
    field(kAll, entry.mEntranceZ);
    field(kAll, entry.mLastUsage);
    field(kAll, tRatio{entry.mUsageRatio});
    // Records before 29 have no rules in this form, so the field is zeroed and does not keep what
    // was there.
    field(Since(29, eAbsent::kZero), entry.mRules);
    field(Since(33, eAbsent::kZero), entry.mFare);
    field(Since(33, eAbsent::kZero), entry.mbIntersection);
}

template <class Field> void ForEachEntryField(Field&& field, Sim::TunnelInfo& tunnel)
{
    field(kAll, tunnel.mFarX);
    field(kAll, tunnel.mFarZ);
    field(kAll, tunnel.mTravelTypes);
    field(kAll, tunnel.mNetworkType);
    // Travel types beyond the number the record's head states get a cost of 0.
    field(kAll, Counted(tunnel.mCost, eCount::kTravelTypes, std::optional<float>(0.0f)));
}

template <class Field> void ForEachEntryField(Field&& field, Sim::FerryTerminalLink& link)
{
    field(kAll, link.mCost);
    field(kAll, StoredAs<int16>(link.mArrivalX));
    field(kAll, StoredAs<int16>(link.mArrivalZ));
    field(kAll, link.mKey);
    field(kAll, link.mRoute);
    // The order of these pointers is the stored order, the last counts before the current ones and
    // outbound before return. Rearranging the list would swap the values of existing records.
    for (uint16* count :
         {&link.mLastOutbound, &link.mLastReturn, &link.mCurrentOutbound, &link.mCurrentReturn})
        field(Since(36, eAbsent::kZero), *count);
}

template <class Field> void ForEachEntryField(Field&& field, Sim::FerryNeighborConnectionLink& link)
{
    field(kAll, link.mCost);
    for (int16* cell : {&link.mConnectionX, &link.mConnectionZ, &link.mInnerX, &link.mInnerZ})
        field(kAll, *cell);
    field(kAll, link.mRoute);
    // A version 33 record holds this route but none of the four counts below, which then become 0.
    field(Since(31, eAbsent::kZero), link.mRouteBack);
    for (uint16* count :
         {&link.mLastOutbound, &link.mLastReturn, &link.mCurrentOutbound, &link.mCurrentReturn})
        field(Since(36, eAbsent::kZero), *count);
}

template <class Field> void ForEachEntryField(Field&& field, Sim::FerryTerminal& terminal)
{
    field(Before(32), tDropped<uint16>{});
    for (uint8* cell : {&terminal.mDepartureX, &terminal.mDepartureZ, &terminal.mArrivalX,
                        &terminal.mArrivalZ, &terminal.mWaterX, &terminal.mWaterZ})
        field(kAll, *cell);
    field(kAll, StoredAs<uint8>(terminal.mFerryType));
    field(kAll, terminal.mTravelTypes);
    field(kAll, terminal.mLastPassengers);
    field(kAll, terminal.mCurrentPassengers);
    // Older terminals sit on their departure cell.
    field(Since(38), OrAbsent(terminal.mLotX, terminal.mDepartureX));
    // The substitute is read from the terminal as this line runs, so the departure cell has to be
    // visited earlier. With the lot fields placed above it, an old record would get the departure
    // cell from before the read.
    field(Since(38), OrAbsent(terminal.mLotZ, terminal.mDepartureZ));
    field(kAll, terminal.mTerminalLinks);
    field(kAll, terminal.mConnectionLinks);
}

template <class Field> void ForEachEntryField(Field&& field, cIVQMTrafficSimulator::NetworkStatistics& entry)
{
    field(kAll, entry.mAverageCongestion);
    field(kAll, entry.mCellsOverCapacity);
    field(kAll, entry.mMostCongestedX);
    field(kAll, entry.mMostCongestedZ);
    field(kAll, entry.mMostCongestedValue);
}

template <class Field>
void ForEachEntryField(Field&& field, cIVQMTrafficSimulator::TransitSwitchStatistics& entry)
{
    field(kAll, entry.mSwitchCount);
    field(kAll, tRatio{entry.mAverageUsageRatio});
    field(kAll, entry.mLeastUsedX);
    field(kAll, entry.mLeastUsedZ);
    field(kAll, tRatio{entry.mLeastUsedRatio});
}

template <class Field> void ForEachEntryField(Field&& field, cIVQMTrafficSimulator::TrafficStats& stats)
{
    field(kAll, tNetworkStatistics{stats.mNetworks});
    // A single object passed as an array of one, so that its presence follows the flagged bucket
    // count in the head. Without a fill value, a record that lacks it leaves the held value.
    field(Since(37), tCounted<cIVQMTrafficSimulator::NetworkStatistics>{
                         &stats.mFlaggedPieces, 1, eCount::kFlaggedBuckets, std::nullopt});
    field(kAll, Counted(stats.mCellCounts, eCount::kNetworkTypes, std::optional<uint16>()));
    field(Since(37),
          tCounted<uint16>{&stats.mFlaggedPieceCellCount, 1, eCount::kFlaggedBuckets, std::nullopt});
    field(kAll, stats.mDamagedRoads);
    field(kAll, tSwitchStatistics{stats.mTransitSwitches});
    field(kAll, stats.mRoadFunding);
    field(kAll, stats.mTransitFunding);
    field(kAll, stats.mOnStrike);
    field(kAll, stats.mStrikeChance);
    // Records before 21 leave 0x80 here, neither zero nor the held value. The cast is needed
    // because OrAbsent deduces one type from both arguments and a plain 0x80 is an int.
    field(Since(21), OrAbsent(stats.mFreightTripByte, uint8(0x80)));
}

// Cell, corners and step are taken as stored. AdoptRecord then limits them to the largest city and
// raises the step to at least 1, and once the simulator is initialized it fits them to the real
// city.
template <class Field> void ForEachEntryField(Field&& field, Sim::ScanningIterator& scanner)
{
    field(kAll, StoredAs<int8>(scanner.mState));
    field(kAll, scanner.mX);
    field(kAll, scanner.mZ);
    field(kAll, StoredAs<uint32>(scanner.mStep));
    for (int32* corner : {&scanner.mX0, &scanner.mZ0, &scanner.mX1, &scanner.mZ1})
        field(kAll, *corner);
}

// Unlike the scanning iterator, this one also stores mSecond and keeps its step in the held type.
// Its cells may be one outside the city on each side, and AdoptRecord clamps it from -1.
template <class Field> void ForEachEntryField(Field&& field, Sim::BoundaryIterator& scanner)
{
    field(kAll, StoredAs<int8>(scanner.mState));
    field(kAll, StoredAs<int8>(scanner.mSecond));
    field(kAll, scanner.mX);
    field(kAll, scanner.mZ);
    field(kAll, scanner.mStep);
    for (int32* corner : {&scanner.mX0, &scanner.mZ0, &scanner.mX1, &scanner.mZ1})
        field(kAll, *corner);
}
} // namespace VQMTrafficRecord

// The pack lets one list serve one simulator or two: with one, a call passes a single reference,
// and with two it passes the same member of both, the source first, as Read does when copying and
// moving. The visitor is used as the same object throughout, so it can carry state such as its
// place in a stream from field to field.
template <class Field, class... Simulators>
void cVQMTrafficSimulator::ForEachRecordField(Field&& field, Simulators&... s)
{
    using namespace VQMTrafficRecord;
    field(kAll, s.mpAirPollutingTrafficMap...);
    field(kAll, s.mpTrafficVolumeMap...);
    field(kAll, s.mpCommercialTrafficMap...);
    field(kAll, s.mpRoadLoadMap...);
    field(kAll, s.mpTripLengthMap...);
    field(kAll, s.mpCongestionMap...);
    field(kAll,
          tDestinationFlags{s.mDestinationFlags, s.mDestinationFlagRows, s.mDestinationFlagRowLength}...);
    field(kAll, tTransitGrids{s.mpTransitNetworkTrafficMaps}...);
    field(kAll, s.mpUnusedFloatMap...);
    field(kAll, s.mpCongestionRatioMap...);
    field(kAll, s.mEdgeDensities...);
    // The three totals are interleaved by kind: capacity, wanted and routed of kind 0 come before
    // those of kind 1. Splitting this into a loop per total would change the layout.
    for (size_t kind = 0; kind < 3; ++kind)
    {
        field(kAll, s.mMaxCapacityTotals[kind]...);
        field(kAll, s.mTripsWanted[kind]...);
        field(kAll, s.mTripsRouted[kind]...);
    }
    field(kAll, s.mpSwitchEntryMap...);
    field(kAll, s.mpTransitSwitchMap...);
    field(kAll, s.mNextTransitSwitchID...);
    field(kAll, s.mTransitSwitches...);
    field(kAll, s.mpRoadsBudget...);
    field(kAll, s.mpMassTransitBudget...);
    field(kAll, s.mMassTransitExpenses...);
    field(kAll, s.mLastTransitIncome...);
    field(Since(41, eAbsent::kZero), s.mLastRoadIncome...);
    field(kAll, s.mLastMonthlyIncome...);
    // One member with two stored forms: a float up to version 21 and its own type from 22 on. Just
    // one of the two lines applies to a version, and both stand at the same place in the stream.
    field(Before(22), StoredAs<float>(s.mTransitIncome)...);
    field(Since(22), s.mTransitIncome...);
    field(Since(41, eAbsent::kZero), s.mRoadIncome...);
    field(kAll, s.mPassStartDay...);
    field(kAll, StoredAs<uint8>(s.mTransitStrikeState)...);
    field(kAll, StoredAs<int32>(s.mStrikeMonths)...);
    field(kAll, s.mRoadPieceCount...);
    field(kAll, s.mDamagedRoadCount...);
    field(kAll, s.mRoadDamage...);
    field(kAll, s.mRoadCells...);
    field(kAll, s.mDamagedRoadCells...);
    // The rail fields use the keep rule, so loading a version 25 record leaves the rail counts,
    // damage and cells the simulator already had.
    field(Since(26), s.mRailPieceCount...);
    field(Since(26), s.mDamagedRailCount...);
    field(Since(26), s.mRailDamage...);
    field(Since(26), s.mRailCells...);
    field(Since(26), s.mDamagedRailCells...);
    // Read refuses the whole record when this is not below kCycleStateCount, and the simulator
    // then stays as it was.
    field(kAll, s.mCyclePhase...);
    field(kAll, s.mpCellIterator...);
    field(kAll, s.mbIntersectionUpdatePending...);
    field(kAll, s.mIntersectionUpdateRect...);
    field(kAll, s.mbNetworkChanged...);
    field(kAll, s.mNextLotGroup...);
    field(kAll, s.mCurrentLotGroup...);
    // Up to version 24 the position was stored in a byte, which limits it to 0 to 255; later
    // records use the held type.
    field(Before(25), StoredAs<uint8>(s.mDesiredLotInsertionX)...);
    field(Before(25), StoredAs<uint8>(s.mDesiredLotInsertionZ)...);
    field(Since(25), s.mDesiredLotInsertionX...);
    field(Since(25), s.mDesiredLotInsertionZ...);
    field(kAll, s.mpBorderIterator...);
    // The reserved fields here and further down hold their places among the others. Leaving one
    // out would shift the fields behind it in existing records.
    field(kAll, s.mReservedRecordFields.mbFlag1...);
    field(kAll, s.mReservedRecordFields.mbFlag2...);
    field(kAll, s.mReservedRecordFields.mValue...);
    field(kAll, s.mTripParams.mSourceX...);
    field(kAll, s.mTripParams.mSourceZ...);
    field(kAll, s.mReservedRecordFields.mTripValue1...);
    field(kAll, s.mReservedRecordFields.mTripValues...);
    field(kAll, s.mReservedRecordFields.mTripByte...);
    field(kAll, s.mReservedRecordFields.mTripValue2...);
    field(kAll, s.mReservedRecordFields.mTripRect...);
    for (size_t row = 0; row < 3; ++row)
        field(kAll, Counted(s.mReservedRecordFields.mTravelTypeRows[row], eCount::kTravelTypes,
                            std::optional<uint32>(0))...);
    field(kAll, s.mReservedRecordFields.mBytes...);
    field(kAll, StoredAs<int32>(s.mProcessedCount)...);
    field(kAll, StoredAs<int32>(s.mStep)...);
    field(Since(25), StoredAs<int32>(s.mTotal)...);
    field(kAll, s.mStepCount...);
    field(kAll, s.mReservedRecordFields.mPacing...);
    field(Since(25), StoredAs<int32>(s.mSourcesCompleted)...);
    field(Since(25), StoredAs<int32>(s.mTripsToReRoute)...);
    field(Since(25), StoredAs<int32>(s.mTripsNeedingFullSearch)...);
    field(Since(25), s.mConfirmedTrips...);
    field(Since(25), s.mReRoutedTrips...);
    field(Since(25), s.mPassCounter...);
    // This counter has been stored since 25, the ones from kCounterCapacityLost on since 40, so it
    // stays outside the loop. A version 30 record fills this one and sets the others to 0.
    field(Since(25), s.mTripCounters[kCounterSourcesConfirmed]...);
    for (size_t counter = kCounterCapacityLost; counter < kTripCounterCount; ++counter)
        field(Since(40, eAbsent::kZero), s.mTripCounters[counter]...);
    field(kAll, s.mTrafficStats[0]...);
    field(kAll, s.mTrafficStats[1]...);
    field(kAll, s.mTunnels...);
    // The entry description of the statistics does not visit the average commute, so it is stored
    // here, for element 0 alone. The ferry passengers further down are handled the same way.
    field(kAll, s.mTrafficStats[0].mAverageCommute...);
    field(kAll, s.mCommuteLengthSum...);
    field(kAll, s.mCommuteCount...);
    field(Since(21, eAbsent::kZero), s.mFreightLengthSum...);
    field(Since(21, eAbsent::kZero), s.mFreightCount...);
    // Network types the record does not hold get a count of 0, so no piece count from before the
    // load remains for them.
    field(kAll, Counted(s.mPieceCounts, eCount::kNetworkTypes, std::optional<uint32>(0))...);
    field(kAll, tDestinationCounts{s.mDestinationCounts}...);
    field(kAll, s.mNeighborTripPools...);
    field(Since(27, eAbsent::kZero), tTripCountPairs{s.mTripCounts, s.mWorkingTripCounts}...);
    field(Since(39), s.mTrafficStats[0].mFerryPassengers...);
    field(Since(30), tFerryTerminals{s.mFerryTerminals, s.mFerryTerminalCounts, s.mFerryDepartureIndex,
                                     s.mFerryArrivalIndex}...);
}
