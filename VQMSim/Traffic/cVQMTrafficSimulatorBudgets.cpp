/*
 * Keeps the roads and mass transit departments of the city budget in step with the network.
 * CreateBudgetDepartments has to run first, since it stores the two department pointers that the
 * update methods use and that stay null without a budget simulator. Each update then walks a table
 * pairing line items with network types, and MaintenanceOf turns the shared piece counts and tuned
 * costs into that item's full expense. Missing departments and line items are skipped, so an
 * update never fails on an incomplete budget.
 */
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"

#include <cmath>
#include <initializer_list>

namespace
{
using Network = cIVQMNetworkManager::eNetworkType;
// Line items of the roads department and the network types each prices.
struct PricedLineItem
{
    // Looked up within one department, so the same id can mean different items: 3 is highways in
    // the roads table and rail in the mass transit one.
    uint32 id;
    std::initializer_list<Network> types;
};
const PricedLineItem kRoadLineItems[] = {
    {2, {cIVQMNetworkManager::kRoad, cIVQMNetworkManager::kOneWayRoad}},
    {1, {cIVQMNetworkManager::kStreet}},
    {3, {cIVQMNetworkManager::kHighway, cIVQMNetworkManager::kGroundHighway}},
    {4, {cIVQMNetworkManager::kAvenue}},
};
const PricedLineItem kMassTransitLineItems[] = {
    {3, {cIVQMNetworkManager::kRail}},
    {4, {cIVQMNetworkManager::kSubway}},
    {5, {cIVQMNetworkManager::kLightRail}},
    {6, {cIVQMNetworkManager::kMonorail}},
};
constexpr uint32 kRailLineItem = 3;

// The pieces of the item's types times their maintenance cost, each rounded.
uint32 MaintenanceOf(const PricedLineItem& priced, const uint32* pieceCounts, const float* costs)
{
    // Rounding happens per type, before adding: two types costing 0.4 each give 0 + 0 = 0, not 0.8
    // rounded up to 1.
    uint32 sum = 0;
    for (Network type : priced.types)
        sum += uint32(std::nearbyint(float(pieceCounts[type]) * costs[type]));
    return sum;
}
} // namespace

void cVQMTrafficSimulator::CreateBudgetDepartments()
{
    mpRoadsBudget = MakeOrCompleteDepartment(kRoadsDepartmentSpec, mTuning.mRoadsMaxFunding);
    mpMassTransitBudget =
        MakeOrCompleteDepartment(kMassTransitDepartmentSpec, mTuning.mMassTransitMaxFunding);
}

cIVQMDepartmentBudget* cVQMTrafficSimulator::MakeOrCompleteDepartment(const DepartmentSpec& spec,
                                                                      const VQMPercentage& maxFunding)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (!budget)
        return nullptr;
    // Must be read before the create call below, after which the department would exist either
    // way.
    const bool isNew = budget->GetDepartmentBudget(spec.id) == nullptr;
    cIVQMDepartmentBudget* department = budget->CreateDepartmentBudget(spec.id, kBudgetGroup);
    if (!department)
        return nullptr;
    department->SetDepartmentName(kBudgetStringGroup, spec.nameInstance);
    department->SetMaxAllowedFundingPercentage(maxFunding);
    // A new department starts with the first items; one from an older city
    // gains the later ones it lacks.
    for (uint32 id = isNew ? 1 : kLineItemsOfNewDepartment + 1; id <= spec.lineItems.size(); ++id)
    {
        // An item already present keeps its name and type.
        if (department->GetLineItem(id))
            continue;
        // Ids count from 1 but the spec's list from 0, so id 3 reads entry 2.
        const LineItemSpec& item = spec.lineItems[id - 1];
        cIVQMLineItem* line = department->CreateLineItem(id, false);
        line->SetName(kBudgetStringGroup, item.nameInstance);
        // A type of 0 in the spec means the line keeps whatever type it was created with.
        if (item.type != 0)
            line->SetType(cIVQMLineItem::LineItemType(item.type));
    }
    return department;
}

// Each call sets whole totals from the current mPieceCounts rather than adding to the old ones, so
// it can be repeated without counting a piece twice.
void cVQMTrafficSimulator::UpdateRoadsBudget()
{
    if (!mpRoadsBudget)
        return;
    for (const PricedLineItem& priced : kRoadLineItems)
        if (cIVQMLineItem* item = mpRoadsBudget->GetLineItem(priced.id))
            item->SetFullExpenses(
                MaintenanceOf(priced, mPieceCounts, mTuning.mfNetworkMaintenanceCost.data()));
}

void cVQMTrafficSimulator::UpdateMassTransitBudget()
{
    if (!mpMassTransitBudget)
        return;
    // Rail has to exist before the loop, which passes over missing items and would leave its
    // expenses out of the budget.
    if (!mpMassTransitBudget->GetLineItem(kRailLineItem))
        if (cIVQMLineItem* rail = mpMassTransitBudget->CreateLineItem(kRailLineItem, false))
            rail->SetName(kBudgetStringGroup,
                          kMassTransitDepartmentSpec.lineItems[kRailLineItem - 1].nameInstance);
    for (const PricedLineItem& priced : kMassTransitLineItems)
        if (cIVQMLineItem* item = mpMassTransitBudget->GetLineItem(priced.id))
            item->SetFullExpenses(
                MaintenanceOf(priced, mPieceCounts, mTuning.mfNetworkMaintenanceCost.data()));
}
