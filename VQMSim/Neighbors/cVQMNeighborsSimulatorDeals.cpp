// The deals with the neighbours: suitable connections, proposals, the deal
// list and its totals.
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using Deal = cIVQMNeighborDeal;

// Garbage travels over the first of these kinds that reaches the city.
constexpr std::array<int, 5> kGarbageRoutes = {
    cVQMNeighborsSimulator::kHighway, cVQMNeighborsSimulator::kGroundHighway, cVQMNeighborsSimulator::kAvenue,
    cVQMNeighborsSimulator::kRoad, cVQMNeighborsSimulator::kDirtRoad};
constexpr uint32 kDaysPerYear = 365;

// Proposals' terms: one generator for the process, seeded from the clock.
cJXRandom& DealTermRandom()
{
    // Declared ahead of the reseeder because its callback seeds this generator.
    static cJXRandom random(0xFFFFFFFF);
    static const cVQMDailyReseed sDailyReseed(
        [](uint32 day) { random.Seed(cVQMDailyReseed::SeedFor(day, cVQMNeighborsSimulator::kCLSID)); });
    return random;
}
} // namespace

// Returns this city's own connection, or null, without adding a reference, so the caller must not
// release it. Power and water need an active line; for garbage it is enough that a route exists.
cIVQMNeighborConnection* cVQMNeighborsSimulator::FindConnectionSuitableForDeal(uint32 dealType,
                                                                               cIVQMRegionalCity* city)
{
    tConnectionList candidates;
    switch (dealType)
    {
    case Deal::kBuyPower:
    case Deal::kSellPower:
    case Deal::kBuyWater:
    case Deal::kSellWater:
    {
        const bool power = dealType == Deal::kBuyPower || dealType == Deal::kSellPower;
        GetConnectionsOfTypeToCity(power ? kPowerLine : kPipe, city, candidates);
        for (cIVQMNeighborConnection* candidate : candidates)
        {
            // A buyer needs the neighbour's end live, a seller its own.
            cIVQMNeighborConnection* live =
                Deal::IsBuyingType(dealType) ? FindConnectionOnOtherSide(candidate) : candidate;
            // A buyer's line may have no counterpart on the other side yet; it is then passed over
            // like an inactive one.
            if (live && live->GetIsActive())
                return candidate;
        }
        return nullptr;
    }
    case Deal::kBuyGarbageDisposal:
    case Deal::kSellGarbageDisposal:
        for (int kind : kGarbageRoutes)
        {
            GetConnectionsOfTypeToCity(kind, city, candidates);
            // The order of kGarbageRoutes decides: a city reached by both a highway and a dirt
            // road gets the highway.
            if (!candidates.empty())
                return candidates.front();
        }
        return nullptr;
    default:
        return nullptr;
    }
}

// On success deal carries a reference the caller must release, as CreateDealProposition does. On
// failure it is left untouched. The amount starts at 0 and the deal is not yet on mDeals.
bool cVQMNeighborsSimulator::ProposeDeal(uint32 dealType, cIVQMRegionalCity* city, cIVQMNeighborDeal*& deal)
{
    cIVQMNeighborConnection* connection = FindConnectionSuitableForDeal(dealType, city);
    if (!connection)
        return false;
    cJXAutoRefCount<cVQMNeighborDeal> made(new cVQMNeighborDeal());
    int x = 0, z = 0;
    connection->GetRegionCellOnOtherSideOfConnection(x, z);
    made->SetRegionCellOnOtherSideOfConnection(x, z);
    if (const cJXAutoRefCount<cIVQMRegionalCity> current = CurrentRegionalCity())
        current->GetPosition(x, z);
    made->SetRegionCellOnCitySideOfConnection(x, z);
    made->SetType(dealType);
    made->SetAmount(0);
    // Balances the smart pointer, which drops its own reference on return.
    made->AddRef();
    deal = made;
    return true;
}

// Without commit this is a preview: the proposals are returned but neither enter mDeals nor reach
// the neighbours. With deals disabled it still returns true and leaves the caller's list as it
// was.
bool cVQMNeighborsSimulator::ProposeDeals(tDealList& deals, bool commit)
{
    if (!mbDealsEnabled)
        return true;
    UpdateCommodityStats(mpCity);
    deals.clear();
    tCityList cities;
    GetAdjacentCities(cities, false);
    for (cIVQMRegionalCity* city : cities)
        ProposeDealsWith(city, deals, commit);
    if (!deals.empty() && commit)
    {
        mbLocalDealsChanged = true;
        UpdateDealsInRegionalCities(true, true);
    }
    return true;
}

void cVQMNeighborsSimulator::ProposeDealsWith(cIVQMRegionalCity* city, tDealList& deals, bool commit)
{
    // For each commodity the purchase is tried before the matching sale, in the order power,
    // water, garbage.
    for (uint32 buying : {Deal::kBuyPower, Deal::kBuyWater, Deal::kBuyGarbageDisposal})
        for (uint32 dealType : {buying, Deal::MirroredType(buying)})
            if (IsDealWorthProposing(dealType, city, DealMinimum(dealType)))
                CreateDealProposition(dealType, city, deals, commit);
}

