/*
 * Supplies the rows for transit stations, landmarks, running costs and curve-based statistics,
 * plus two airport figures that work from a cell. CivicStatistics hands out the table that ties
 * control IDs to row functions. Each row fetches its simulator or property, computes one figure
 * and passes it to a cQuery setter or a shared helper. Transit rows go through TransitAt, cost
 * rows through BudgetItem, and the curve rows meet in SetOrGetGoofyStat, which feeds the mayor
 * rating through a response curve.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryNumbers.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryBuildingTip.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <vector>

// Transit stations, landmarks, running costs and the goofy stats: what the
// traffic and budget simulators and the occupants' own properties tell.
namespace VQMQueryCivicRows
{
using cQuery = cVQMViewInputControlQuery;
using namespace VQMQueryStatistics;
using tTransit = cIVQMTrafficSimulator::TransitSwitchQueryData;

constexpr uint32 kTransitDepartment = 0xC921CEEB;
constexpr uint32 kLandmarkPurpose = 0xAA59670C;
constexpr uint32 kHomageProperty = 0xAA5C23FA;
constexpr uint32 kItemPurposesProperty = 0xEA54D285;
constexpr uint32 kGoofyCurveProperty = 0xAA60E745;
constexpr cHBPersistResourceKey kLostLuggageExemplar{0x6534284A, 0x67CD5FA1, 0xCA270E9D};
// End of the fallback curve, used as both input and output of its last point.
constexpr float kIdentityEnd = 256.0f;
constexpr float kPercent = 100.0f;

// The record is looked up by cell, so the occupant is first converted with OccupantCell; the &&
// order keeps x and z from being used before they are set. Callers may read data after a true
// result.
bool TransitAt(cIVQMOccupant* occupant, tTransit& data)
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    int32 x = 0;
    int32 z = 0;
    return traffic && OccupantCell(occupant, x, z) &&
           traffic->GetTransitSwitchQueryData(uint32(x), uint32(z), data);
}

bool TransitQuality(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    tTransit data;
    // Whether a record was found is passed on to TransitMeter, so the meter is set even when the
    // station has no data.
    const bool answered = set && TransitAt(occupant, data);
    return set && cQuery::SetPerformanceMeterValue(
                      dialog, id,
                      cVQMQueryBuildingTip::TransitMeter(answered, data.mAvailableCapacity, data.mUsage));
}

bool TransitUsagePercent(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    tTransit data;
    if (!set)
        return false;
    // The capacity test guards the division. A use of 150 with a capacity of 200 shows 75 percent;
    // no record or a capacity of 0 shows 0 percent.
    const bool answered = TransitAt(occupant, data) && data.mCapacity != 0;
    const float share = answered ? float(data.mUsage) / float(data.mCapacity) * kPercent : 0.0f;
    return cQuery::SetStaticControlNumericPercent(dialog, id, uint32(VQMQueryTruncate<int32>(share)));
}

bool TransitCost(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    tTransit data;
    return set && TransitAt(occupant, data) &&
           cQuery::SetStaticControlCrendals(dialog, id, data.mMonthlyCost);
}

// The template argument is a pointer to a member of the transit record, so a new whole-number row
// needs a table entry and no new function. Without a record the control keeps its content.
template <int32 tTransit::*kFigure>
bool TransitFigure(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    tTransit data;
    return set && TransitAt(occupant, data) &&
           cQuery::SetStaticControlNumeric(dialog, id, uint32(data.*kFigure));
}

// The funding fraction of a department, when there is one.
bool DepartmentFunding(uint32 department, float& fraction)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    cIVQMDepartmentBudget* found = budget ? budget->GetDepartmentBudget(department) : nullptr;
    // The fraction is written on success alone, so callers start it at the value they want for a
    // missing department; both callers here use 0.
    if (found)
        fraction = found->GetFundingPercentage().GetFraction();
    return found != nullptr;
}

bool TransitGlobalFunding(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant*)
{
    float fraction = 0.0f;
    DepartmentFunding(kTransitDepartment, fraction);
    return set && cQuery::SetStaticControlNumericPercent(
                      dialog, id, uint32(VQMQueryTruncate<int32>(double(fraction) * double(kPercent))));
}

// Finds the budget entry one building has for one purpose. The occupant must not be null. A false
// result means the item must not be read, which is why the callers substitute 0 or skip it.
bool BudgetItem(cIVQMOccupant* occupant, uint32 purpose, cIVQMBudgetSimulator::BudgetItem& item)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    return budget && budget->GetBudgetItemForPurpose(occupant->AsPropertyHolder(), purpose, item);
}

// Shows the item's monthly cost in full, before department funding is applied; LandmarkMaintenance
// shows the funded part.
bool LandmarkFunding(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMBudgetSimulator::BudgetItem item;
    const int64 amount = BudgetItem(occupant, kLandmarkPurpose, item) ? item.monthlyCost : 0;
    return set && cQuery::SetStaticControlCrendals(dialog, id, amount);
}

bool LandmarkMaintenance(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMBudgetSimulator::BudgetItem item;
    float fraction = 0.0f;
    int64 amount = 0;
    // The department comes from the item itself, so the item must be found first. A monthly cost
    // of 200 at a funding of 0.75 gives 150; if either lookup fails the amount stays 0.
    if (BudgetItem(occupant, kLandmarkPurpose, item) && DepartmentFunding(item.departmentID, fraction))
        amount = VQMQueryTruncate<int32>(double(item.monthlyCost) * double(fraction));
    return set && cQuery::SetStaticControlCrendals(dialog, id, amount);
}

// The property holds a resource key, of which the group and instance are used to load the text. A
// building without the property leaves the control unchanged.
bool LandmarkHomage(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cHBPersistResourceKey key;
    return set && cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kHomageProperty, key) &&
           SetLoadedText(dialog, id, key.group, key.instance);
}

// The running cost: the items of every purpose the building lists.
bool OccupantCost(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    // A building without the purposes property returns false and shows nothing new, whereas one
    // whose purposes have no budget items shows 0. A purpose listed twice is added twice.
    std::vector<uint32> purposes;
    if (!set ||
        !cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kItemPurposesProperty, purposes))
        return false;
    int64 total = 0;
    for (uint32 purpose : purposes)
    {
        cIVQMBudgetSimulator::BudgetItem item;
        if (BudgetItem(occupant, purpose, item))
            total += item.monthlyCost;
    }
    return cQuery::SetStaticControlCrendals(dialog, id, total);
}

// The occupant is dereferenced before set is looked at, so it must not be null even when nothing
// is to be set.
bool OccupantGoofyStat(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    return SetOrGetGoofyStat(dialog, id, set, occupant->AsPropertyHolder(), kGoofyCurveProperty);
}

// The curve's points from the property: at least two whole points, else
// none.
bool CurvePoints(const cIKZPropertyHolder* holder, uint32 property, std::vector<VQMPoint<float>>& points)
{
    std::vector<float> numbers;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, property, numbers) || numbers.size() < 4 ||
        numbers.size() % 2 != 0)
        return false;
    // Numbers are read as input and output pairs: {0, 10, 100, 50} becomes (0, 10) and (100, 50),
    // while 2 or 5 numbers are refused. Points are appended, so the caller passes an empty vector.
    for (size_t i = 0; i < numbers.size(); i += 2)
        points.push_back({numbers[i], numbers[i + 1]});
    return true;
}

// OccupantCost serves two IDs, 0x1010 and 0x106C. Handlers must match the signature that
// tStatisticSlot expects.
constexpr tStatisticSlot kSlots[] = {
    {0x1010, OccupantCost},
    {0x1041, TransitQuality},
    {0x1042, TransitUsagePercent},
    {0x1043, TransitCost},
    {0x1044, TransitFigure<&tTransit::mUsage>},
    {0x1045, TransitFigure<&tTransit::mCapacity>},
    {0x1046, TransitGlobalFunding},
    {0x1047, LandmarkFunding},
    {0x1049, LandmarkMaintenance},
    {0x104A, LandmarkHomage},
    {0x106B, OccupantGoofyStat},
    {0x106C, OccupantCost},
};
} // namespace VQMQueryCivicRows

namespace VQMQueryStatistics
{
using namespace VQMQueryCivicRows;

// The span refers to a constant array at namespace scope, so it stays valid after the return.
std::span<const tStatisticSlot> CivicStatistics()
{
    return VQMQueryCivicRows::kSlots;
}

// Shared by the occupant row and the lost luggage row. With set false it returns true without
// touching the control, unlike most rows here, which return false.
bool SetOrGetGoofyStat(cIHBWin* dialog, uint32 id, bool set, const cIKZPropertyHolder* holder,
                       uint32 property)
{
    if (!set)
        return true;
    std::vector<VQMPoint<float>> points;
    // A missing or malformed property, or a null holder, falls back to a curve from (0, 0) to
    // (256, 256), whose end points map the rating to itself.
    if (!CurvePoints(holder, property, points))
        points = {{0.0f, 0.0f}, {kIdentityEnd, kIdentityEnd}};
    cVQMResponseCurve curve;
    curve.SetResponseCurveData(points);
    cIVQMAuraSimulator* aura = WL::spAuraSim;
    // Without an aura simulator the curve is still evaluated, at a rating of 0.
    const float rating = aura ? float(aura->GetMayorRating()) : 0.0f;
    return cQuery::SetStaticControlNumeric(dialog, id,
                                           uint32(VQMQueryTruncate<int32>(curve.GetOutputValue(rating))));
}

bool SetOrGetAirportNoisePollution(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    cIVQMLot* lot = lots ? lots->GetLot(x, z, false) : nullptr;
    if (!set)
        return false;
    // The sum is 64 bits wide so that adding many int32 amounts does not overflow before the clamp
    // at the end.
    int64 noise = 0;
    if (lot && occupants)
    {
        VQMRect<int> rect;
        lot->GetBoundingRect(rect);
        const int min[2] = {rect.x1, rect.z1};
        const int max[2] = {rect.x2, rect.z2};
        ilist<cIVQMOccupant*> list;
        // The search covers the lot's bounding rectangle, so an airport lot of several cells is
        // summed as a whole, whichever of its cells was queried.
        occupants->GetOccupantsByStandardCityCells(list, min, max, uint32(0), 0xFFFFFFFF);
        for (cIVQMOccupant* occupant : list)
        {
            std::vector<int32> amounts;
            // Just the first number of the pollution property counts. Occupants without the
            // property, or with an empty one, add nothing.
            if (cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPollutionProperty,
                                                  amounts) &&
                !amounts.empty())
                noise += amounts[0];
        }
        // The list from the occupant manager has to be given back after the loop; a return added
        // before this line would skip that.
        occupants->ReleaseOccupantList(list);
    }
    // Amounts of 40 and -60 sum to -20 and show as 0, since a negative value would turn into a
    // huge number in the cast to uint32.
    return cQuery::SetStaticControlNumeric(dialog, id, uint32(std::clamp<int64>(noise, 0, INT32_MAX)));
}

bool SetOrGetAirportLostLuggage(cIHBWin* dialog, uint32 id, bool set, int32, int32)
{
    // The counted reference keeps the exemplar alive while its property holder is in use, so it
    // must outlive the call below. The figure is the same for any cell.
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(kLostLuggageExemplar);
    if (!exemplar)
        return false;
    return SetOrGetGoofyStat(dialog, id, set, exemplar->AsIKZPropertyHolder(), kGoofyCurveProperty);
}
} // namespace VQMQueryStatistics
