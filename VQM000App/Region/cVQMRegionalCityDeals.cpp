// The regional city's messages and its deals with neighbouring cities.
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQMLib/Utility/VQMOpenRegionalCity.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"

#include <algorithm>

namespace
{
// Deals that count toward neither side: not live, cancelled or in trouble.
constexpr uint32 kDealsLeftOutOfTrade = 0xBC;
constexpr uint32 kPowerCommodity = 1;
constexpr uint32 kGarbageCommodity = 3;

// Power, water and garbage pairs give commodities 1, 2 and 3.
uint32 CommodityOfDeal(uint32 dealType)
{
    // The deal types run in buy and sell pairs, so halving the offset gives the pair: kBuyPower +
    // 3 gives 3 >> 1 = 1, and so commodity 2. The type must already lie in the power to garbage
    // range, because a lower one would wrap round in unsigned arithmetic.
    return ((dealType - cIVQMNeighborDeal::kBuyPower) >> 1) + kPowerCommodity;
}

// The city of the region covering a region cell; null when none.
cIVQMRegionalCity* CityAt(cIVQMRegion& region, int32 x, int32 z)
{
    // Either the holder or the city in it can be null, and both cases come back as null.
    cIVQMRegion::tCityHolder* holder = region.GetCity(x, z);
    return holder ? static_cast<cIVQMRegionalCity*>(*holder) : nullptr;
}
} // namespace

// Merging local deals on a file read or a city closing happens in each regional city that gets the
// message, while the other messages act only on the one that is open. The result is true in all
// cases, also for messages that are ignored.
bool cVQMRegionalCity::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    const uint32 type = message->GetType();
    cIVQMCity* city = WL::spVQM ? WL::spVQM->GetCity() : nullptr;
    // The closing message is posted: by the time it arrives its city may be
    // gone already, which counts as that city closing.
    if (type == kMsgCityFileRead ||
        (type == kMsgCityShutDown && (!city || standard->GetIHBUnknown() == static_cast<cIHBUnknown*>(city))))
        MergeLocalDeals();
    else if (city && IsCurrentRegionalCity())
        DoCityMessage(type, standard);
    return true;
}

bool cVQMRegionalCity::IsCurrentRegionalCity()
{
    return VQMOpenRegionalCity() == static_cast<cIVQMRegionalCity*>(this);
}

// Relies on DoMessage having checked that the app and its city exist, and that this is the open
// regional city.
void cVQMRegionalCity::DoCityMessage(uint32 type, cIHBMessage2Standard* message)
{
    cIVQMCity* city = WL::spVQM->GetCity();
    switch (type)
    {
    case kMsgCityInitialized:
        UpdateCityCache(city);
        break;
    case kMsgCityBeforeSave:
        // The cache is refreshed first, so the population steps after it start from the open
        // city's current figures.
        UpdateCityCache(city);
        CalculatePotentialPopulations();
        UpdateExtrapolatedPopulations();
        break;
    case kMsgEdgesReconciled:
        // The third data value tells whether the edges changed; a null message counts as
        // unchanged.
        RebuildConnections(message && message->GetData3() != 0);
        break;
    default:
        break;
    }
}

// The reverse of UpdateLocalDeals. Deals are taken from the back, so local deals A, B are appended
// as B, A. A second call finds the list empty and does nothing.
void cVQMRegionalCity::MergeLocalDeals()
{
    while (!mRecord.mLocalDeals.empty())
    {
        mRecord.mDeals.push_back(mRecord.mLocalDeals.back());
        mRecord.mLocalDeals.pop_back();
    }
}

