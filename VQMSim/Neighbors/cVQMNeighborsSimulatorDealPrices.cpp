// The deals' tuning and prices, from the cities' commodity figures.
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <algorithm>

namespace
{
using Deal = cIVQMNeighborDeal;
// Amounts below this are no deal at all.
constexpr double kSmallestPricedAmount = 1e-8;

// Buying and selling types come in pairs, so halving the distance from kBuyPower gives the
// commodity: distances 0 and 1 give 1 for power, 2 and 3 give 2 for water, 4 and 5 give 3 for
// garbage.
uint32 CommodityOf(uint32 dealType)
{
    return ((dealType - Deal::kBuyPower) >> 1) + 1;
}
} // namespace

void cVQMNeighborsSimulator::LoadDealTuning()
{
    mpTuning = VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    const cIKZPropertyHolder* tuning = mpTuning ? mpTuning->AsIKZPropertyHolder() : nullptr;
    // If the tuning or its curve is absent, mDealCurve keeps what it held.
    if (cIKZProperty* curve = tuning ? tuning->GetProperty(kPropDealCurve) : nullptr)
        mDealCurve.SetResponseCurveData(curve);
}

// The parameter doubles as the result: a property that is found overwrites this local copy,
// otherwise the caller's fallback comes back unchanged.
float cVQMNeighborsSimulator::TuningFloat(uint32 id, float fallback) const
{
    if (mpTuning)
        cKZPropertyHelp::GetPropertyValue(mpTuning->AsIKZPropertyHolder(), id, fallback);
    return fallback;
}

double cVQMNeighborsSimulator::TuningDouble(uint32 id, double fallback) const
{
    if (mpTuning)
        cKZPropertyHelp::GetPropertyValue(mpTuning->AsIKZPropertyHolder(), id, fallback);
    return fallback;
}

float cVQMNeighborsSimulator::DealMinimum(uint32 dealType) const
{
    switch (CommodityOf(dealType))
    {
    case 1:
        return TuningFloat(kPropMinPowerAmount, 0.0f);
    case 2:
        return TuningFloat(kPropMinWaterAmount, 0.0f);
    default:
        return TuningFloat(kPropMinGarbageAmount, 0.0f);
    }
}

float cVQMNeighborsSimulator::DealCurve(float input) const
{
    return mDealCurve.GetOutputValue(input);
}

// Sorts the two cities into roles by the deal type as seen from this city. Either role may come
// out null, so callers test both before use.
void cVQMNeighborsSimulator::DealParties(uint32 dealType, cIVQMRegionalCity* neighbor,
                                         cIVQMRegionalCity*& buyer, cIVQMRegionalCity*& seller)
{
    cIVQMRegionalCity* current = CurrentRegionalCity();
    buyer = Deal::IsBuyingType(dealType) ? current : neighbor;
    seller = Deal::IsBuyingType(dealType) ? neighbor : current;
}

double cVQMNeighborsSimulator::ExistingDealAmount(uint32 dealType, cIVQMRegionalCity* city)
{
    tDealList deals;
    FindDeals(dealType, city, deals);
    // Counts the first deal found; without one the amount is 0.
    return deals.empty() ? 0.0 : double(deals.front()->GetAmount());
}

double cVQMNeighborsSimulator::GetDealCost(uint32 dealType, double amount, cIVQMRegionalCity* city)
{
    // Also keeps the division by amount further down away from zero.
    if (amount < kSmallestPricedAmount)
        return 0.0;
    cIVQMRegionalCity *buyer = nullptr, *seller = nullptr;
    DealParties(dealType, city, buyer, seller);
    if (!buyer || !seller)
        return 0.0;
    const uint32 c = CommodityOf(dealType);
    // An existing deal is already part of the buyer's imports and the seller's exports. Taking x
    // out of both prices the deal as if it were not yet running.
    const double x = ExistingDealAmount(dealType, city);
    const float k = DealMinimum(dealType) / TuningFloat(kPropDemandFactor, 1.0f) + 1.0f;
    const double unitCost = seller->GetCostPerUnit(c);
    const double low = unitCost * (TuningDouble(kPropLowPriceFactor, 1.0) + 1.0);
    const double high = unitCost * (TuningDouble(kPropHighPriceFactor, 1.0) + 1.0);
    const double need = std::max(double(k), buyer->GetDemanded(c) + buyer->GetExported(c));
    const float r1 =
        DealCurve(float((1.0 - (need - (buyer->GetProduced(c) + buyer->GetImported(c) - x))) / amount));
    // The floor keeps the division below finite for a seller that has nothing.
    const double supply = std::max(kSmallestPricedAmount, seller->GetProduced(c) + seller->GetImported(c));
    // The share of supply the seller would have left. With a supply of 1000, an amount of 100, 700
    // demanded and exported and no deal yet, the curve is asked for 0.2.
    const float r2 =
        DealCurve(float((supply - amount - (seller->GetDemanded(c) + seller->GetExported(c) - x)) / supply));
    // The mean of the two curve values picks the unit price between low and high: with 10 and 20
    // and values of 0.2 and 0.6 it is 14. The bounds are sorted because the tuning may put high
    // below low, and std::clamp requires them in order.
    const double price = std::clamp(low + (high - low) * (double(r1) + double(r2)) * 0.5, std::min(low, high),
                                    std::max(low, high));
    return price * amount;
}

double cVQMNeighborsSimulator::GetDealMaxAmount(uint32 dealType, cIVQMRegionalCity* city)
{
    cIVQMRegionalCity *buyer = nullptr, *seller = nullptr;
    DealParties(dealType, city, buyer, seller);
    if (!city || !buyer || !seller)
        return 0.0;
    const uint32 c = CommodityOf(dealType);
    const double x = ExistingDealAmount(dealType, city);
    const float factor = TuningFloat(kPropDemandFactor, 1.0f);
    const float k = DealMinimum(dealType) / factor + 1.0f;
    // The floor lets a buyer without demand or supply still take a minimum deal: a minimum of 200
    // and a factor of 2 give k = 101 and a need of 202.
    const double need = factor * std::max(double(k), buyer->GetDemanded(c) + buyer->GetExported(c)) -
                        (buyer->GetProduced(c) + buyer->GetImported(c) - x);
    const double surplus = seller->GetProduced(c) + seller->GetImported(c) -
                           (seller->GetDemanded(c) + seller->GetExported(c) - x);
    // The smaller side limits the deal: a need of 150 against a surplus of 350 gives 150. A
    // shortage at the seller or a glut at the buyer turns negative and counts as 0.
    return std::max(0.0, std::min(need, surplus));
}
