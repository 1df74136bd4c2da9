// The protection base's two grids: the sum of every effect, the published
// coverage renewed at once around a change, and the daily renewal with the
// statistics of each cycle.
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Protection/cVQMProtectionSimulator.h"
#include "VQMSim/Simulator/VQMRenewTracts.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The working units' IDs are asked for into a buffer of this many on the
// stack; more go to the heap.
constexpr uint32 kProtectionDispatchBuffer = 64;

// The value scaled into a coverage byte, rounded half to even; NaN is 0.
uint8 ProtectionCoverageByte(int16 unadjusted, float scale)
{
    // With a scale of 0.5, a sum of 5 gives 2.5 and becomes 2, while 7 gives 3.5 and becomes 4.
    const float scaled = std::nearbyint(float(unadjusted) * scale);
    // The negated comparison also catches NaN, which fails every comparison and must not reach the
    // cast below.
    if (!(scaled > 0.0f))
        return 0;
    // The limit is applied before the cast, so 300 becomes 255 instead of wrapping to a small
    // number.
    return scaled >= 255.0f ? 255 : uint8(scaled);
}
} // namespace

void cVQMProtectionSimulator::AdjustProtectionEffect(ProtectionEffect* effect, float factor)
{
    // The base strength is left alone, since GetEffectCoverage measures its level against it. A
    // factor of 0.5 turns radius 100 and strength 80 into 50 and 40, with the base still 80.
    effect->radius *= factor;
    effect->strength = VQMSimNumbers::Truncate<int32>(float(effect->strength) * factor);
    effect->edgeStrength = VQMSimNumbers::Truncate<int32>(float(effect->edgeStrength) * factor);
}

void cVQMProtectionSimulator::UpdateUnadjustedProtectionGrid()
{
    if (!mpUnadjustedGrid)
        return;
    // Effects are added to what the grid holds, so it has to start from zero or the previous sum
    // would count again.
    mpUnadjustedGrid->SetTractValues(0);
    int16** data = mpUnadjustedGrid->GetGridData();
    for (cIVQMOccupant* station : mStations)
    {
        ProtectionEffect effect;
        if (ProtectionGetStationEffect(station, &effect))
            AddEffect(data, effect, effect.x, effect.z);
    }
    AddWorkingUnitEffects(data);
}

void cVQMProtectionSimulator::AddEffect(int16** data, const ProtectionEffect& effect, float x, float z)
{
    // One factor turns the position and the radius into tracts. If a tract is 64 wide, x = 200
    // falls in tract 3, and a radius of 160 becomes 2.5, keeping its fraction. The position is
    // passed apart from the effect because a working unit covers the place where it stands.
    const float inverse = mpUnadjustedGrid->GetOneOverTractWidthX();
    cVQMMapUtilities::AddRadiusEffect(
        data, mpUnadjustedGrid->GetTractCountX(), mpUnadjustedGrid->GetTractCountZ(),
        VQMSimNumbers::Truncate<int32>(x * inverse), VQMSimNumbers::Truncate<int32>(z * inverse),
        effect.radius * inverse, float(effect.strength), float(effect.edgeStrength));
}

void cVQMProtectionSimulator::AddWorkingUnitEffects(int16** data)
{
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    if (!manager)
        return;
    const uint32 type = ProtectionGetDispatchType();
    uint32 count = manager->GetDispatchCount(type);
    uint32 onStack[kProtectionDispatchBuffer];
    std::unique_ptr<uint32[]> onHeap;
    uint32* ids = onStack;
    if (count > kProtectionDispatchBuffer)
    {
        onHeap = std::make_unique<uint32[]>(count);
        ids = onHeap.get();
    }
    // The buffer was sized by the first count, so the loop is held to that number even if the
    // manager reports more IDs now.
    count = std::min(manager->GetDispatchIDArray(type, ids, count), count);
    for (uint32 i = 0; i < count; ++i)
    {
        cIVQMDispatchManager::DispatchInfo info;
        ProtectionEffect effect;
        // A dispatched unit that is not working adds nothing to the sum.
        if (manager->GetDispatchInfo(ids[i], info) && info.working &&
            ProtectionGetDispatchEffect(info.station, &effect))
            AddEffect(data, effect, info.x, info.z);
    }
}