// Copies the deals that concern the open city into destination, and takes them out of source when
// remove is set. Without an open city, its neighbours simulator or a region, both lists stay as
// they are.
void cVQMRegionalCity::ExtractLocalDeals(tDealList& source, tDealList& destination, bool remove)
{
    cIVQMApp* app = WL::spVQM;
    cIVQMCity* city = app ? app->GetCity() : nullptr;
    cIVQMRegion* region = app ? app->GetRegion() : nullptr;
    if (!city || !city->GetNeighborsSimulator() || !region)
        return;
    const cJXAutoRefCount<cIVQMRegionalCity> current = VQMOpenRegionalCity();
    cIVQMRegionalCity* self = this;
    std::vector<tDealList::iterator> leaving;
    for (auto it = source.begin(); it != source.end(); ++it)
    {
        int32 x = 0, z = 0;
        (*it)->GetRegionCellOnCitySideOfConnection(x, z);
        cIVQMRegionalCity* citySide = CityAt(*region, x, z);
        (*it)->GetRegionCellOnOtherSideOfConnection(x, z);
        cIVQMRegionalCity* otherSide = CityAt(*region, x, z);
        // A deal with no city at one of its ends is dropped from source even when remove is false,
        // and never reaches destination.
        if (!citySide || !otherSide)
        {
            leaving.push_back(it);
            continue;
        }
        // For the open city, any deal it takes part in is local. For another city, only deals
        // between itself and the open city are, in either direction.
        const bool local = self == current ? (citySide == current || otherSide == current)
                                           : ((citySide == current && otherSide == self) ||
                                              (citySide == self && otherSide == current));
        if (!local)
            continue;
        destination.push_back(*it);
        if (remove)
            leaving.push_back(it);
    }
    // Erasing waits until the walk is over, so the loop never steps from an erased element.
    for (auto it : leaving)
        source.erase(it);
}

void cVQMRegionalCity::SetLocalDeals(const tDealList& deals)
{
    mRecord.mLocalDeals.clear();
    // Extraction may drop deals from its source, so it works on a copy and the caller's list stays
    // whole.
    tDealList source = deals;
    ExtractLocalDeals(source, mRecord.mLocalDeals, false);
    UpdateImportExport();
}

void cVQMRegionalCity::GetLocalDeals(tDealList& deals)
{
    deals = mRecord.mLocalDeals;
}

void cVQMRegionalCity::UpdateLocalDeals()
{
    ExtractLocalDeals(mRecord.mDeals, mRecord.mLocalDeals, true);
    for (cIVQMNeighborDeal* deal : mRecord.mDeals)
        deal->SetFlags(cIVQMNeighborDeal::kNotLive, false);
}

void cVQMRegionalCity::UpdateImportExport()
{
    // Totals are rebuilt from zero over both lists, because a deal may have moved from one to the
    // other since the last count.
    for (uint32 commodity = kPowerCommodity; commodity <= kGarbageCommodity; ++commodity)
    {
        tCommodity& stats = Commodity(commodity);
        stats.mImported = 0.0;
        stats.mExported = 0.0;
    }
    for (const tDealList* list : {&mRecord.mDeals, &mRecord.mLocalDeals})
        for (cIVQMNeighborDeal* deal : *list)
            UpdateImportExport(deal);
}

void cVQMRegionalCity::UpdateImportExport(cIVQMNeighborDeal* deal)
{
    cIVQMRegionalCity* otherSide = deal->GetCityOnOtherSideOfConnection();
    if (!otherSide || deal->CheckFlagsOr(kDealsLeftOutOfTrade))
        return;
    const uint32 type = deal->GetType();
    // This range check is what makes the call to CommodityOfDeal below valid.
    if (type < cIVQMNeighborDeal::kBuyPower || type > cIVQMNeighborDeal::kSellGarbageDisposal)
        return;
    const double amount = deal->GetAmount();
    // A buying deal with this city on the other side gives true == true, an export. A selling deal
    // with this city on the city side gives false == false, an export as well. The two mixed cases
    // are imports.
    tCommodity& stats = Commodity(CommodityOfDeal(type));
    // The buying side's city pays and imports; seen from the seller it is
    // the reverse.
    const bool sellsHere =
        cIVQMNeighborDeal::IsBuyingType(type) == (otherSide == static_cast<cIVQMRegionalCity*>(this));
    (sellsHere ? stats.mExported : stats.mImported) += amount;
}