bool cVQMNeighborsSimulator::IsDealWorthProposing(uint32 dealType, cIVQMRegionalCity* city, float minimum)
{
    tDealList existing;
    FindDeals(dealType, city, existing);
    // One deal of a type per neighbour is enough, so an existing one rules out another proposal.
    if (!FindConnectionSuitableForDeal(dealType, city) || !existing.empty())
        return false;
    const cJXAutoRefCount<cIVQMRegionalCity> current = CurrentRegionalCity();
    cIVQMRegionalCity* payer = Deal::IsBuyingType(dealType) ? current.operator->() : city;
    if (!payer || minimum > GetDealMaxAmount(dealType, city))
        return false;
    const double budget = double(payer->GetBudget());
    const double cost = GetDealCost(dealType, minimum, city);
    // The payer must pass all three tests. With a cost of 500, a floor of 1000 and a multiple of
    // 3, the budget has to be above 1500; exactly 1500 is refused.
    return budget > cost && budget > TuningFloat(kPropProposalBudget, 0.0f) &&
           budget > cost * TuningFloat(kPropProposalCostMultiple, 1.0f);
}

void cVQMNeighborsSimulator::CreateDealProposition(uint32 dealType, cIVQMRegionalCity* city, tDealList& deals,
                                                   bool commit)
{
    cIVQMNeighborDeal* proposed = nullptr;
    if (!ProposeDeal(dealType, city, proposed))
        return;
    cJXAutoRefCount<cIVQMNeighborDeal> deal(proposed);
    // The smart pointer took its own reference, so the one handed out by ProposeDeal is given
    // back.
    proposed->Release();
    if (commit)
    {
        deal->SetFlags(Deal::kNotLive, false);
        // The list and the caller share this one object, so the dates set below reach the
        // committed deal too.
        mDeals.push_back(deal);
    }
    deal->SetAmount(0);
    const float shortest = TuningFloat(kPropShortestTerm, 1.0f);
    // A longest term tuned below the shortest is raised to it, so the random range cannot run
    // backwards.
    const float longest = std::max(TuningFloat(kPropLongestTerm, kDefaultLongestTerm), shortest);
    const double years = DealTermRandom().RandomDoubleRangeUniform(shortest, longest + 0.001);
    const uint32 today = Today();
    cHBDate date(today);
    deal->SetCurrentDate(date);
    deal->SetStartDate(date);
    // The term is cut to whole years of 365 days: a draw of 7.6 gives 7 years, or 2555 days. The
    // lower bound of 0 keeps a negative value out of the unsigned cast.
    deal->SetExpirationDate(cHBDate(today + kDaysPerYear * uint32(std::max(0.0, std::floor(years)))));
    deals.push_back(deal);
}

// Puts a finished deal on the list as it stands, without looking for another of the same type, and
// passes it to the cities at once. Null is refused.
bool cVQMNeighborsSimulator::AddDeal(cIVQMNeighborDeal* deal)
{
    if (!deal)
        return false;
    deal->SetFlags(Deal::kNotLive, false);
    mDeals.emplace_back(deal);
    UpdateDealsInRegionalCities(true, true);
    return true;
}

void cVQMNeighborsSimulator::FindDealsAll(tDealList& deals)
{
    // Copies the list, not the deals: a change made to a deal through the copy shows here as well.
    deals = mDeals;
}

void cVQMNeighborsSimulator::FindDeals(uint32 dealType, tDealList& deals)
{
    deals.clear();
    for (cIVQMNeighborDeal* deal : mDeals)
        if (deal->GetType() == dealType)
            deals.emplace_back(deal);
}

void cVQMNeighborsSimulator::FindDeals(uint32 dealType, cIVQMRegionalCity* city, tDealList& deals)
{
    deals.clear();
    // A null city matches the deals whose other side has no city.
    for (cIVQMNeighborDeal* deal : mDeals)
        if (deal->GetType() == dealType && deal->GetCityOnOtherSideOfConnection() == city)
            deals.emplace_back(deal);
}

// Proposals and deals with an ending flag are left out, so they add nothing to the monthly totals.
int64 cVQMNeighborsSimulator::SumDealCosts(bool buying) const
{
    int64 sum = 0;
    for (cIVQMNeighborDeal* deal : mDeals)
        if (Deal::IsBuyingType(deal->GetType()) == buying &&
            !deal->CheckFlagsOr(Deal::kProposed | Deal::kEndingFlags))
            sum += deal->GetCost();
    return sum;
}

int64 cVQMNeighborsSimulator::GetTotalMonthlyNeighborDealIncome()
{
    return SumDealCosts(false);
}

int64 cVQMNeighborsSimulator::GetTotalMonthlyNeighborDealExpense()
{
    return SumDealCosts(true);
}

// Gives the neighbours and this city the whole of mDeals. A city gets its deals before its import
// and export are worked out, and each change flag is cleared once its part has been passed on.
void cVQMNeighborsSimulator::UpdateDealsInRegionalCities(bool localDeals, bool importExport)
{
    if (!localDeals && !importExport)
        return;
    tCityList cities;
    GetAdjacentCities(cities, false);
    // The current city is added by hand so that its own record is updated along with the
    // neighbours'.
    if (const cJXAutoRefCount<cIVQMRegionalCity> current = CurrentRegionalCity())
        cities.emplace_back(current);
    for (cIVQMRegionalCity* city : cities)
    {
        if (localDeals)
            city->SetLocalDeals(mDeals);
        if (importExport)
            city->UpdateImportExport();
    }
    if (localDeals)
        mbLocalDealsChanged = false;
    if (importExport)
        mbImportExportChanged = false;
}
