/*
 * Runs the city's pollution as a rolling sweep: each day visits a fixed number of 2 x 2-cell
 * tracts, and the position carries over to the next day. A visit scales the tract's pollution by
 * ordinance and zone factors, hands its garbage cell by cell to the disposal chain, adds traffic
 * to the air, treats the water and moves the stored air and water a limited step towards the
 * result. The visits feed running sums, which the end of a sweep turns into averages, history and
 * messages before clearing them. The monthly step books the garbage cost, stores the month's
 * figures and starts new ones.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
// Offsets of a tract's four cells from its low corner. The current tract position is kept in
// cells, so adding an offset gives a cell directly.
constexpr int kTractCells[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// Pollution past the most a grid holds is the most, never a wrapped value.
int16 ScaledPollution(float value, float factor)
{
    return VQMSimNumbers::Truncate<int16>(value * factor);
}

// The value moved towards the target by at most the delta.
int StepTowards(int value, int target, uint32 delta)
{
    // The difference is taken in 64 bits so that it cannot overflow, and the step stops at the
    // target: from 10 towards 3 a delta of 5 gives 5, while a delta of 20 gives 3.
    const int step = int(std::min<int64>(std::abs(int64(target) - value), delta));
    return value < target ? value + step : value - step;
}
} // namespace

// Restarts the sweep and takes its first tract at once, because VisitTract works on the current
// position and only then advances.
void cVQMPollutionSimulator::StartTractIterator()
{
    const cIVQMSimGrid<int16>* air = Grid(kAirSource);
    const int32 countX = air ? air->GetTractCountX() : 0, countZ = air ? air->GetTractCountZ() : 0;
    // Whole-number division, so a remainder makes the sweep run a little longer: 4096 tracts over
    // 15 days would be 273 a day, with one tract left for the sixteenth. Without an air grid the
    // count is 0 and the daily loop makes no visit.
    mnTractsPerDay = uint32(countX * countZ) / (kUpdatePeriod / 2);
    mTractIterator.SetStrideMode(false);
    mTractIterator.SetRect({0, 0, countX - 1, countZ - 1});
    mTractIterator.Reset(true);
    int32 x = 0, z = 0;
    if (mTractIterator.Next(x, z))
    {
        // The iterator counts tracts and the current position counts cells, two to a tract side:
        // tract (5, 3) becomes cell (10, 6).
        mnCurrentTractX = 2 * x;
        mnCurrentTractZ = 2 * z;
    }
}

// Read once a day, so that the day's visits share one set of factors. Without an ordinance
// simulator the zone tables stay at 1, which changes nothing, and the other factors keep the
// defaults of tFactors.
cVQMPollutionSimulator::tFactors cVQMPollutionSimulator::ReadOrdinanceFactors()
{
    tFactors factors;
    factors.zoneAir.fill(1.0f);
    factors.zoneWater.fill(1.0f);
    factors.zoneGarbage.fill(1.0f);
    cIVQMOrdinanceSimulator* ordinances = WL::spOrdinanceSim;
    if (!ordinances)
        return factors;
    factors.trafficAir = ordinances->GetCumulativeFactor(kOrdinanceTrafficAir, 0);
    factors.air = ordinances->GetCumulativeFactor(kOrdinanceAir, 0);
    factors.water = ordinances->GetCumulativeFactor(kOrdinanceWater, 0);
    factors.garbage = ordinances->GetCumulativeFactor(kOrdinanceGarbage, 0);
    for (uint32 zone = 0; zone < kZoneTypes; ++zone)
    {
        factors.zoneAir[zone] = ordinances->GetCumulativeFactor(kOrdinanceZoneAir, zone);
        factors.zoneWater[zone] = ordinances->GetCumulativeFactor(kOrdinanceZoneWater, zone);
        factors.zoneGarbage[zone] = ordinances->GetCumulativeFactor(kOrdinanceZoneGarbage, zone);
    }
    return factors;
}

// The order is fixed. StartGarbageDay sets the allowances that the visits draw down through
// EatGarbage and TreatWater, and EndGarbageDay books what was drawn as the buildings' use.
void cVQMPollutionSimulator::DoDailySimulation()
{
    StartGarbageDay();
    const tFactors factors = ReadOrdinanceFactors();
    for (uint32 visit = 0; visit < mnTractsPerDay; ++visit)
        VisitTract(factors);
    EndGarbageDay();
}

// Works on copies held in the visit; the stored air and water change only in the two Approach
// calls, and garbage cells are written while the zone factors are applied. AdvanceTract comes last
// because the steps before it all read the current position.
void cVQMPollutionSimulator::VisitTract(const tFactors& factors)
{
    const int32 x = mnCurrentTractX, z = mnCurrentTractZ;
    tVisit visit;
    visit.air = ScaledPollution(GetPollutionValue(kAir, x, z), factors.air);
    visit.water = ScaledPollution(GetPollutionValue(kWater, x, z), factors.water);
    visit.garbage = ScaledPollution(GetPollutionValue(kGarbage, x, z), factors.garbage);
    // Radiation takes no ordinance factor and only goes into the cycle's sum.
    visit.radiation = int16(GetPollutionValue(kRadiation, x, z));
    cIVQMZoneManager* zones = WL::spZoneManager;
    for (size_t cell = 0; cell < 4; ++cell)
        visit.zones[cell] =
            zones ? zones->GetZoneType(x + kTractCells[cell][0], z + kTractCells[cell][1]) : 0;
    // Zone factors come before traffic, so the air that traffic adds is not scaled by the zones'
    // average.
    ApplyZoneFactors(factors, visit);
    AddTrafficAir(factors, visit);
    const int16 waterBefore = visit.water;
    const int16 water = TreatWater(visit.water);
    // Both sums are needed: the one before treatment becomes the base for next cycle's rationing
    // in TreatWater, the one after it gives the average water pollution.
    mnWaterSumBeforeTreatment += waterBefore;
    mnWaterSumAfterTreatment += water;
    mnAirSum += visit.air;
    mnRadiationSum += visit.radiation;
    // The targets are held between 0 and kMaxCellGarbage here, after the unclamped air has gone
    // into the sum.
    ApproachAir(std::clamp<int16>(visit.air, 0, kMaxCellGarbage));
    ApproachWater(std::clamp<int16>(water, 0, kMaxCellGarbage));
    AdvanceTract();
}

// Averages the zone factors over the cells that are not landfill and applies the average to the
// whole tract. With one landfill cell and air factors 0.8, 0.8 and 1.0 on the others, the average
// is 2.6 / 3, and air of 300 becomes about 260. It also sends the tract's garbage on to its cells.
void cVQMPollutionSimulator::ApplyZoneFactors(const tFactors& factors, tVisit& visit)
{
    float air = 0.0f, water = 0.0f, garbage = 0.0f;
    int counted = 0;
    bool zoned = false;
    for (int32 zone : visit.zones)
    {
        if (zone == kLandfillZone)
            continue;
        // A zone type beyond the ordinances' table takes no factor.
        const bool known = zone >= 0 && size_t(zone) < kZoneTypes;
        air += known ? factors.zoneAir[size_t(zone)] : 1.0f;
        water += known ? factors.zoneWater[size_t(zone)] : 1.0f;
        garbage += known ? factors.zoneGarbage[size_t(zone)] : 1.0f;
        ++counted;
        zoned |= zone != 0;
    }
    // A tract counts once however many of its cells are zoned, and landfill alone does not count.
    // This number is the divisor of the cycle's averages.
    if (zoned)
        ++mnZonedTracts;
    // Four landfill cells leave nothing to average: returning here avoids a division by zero,
    // keeps the visit's values as they are and produces no garbage.
    if (counted == 0)
        return;
    visit.air = ScaledPollution(visit.air, air / float(counted));
    visit.water = ScaledPollution(visit.water, water / float(counted));
    visit.garbage = ScaledPollution(visit.garbage, garbage / float(counted));
    // The garbage is shared evenly among the counted cells: 10 over four cells is 2.5 each, and
    // nearbyint in its default mode rounds that tie to the even 2.
    const float perCell = float(visit.garbage) / float(counted);
    const int32 rounded = int32(std::nearbyint(perCell));
    // The last argument is what a cell may take back from an overfull supply. For a tract without
    // garbage it is 1 instead of 0, so that cells which still hold waiting garbage can draw on the
    // supply too.
    HandleTractGarbage(visit, perCell, rounded, visit.garbage == 0 ? 1 : rounded);
}

void cVQMPollutionSimulator::HandleTractGarbage(const tVisit& visit, float perCell, int32 rounded,
                                                int32 minimum)
{
    for (size_t cell = 0; cell < 4; ++cell)
        if (visit.zones[cell] != kLandfillZone)
            HandleCellGarbage(mnCurrentTractX + kTractCells[cell][0], mnCurrentTractZ + kTractCells[cell][1],
                              perCell, rounded, minimum);
}

// Takes one cell's share through recycling and the disposal chain, then stores what remains.
// Producing 6 with 10 waiting offers 16; if the chain takes 12, the remaining 4 go to
// KeepCellGarbage and back into the cell.
void cVQMPollutionSimulator::HandleCellGarbage(int x, int z, float perCell, int32 rounded, int32 minimum)
{
    mThisMonth.produced = VQMAddMoney(mThisMonth.produced, rounded);
    float produced = perCell;
    const float effect = mRecyclingEffect.GetFraction();
    if (perCell > 0.0f && effect > 0.0f)
    {
        // The minimum keeps an effect above 1 from recycling more than the cell produced.
        const float recycled = std::min(perCell, effect * perCell);
        mThisMonth.recycled += recycled;
        produced = perCell - recycled;
    }
    // The cell is read once and written once: emptied of what waited in
    // it and refilled with what nobody takes.
    const uint16 cell = uint16(CellValue(kGarbageGrid, x, z));
    // The cell holds the kActiveLandfillBit flag beside its amount. The amount is read without the
    // flag, and the flag is put back unchanged when the cell is written.
    const int waiting = cell & ~kActiveLandfillBit;
    // The cell's old amount leaves the city total here and its new one joins in KeepCellGarbage. A
    // total smaller than the amount is left alone, since subtracting would wrap the unsigned
    // value.
    if (mnTotalGarbageUncollected >= uint32(waiting))
        mnTotalGarbageUncollected -= uint32(waiting);
    const float offered = produced + float(waiting);
    const float rest = offered - EatGarbage(offered);
    const float kept = rest > 0.0f ? KeepCellGarbage(rest, rounded, minimum) : 0.0f;
    WriteGarbageCell(x, z, cell & kActiveLandfillBit, int(kept));
}

// Balances the cell against the city's supply. A surplus over the cell's limit moves to the
// supply; otherwise a supply above capacity gives some back. With capacity 100, supply 150 and 8
// produced, a cell with 4 left takes 8, keeps 12 and lowers the supply to 142.
float cVQMPollutionSimulator::KeepCellGarbage(float rest, int32 rounded, int32 minimum)
{
    const float most = float(kMaxCellGarbage);
    float kept = rest;
    if (rest > most)
    {
        kept = most;
        AddToGarbageSupply(int(rest - most));
    }
    else if (rest < most && GetGarbageSupply() > mnGarbageCapacity)
    {
        // Garbage the landfills cannot take waits in the cells.
        const int64 excess = int64(mnGarbageSupply) - mnGarbageCapacity;
        float taken = rounded < excess ? float(minimum) : float(excess);
        // The cell is filled at most to its limit, in whole units, so that what it gains equals
        // what leaves the supply.
        if (taken + rest > most)
            taken = float(int32(most - rest));
        AddToGarbageSupply(-int(taken));
        kept = rest + taken;
    }
    // Truncated the same way as the value HandleCellGarbage writes, so the total and the cell
    // agree.
    mnTotalGarbageUncollected += uint32(kept);
    return kept;
}

void cVQMPollutionSimulator::AddTrafficAir(const tFactors& factors, tVisit& visit) const
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    const cIVQMSimGrid<uint8>* map = traffic ? traffic->GetAirPollutingTrafficMap() : nullptr;
    if (!map)
        return;
    // The bounds test takes the map's tract indices, hence the shift, while GetCellValue takes
    // cell coordinates. Cells outside the map add nothing.
    const int shift = map->GetTractShift();
    for (const auto& cell : kTractCells)
    {
        const int x = mnCurrentTractX + cell[0], z = mnCurrentTractZ + cell[1];
        if (!map->TractIsInBounds(x >> shift, z >> shift))
            continue;
        const float added = float(map->GetCellValue(x, z)) * mTuning.mTrafficAirFactor * factors.trafficAir;
        visit.air = VQMSimNumbers::Truncate<int16>(float(visit.air) + added);
    }
}

// Returns the water pollution left after the plants have taken their part, and draws that part
// from the day's allowance. Without figures from an earlier cycle a tract may use the whole
// allowance.
int16 cVQMPollutionSimulator::TreatWater(int16 water)
{
    int64& allowance = mAllowances[kWaterTreatmentPlants];
    if (allowance <= 0 || water <= 0)
        return water;
    int64 amount = allowance;
    // Rationing applies only while the allowance is no larger than last cycle's treated amount. If
    // 1000 of 5000 were treated then, water of 200 gets 200 * 1000 / 5000 = 40 and 160 remain.
    if (mnPrevWaterSumBeforeTreatment > 0 && mnPrevWaterTreated > 0 && allowance <= mnPrevWaterTreated)
    {
        // Rationed by last cycle's share, in double precision so that large
        // sums keep their ratio.
        const double share = double(water) * mnPrevWaterTreated / mnPrevWaterSumBeforeTreatment;
        // A share that rounds to 0 still treats one unit.
        amount = std::max<int64>(1, int64(std::nearbyint(share)));
    }
    // Whatever the share, no more is treated than the tract holds or the allowance still covers.
    amount = std::min<int64>({amount, water, allowance});
    mnWaterTreated += int32(amount);
    allowance -= amount;
    return int16(water - amount);
}

void cVQMPollutionSimulator::ApproachAir(int16 target)
{
    int value = 0;
    GetAirValue(uint32(mnCurrentTractX), uint32(mnCurrentTractZ), value);
    if (value == target)
        return;
    const int step = int(std::min<int64>(std::abs(int64(target) - value), mTuning.kMaxAirPollutionDelta));
    SetAirValue(uint32(mnCurrentTractX), uint32(mnCurrentTractZ),
                value < target ? value + step : value - step);
}

void cVQMPollutionSimulator::ApproachWater(int16 target)
{
    int value = 0;
    GetWaterValue(uint32(mnCurrentTractX), uint32(mnCurrentTractZ), value);
    if (value == target)
        return;
    // A fall that would end at exactly 0 is checked against the neighbours: from 3 towards 0 with
    // a delta of 5 it reaches 0, but stops at 1 beside a tract that holds 2 or more.
    int next = StepTowards(value, target, mTuning.kMaxWaterPollutionDelta);
    // Water next to polluted water keeps a trace.
    if (value > target && next == 0)
        next = NeighborHoldsWater() ? 1 : 0;
    SetWaterValue(uint32(mnCurrentTractX), uint32(mnCurrentTractZ), next);
}

// Looks at the four edge neighbours in the water grid's own tract indices. The threshold is 2 and
// not 1, because two neighbouring traces of 1 would otherwise keep each other from clearing.
bool cVQMPollutionSimulator::NeighborHoldsWater() const
{
    const cIVQMSimGrid<int16>* water = Grid(kWaterGrid);
    if (!water)
        return false;
    const int x = mnCurrentTractX >> water->GetTractShift(), z = mnCurrentTractZ >> water->GetTractShift();
    constexpr int kNeighbors[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (const auto& step : kNeighbors)
        if (water->TractIsInBounds(x + step[0], z + step[1]) &&
            water->GetTractValue(x + step[0], z + step[1]) >= 2)
            return true;
    return false;
}

// Moves to the next tract. When the iterator runs out, the last tract is already in the sums, so
// the cycle is closed and a new sweep begins; this can happen in the middle of a day's visits. If
// the fresh sweep yields nothing, the position stays.
void cVQMPollutionSimulator::AdvanceTract()
{
    int32 x = 0, z = 0;
    bool next = mTractIterator.Next(x, z);
    if (!next)
    {
        mTractIterator.Reset(true);
        EndOfCycle();
        next = mTractIterator.Next(x, z);
    }
    if (!next)
        return;
    mnCurrentTractX = 2 * x;
    mnCurrentTractZ = 2 * z;
}

// Turns the sweep's sums into averages per zoned tract. The recycling effect is worked out here
// too, so it stays the same through the visits of the next cycle.
void cVQMPollutionSimulator::EndOfCycle()
{
    CalculateRecyclingCenterEffect();
    mbGarbageUncollected = mnTotalGarbageUncollected != 0;
    uint32 radiationPercentage = 0;
    mnAverageAir = mnAverageWater = mnAverageGarbage = 0;
    // Without a zoned tract the averages stay at 0 and nothing is divided. Otherwise an air sum of
    // 12000 over 300 tracts gives 40, and a radiation sum of 3 over 50 tracts gives 6 percent.
    if (const uint32 zoned = mnZonedTracts)
    {
        mnAverageAir = uint32(mnAirSum) / zoned;
        mnAverageWater = uint32(mnWaterSumAfterTreatment) / zoned;
        mnAverageGarbage = uint16(mnTotalGarbageUncollected / zoned);
        // In 64 bits: a sum of many radioactive tracts times 100 passes
        // 32 bits.
        radiationPercentage = uint32(uint64(uint32(mnRadiationSum)) * 100 / zoned);
    }
    // Saved before the sums are cleared below; TreatWater rations the next cycle by these two
    // values.
    mnPrevWaterSumBeforeTreatment = mnWaterSumBeforeTreatment;
    mnPrevWaterTreated = mnWaterTreated;
    RecordHistory(kHistoryAverageAir, int32(mnAverageAir));
    RecordHistory(kHistoryAverageWater, int32(mnAverageWater));
    RecordHistory(kHistoryAverageGarbage, mnAverageGarbage);
    RecordHistory(kHistoryRadiationSum, mnRadiationSum);
    RecordHistory(kHistoryRadiationAndAir, int32(radiationPercentage + mnAverageAir));
    mnAirSum = mnWaterSumAfterTreatment = mnWaterSumBeforeTreatment = mnWaterTreated = mnRadiationSum = 0;
    mnZonedTracts = 0;
    // The flags gather changes over the sweep, so each kind sends at most one message per cycle
    // however many tracts changed.
    for (auto [changed, message] :
         {std::pair{&mbRadiationChanged, kMessageRadiationChanged},
          std::pair{&mbAirChanged, kMessageAirChanged}, std::pair{&mbWaterChanged, kMessageWaterChanged},
          std::pair{&mbGarbageChanged, kMessageGarbageChanged}})
    {
        if (*changed)
            PostMessage(message);
        *changed = false;
    }
    // Refreshed once per cycle, so new funding reaches the buildings' capacities when a sweep
    // ends.
    ComputeFundingFactor();
    PostMessage(kMessageCommoditySupplyChanged, 8);
}

void cVQMPollutionSimulator::RecordHistory(uint32 series, int32 value)
{
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        history->RecordHistoryData(series, value);
}

// BookGarbageCost and the copy to mLastMonth must come before the figures are cleared, since both
// read this month's amounts.
void cVQMPollutionSimulator::DoMonthlySimulation()
{
    BookGarbageCost();
    mnAbductedLastMonth = mnAbductedThisMonth;
    mLastMonth = mThisMonth;
    for (auto [series, value] :
         {std::pair{0xEA110158u, mLastMonth.produced}, std::pair{0x8AB2F258u, mLastMonth.imported},
          std::pair{0x6AB2F260u, mLastMonth.exported},
          std::pair{0xEA11016Fu, VQMTruncateToInt64(mLastMonth.recycled)},
          std::pair{0xEA110197u, mLastMonth.incinerated}, std::pair{0xEA1101A1u, mLastMonth.converted},
          std::pair{0xEA1101AAu, mLastMonth.landfilled}})
        RecordHistory(series, int32(value));
    // The export allowance is cleared together with the exported figure, because EatGarbage
    // measures room as the difference of the two. Clearing the abducted amount likewise reopens
    // its monthly limit.
    mnExportAllowance = 0;
    mnAbductedThisMonth = 0;
    mThisMonth = tGarbageFigures();
    AgeFacilities();
    UpdatePollutionVisualEffect();
    if (cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim)
        neighbors->MarkDealsDirty();
}
