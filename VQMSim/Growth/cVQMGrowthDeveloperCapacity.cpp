/*
 * Keeps a developer's capacity figures in step with its lots and zones, and saves and restores its
 * state. Lots being occupied or emptied change the capacity grid and the running total by the same
 * signed amount, while zone changes recount the affected tracts from scratch. Write and Read share
 * one fixed field order, so a change to one needs the same change in the other and a new record
 * version. The desirability working grid and the progress of a map update are not part of the
 * record.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int32 kMostZonedCells = std::numeric_limits<uint8>::max();
constexpr int32 kMostCapacity = std::numeric_limits<uint16>::max();

} // namespace

void cVQMGrowthDeveloper::UpdatePopulationCount(cIVQMLot* lot, uint32 buildingType, bool occupied)
{
    // A lot of another purpose leaves both the grid and the total alone.
    if (!lot || !mpCapacity || !mpBuildingDevelopmentSim ||
        mpBuildingDevelopmentSim->GetBuildingProfile(buildingType).mPurpose != mPurpose)
        return;
    int32 capacity = lot->GetCapacity(mDeveloperType, true);
    // Emptying a lot runs the same path with a negative amount, so it takes back what occupying it
    // added, as long as the lot still reports the same capacity and no tract was clamped.
    if (!occupied)
        capacity = -capacity;
    uint8 width = 0;
    uint8 depth = 0;
    lot->GetSize(width, depth);
    const int32 cells = int32(width) * int32(depth);
    // A lot without cells puts everything at its location.
    const int32 perCell = cells ? capacity / cells : 0;
    // Division drops the remainder, which goes to the lot's location so that the parts add up:
    // capacity 50 on 3 by 4 cells gives 4 per cell and a rest of 2. For -50 the parts are -4 and
    // -2, an exact mirror.
    const int32 rest = capacity - perCell * cells;
    VQMRect<int> bounds;
    lot->GetBoundingRect(bounds);
    // With fewer units than cells perCell is 0, and the whole amount sits in rest.
    if (perCell)
        for (int x = bounds.x1; x <= bounds.x2; ++x)
            for (int z = bounds.z1; z <= bounds.z2; ++z)
                AddCapacityAt(x, z, perCell);
    int locationX = 0;
    int locationZ = 0;
    lot->GetLocation(locationX, locationZ);
    AddCapacityAt(locationX, locationZ, rest);
    // The total takes the full amount, even where AddCapacityAt skips a cell off the grid or
    // clamps a tract.
    mTotalCapacity += capacity;
}

void cVQMGrowthDeveloper::AddCapacityAt(int x, int z, int32 amount)
{
    const int32 shift = mpCapacity->GetTractShift();
    // The shift rounds down, so cell -1 stays at tract -1 and fails the bounds test; a division
    // would put it in tract 0.
    const int tractX = x >> shift;
    const int tractZ = z >> shift;
    if (!mpCapacity->TractIsInBounds(tractX, tractZ))
        return;
    const int32 value = int32(mpCapacity->GetTractValue(tractX, tractZ)) + amount;
    // The sum is made in 32 bits and held to 0 to 65535 before the cast, as a wrapped value would
    // turn a small shortage into a huge capacity.
    mpCapacity->SetTractValue(tractX, tractZ, uint16(std::clamp(value, 0, kMostCapacity)));
}

// Recounts whole tracts, not just the given cells: with 4-cell tracts, cells 5 to 9 touch tracts 1
// and 2, so cells 4 to 11 are read again. A rectangle wholly off the grid leaves the loops empty.
void cVQMGrowthDeveloper::UpdateMaxCapacity(const VQMRect<int>& cells)
{
    if (!mpMaxCapacity || !mpZonedCells || !mpZoneManager || !mpBuildingDevelopmentSim)
        return;
    const int32 shift = mpMaxCapacity->GetTractShift();
    const int32 size = 1 << shift;
    const int x1 = std::max(0, cells.x1 >> shift);
    const int z1 = std::max(0, cells.z1 >> shift);
    const int x2 = std::min(mpMaxCapacity->GetTractCountX() - 1, cells.x2 >> shift);
    const int z2 = std::min(mpMaxCapacity->GetTractCountZ() - 1, cells.z2 >> shift);
    ConstructionProfile profile;
    GetConstructionInfo(profile);
    for (int tx = x1; tx <= x2; ++tx)
        for (int tz = z1; tz <= z2; ++tz)
        {
            int32 count = 0;
            float sum = 0.0f;
            for (int x = tx * size; x < (tx + 1) * size; ++x)
                for (int z = tz * size; z < (tz + 1) * size; ++z)
                {
                    const int32 zone = mpZoneManager->GetZoneType(x, z);
                    if (!cVQMBuildingDevelopmentSimulator::BuildingFitsInZone(profile.mZoneType, zone))
                        continue;
                    ++count;
                    sum += mpBuildingDevelopmentSim->GetMaxCapacity(zone, mPurpose, mWealth);
                }
            // A 16 by 16 tract can hold 256 matching cells, which would wrap to 0 in a byte.
            // StepPublish takes 0 to mean no zoned cells and would leave the tract out of the
            // growth list.
            mpZonedCells->SetTractValue(tx, tz, uint8(std::min(count, kMostZonedCells)));
            // Rounding happens once on the tract's sum, so fractions of single cells are not lost.
            const float rounded = std::nearbyint(sum);
            mpMaxCapacity->SetTractValue(tx, tz, uint16(std::clamp(rounded, 0.0f, float(kMostCapacity))));
        }
}

bool cVQMGrowthDeveloper::Write(cIHBOStream& stream) const
{
    // The chain stops at the first failed write, and its order is the one Read expects.
    return stream.SetUint16(kRecordVersion) && stream.SetSint32(mDemandFeedbackTotal) &&
           stream.SetUint32(uint32(mTotalCapacity)) && VQMWriteHBSerializable(stream, mpZonedCells) &&
           VQMWriteHBSerializable(stream, mpDesirability) && VQMWriteHBSerializable(stream, mpPopulation) &&
           VQMWriteHBSerializable(stream, mpCapacity) && VQMWriteHBSerializable(stream, mpMaxCapacity) &&
           WriteGrowthList(stream, mGrowthList) && WriteGrowthList(stream, mDeclineList) &&
           !stream.GetError();
}

bool cVQMGrowthDeveloper::WriteGrowthList(cIHBOStream& stream, const GrowthList& list)
{
    stream.SetUint32(uint32(list.size()));
    for (const GrowthItem& item : list)
    {
        stream.SetSint32(item.mX);
        stream.SetSint32(item.mZ);
        stream.SetSint32(item.mStage);
    }
    return !stream.GetError();
}

bool cVQMGrowthDeveloper::ReadGrowthList(cIHBIStream& stream, GrowthList& list)
{
    // Must match the three 32-bit fields read below and written by WriteGrowthList, 12 bytes per
    // item.
    constexpr uint64 kItemBytes = 3 * 4;
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kItemBytes, count))
        return false;
    list.resize(count);
    for (GrowthItem& item : list)
    {
        stream.GetSint32(item.mX);
        stream.GetSint32(item.mZ);
        stream.GetSint32(item.mStage);
    }
    return !stream.GetError();
}

bool cVQMGrowthDeveloper::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    int32 feedback = 0;
    uint32 capacity = 0;
    // Both the current layout and the older one without lists are accepted; the range check
    // refuses versions on either side.
    if (!stream.GetUint16(version) || version < kListlessRecordVersion || version > kRecordVersion ||
        !stream.GetSint32(feedback) || !stream.GetUint32(capacity))
        return false;
    // Read whole into copies: a record that fails part-way leaves the
    // developer as it was.
    cJXAutoRefCount<cIVQMSimGrid<uint8>> zonedCells;
    cJXAutoRefCount<cIVQMSimGrid<int16>> desirability;
    cJXAutoRefCount<cIVQMSimGrid<int16>> population;
    cJXAutoRefCount<cIVQMSimGrid<uint16>> maxCapacity;
    cJXAutoRefCount<cIVQMSimGrid<uint16>> capacityGrid;
    if (!VQMReadSimGrid(stream, zonedCells) || !VQMReadSimGrid(stream, desirability) ||
        !VQMReadSimGrid(stream, population) || !VQMReadSimGrid(stream, capacityGrid) ||
        !VQMReadSimGrid(stream, maxCapacity) || stream.GetError())
        return false;
    // Older records leave the lists to the next map update.
    GrowthList growth;
    GrowthList decline;
    if (version > kListlessRecordVersion &&
        (!ReadGrowthList(stream, growth) || !ReadGrowthList(stream, decline)))
        return false;
    // Nothing above this point touches a member. For an older record both lists are empty here, so
    // they also clear whatever the developer held.
    mGrowthList = std::move(growth);
    mDeclineList = std::move(decline);
    mDemandFeedbackTotal = feedback;
    // Undoes the cast in Write, so a negative total survives the round trip.
    mTotalCapacity = int32(capacity);
    mpZonedCells = zonedCells;
    mpDesirability = desirability;
    mpPopulation = population;
    mpCapacity = capacityGrid;
    mpMaxCapacity = maxCapacity;
    // The member is a byte, so a larger size is not copied: 256 would become 0.
    if (mpDesirability && mpDesirability->GetTractSize() <= 255)
        mTractSize = uint8(mpDesirability->GetTractSize());
    return true;
}
