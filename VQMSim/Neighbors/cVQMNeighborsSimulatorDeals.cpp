// The deals with the neighbours. They come with the deals themselves: until
// then the simulator makes, finds and charges none.
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Simulator/cIVQMNeighborDeal.h"

namespace
{
// A deal still only proposed.
constexpr uint32 kDealNotLive = 0x80;
} // namespace

cIVQMNeighborConnection* cVQMNeighborsSimulator::FindConnectionSuitableForDeal(uint32, cIVQMRegionalCity*)
{
    return nullptr;
}

bool cVQMNeighborsSimulator::ProposeDeal(uint32, cIVQMRegionalCity*, cIVQMNeighborDeal*&)
{
    return false;
}

bool cVQMNeighborsSimulator::ProposeDeals(tDealList& deals, bool)
{
    if (mbDealsEnabled)
        deals.clear();
    return true;
}

bool cVQMNeighborsSimulator::AddDeal(cIVQMNeighborDeal* deal)
{
    if (!deal)
        return false;
    deal->SetFlags(kDealNotLive, false);
    mDeals.emplace_back(deal);
    mbLocalDealsChanged = mbImportExportChanged = true;
    return true;
}

void cVQMNeighborsSimulator::FindDealsAll(tDealList& deals)
{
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
    for (cIVQMNeighborDeal* deal : mDeals)
        if (deal->GetType() == dealType && deal->GetCityOnOtherSideOfConnection() == city)
            deals.emplace_back(deal);
}

int64 cVQMNeighborsSimulator::GetTotalMonthlyNeighborDealIncome()
{
    return 0;
}

int64 cVQMNeighborsSimulator::GetTotalMonthlyNeighborDealExpense()
{
    return 0;
}

void cVQMNeighborsSimulator::UpdateCommodityStats(cIVQMCity*) {}

double cVQMNeighborsSimulator::GetDealCost(uint32, double, cIVQMRegionalCity*)
{
    return 0.0;
}

double cVQMNeighborsSimulator::GetDealMaxAmount(uint32, cIVQMRegionalCity*)
{
    return 0.0;
}