void cVQMProtectionSimulator::UpdateBothGridsByPosition(float x, float z, float radius)
{
    // The sum comes first because the published square is computed from it. It is rebuilt even
    // when there is no coverage grid to publish to.
    UpdateUnadjustedProtectionGrid();
    if (!mpCoverageGrid || !mpUnadjustedGrid)
        return;
    int tx = 0, tz = 0;
    mpCoverageGrid->PositionToTract(x, z, tx, tz);
    // The fraction of the radius is dropped: 2.5 tracts become 2, which renews a square of 5 by 5
    // tracts.
    const int32 r = VQMSimNumbers::Truncate<int32>(radius * mpCoverageGrid->GetOneOverTractWidthX());
    CalculateAndWriteAdjustedGridDataByCell(tx, tz, r);
}

void cVQMProtectionSimulator::CalculateAndWriteAdjustedGridDataByCell(int32 tx, int32 tz, int32 r)
{
    if (!mpCoverageGrid || !mpUnadjustedGrid || r < 0)
        return;
    // The sums are done in 64 bits so that a large centre or radius cannot overflow, then clipped
    // to the grid. Centre 1 with r = 3 gives tracts 0 to 4. A square wholly outside ends with its
    // start past its end, and the loops do nothing.
    const int64 x1 = std::max<int64>(int64(tx) - r, 0);
    const int64 z1 = std::max<int64>(int64(tz) - r, 0);
    const int64 x2 = std::min<int64>(int64(tx) + r, mpCoverageGrid->GetTractCountX() - 1);
    const int64 z2 = std::min<int64>(int64(tz) + r, mpCoverageGrid->GetTractCountZ() - 1);
    for (int64 x = x1; x <= x2; ++x)
        for (int64 z = z1; z <= z2; ++z)
            mpCoverageGrid->SetTractValue(int(x), int(z), AdjustedValue(int32(x), int32(z)));
}

uint8 cVQMProtectionSimulator::AdjustedValue(int32 tx, int32 tz) const
{
    return ProtectionCoverageByte(mpUnadjustedGrid->GetTractValue(tx, tz), mfGridScale);
}

void cVQMProtectionSimulator::DoDailySimulation(uint32)
{
    if (!mpCoverageGrid || !mpUnadjustedGrid)
        return;
    // The iterator is a member and goes into the save record, so a cycle carries on from one day
    // to the next and across a load.
    VQMRenewTracts(
        mTractIterator, mnTractsPerDay, [this] { EndOfCycle(); },
        [this](int32 x, int32 z) { StepTract(x, z); });
}

void cVQMProtectionSimulator::EndOfCycle()
{
    // Both figures are taken over zoned tracts, and a cycle that met none gives zeros instead of a
    // division by zero. With 200 zoned tracts, a sum of 9000 and 150 of them covered, the average
    // is 45 and the covered share 0.75.
    if (mnZonedTracts < 1)
    {
        mfAverageCoverage = 0.0f;
        mPercentCoverage = VQMPercentage(0.0f);
    }
    else
    {
        mfAverageCoverage = float(mnCoverageSum) / float(mnZonedTracts);
        mPercentCoverage = VQMPercentage(float(mnCoveredTracts) / float(mnZonedTracts));
    }
    // The tallies are cleared before the service is told, so in ProtectionEndOfCycle it finds the
    // finished averages but empty tallies.
    mnZonedTracts = mnCoverageSum = mnCoveredTracts = 0;
    ProtectionEndOfCycle();
}

void cVQMProtectionSimulator::StepTract(int32 x, int32 z)
{
    // A position outside either grid is neither published nor counted.
    if (!mpCoverageGrid->TractIsInBounds(x, z) || !mpUnadjustedGrid->TractIsInBounds(x, z))
        return;
    const uint8 value = AdjustedValue(x, z);
    mpCoverageGrid->SetTractValue(x, z, value);
    ProtectionProcessCell(x, z, value);
    // The service has already seen the tract by now; zoning decides only whether it enters the
    // statistics.
    if (!IsProtectionGridCellZoned(x, z))
        return;
    mnZonedTracts = VQMSimNumbers::WrapAdd(mnZonedTracts, 1);
    mnCoverageSum = VQMSimNumbers::WrapAdd(mnCoverageSum, int32(value));
    if (value != 0)
        mnCoveredTracts = VQMSimNumbers::WrapAdd(mnCoveredTracts, 1);
}

bool cVQMProtectionSimulator::IsProtectionGridCellZoned(int32 tx, int32 tz) const
{
    if (!mpZoneManager)
        return false;
    const int32 size = mnTractSize;
    // One zoned cell is enough to make the whole tract count. With a tract size of 4, tract 3
    // spans cells 12 to 15 on its axis.
    for (int32 x = tx * size; x < tx * size + size; ++x)
        for (int32 z = tz * size; z < tz * size + size; ++z)
            if (mpZoneManager->GetZoneType(x, z) != 0)
                return true;
    return false;
}
