// Buildings emptied and filled again on request, and the cheat that turns
// shops into coffee bars.
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/VQMLotDeveloperRandom.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"

namespace
{
constexpr uint32 kCoffeeBarConfiguration = 0x60000C40;
constexpr uint32 kCoffeeBarBuilding = 0x05B80000;
// 9 chances in 100 per visit.
constexpr uint32 kCoffeeBarDraws = 100;
// RandomUint32Uniform(100) draws from a hundred values, and the test refuses only draws above this
// one, so 0 to 8 pass and 9 is the first to fail.
constexpr uint32 kCoffeeBarHighestDraw = 8;
constexpr uint8 kCoffeeBarHighestStage = 3;
constexpr uint32 kCoffeeBarDemolitionFlags = 0x800;
} // namespace

void cVQMLotDeveloper::AbandonBuilding(cIVQMLot* lot, cIVQMLot::VacateReason reason)
{
    lot->SetState(cIVQMLot::kVacant, 0, reason);
}

// Occupants poorer than the building leave it run down.
void cVQMLotDeveloper::ReoccupyBuilding(cIVQMLot* lot, uint32 developerType)
{
    if (!mpBuildingDevelopmentSimulator)
        return;
    // This is the wealth of the people moving in, taken from their developer type; the building's
    // own wealth comes from its lot profile below.
    const cIVQMBuildingOccupant::WealthType wealth = mpBuildingDevelopmentSimulator->GetWealth(developerType);
    // A building of wealth 3 taken by occupants of wealth 1 gives a gap of 2, and by occupants of
    // wealth 2 a gap of 1. With equal or richer occupants the gap is 0 or negative, and the
    // condition from PoweredCondition stands.
    const int gap = GetLotProfile(lot, false).mWealth - wealth;
    cIVQMLot::BuildingCondition condition = PoweredCondition(lot);
    if (gap == 2)
        condition = cIVQMLot::kDistressed2;
    else if (gap == 1)
        condition = cIVQMLot::kDistressed1;
    lot->SetState(cIVQMLot::kOccupied, wealth, cIVQMLot::kUnknownCause);
    lot->SetCondition(condition);
    // The building fills at once to all the capacity it has for this type, not by degrees.
    lot->SetPopulation(developerType, lot->GetAvailableCapacity(developerType, false));
}

// The draw is taken on every call, so that the generator moves alike
// whatever the lot.
void cVQMLotDeveloper::TestCoffeeBar(cIVQMLot* lot)
{
    const uint32 draw = LotDeveloperRandom().RandomUint32Uniform(kCoffeeBarDraws);
    // A yes from this test also proves that the configuration manager exists and knows the coffee
    // bar, which is why the lookup below goes unchecked. Loosening the test means adding checks
    // here.
    if (!CanBecomeCoffeeBar(lot, draw))
        return;
    cIVQMLotConfiguration* coffeeBar =
        WL::spLotConfigurationManager->GetLotConfiguration(kCoffeeBarConfiguration);
    // DemolishLots takes a list, so the lot goes into a list of one. The list lives until the
    // function returns, past the later uses of the lot.
    const cIVQMDemolition::tLotList demolished{cJXAutoRefCount<cIVQMLot>(lot)};
    if (mpDemolition)
        mpDemolition->DemolishLots(true, demolished, cIVQMDemolition::PrivilegeType(0),
                                   kCoffeeBarDemolitionFlags, false, nullptr, nullptr, nullptr);
    const uint16 capacity = mpBuildingDevelopmentSimulator->GetBuildingProfile(kCoffeeBarBuilding).mCapacity;
    if (!mpBuildingDevelopmentSimulator->ClaimConstructionResources(capacity))
        return;
    StartConstruction(lot, coffeeBar, kCoffeeBarBuilding, false);
    // The mark also keeps the lot out of later draws, since CanBecomeCoffeeBar refuses historical
    // lots.
    lot->SetHistorical(true);
}

bool cVQMLotDeveloper::CanBecomeCoffeeBar(cIVQMLot* lot, uint32 draw) const
{
    const cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    const cIVQMLot::HabitationState state = lot->GetState();
    // The null test on the configuration must stay ahead of the calls made through it. Growth
    // stages 0 to 3 may change and stage 4 may not; a lot that is already a coffee bar is refused.
    if (lot->IsHistorical() || !configuration ||
        (state != cIVQMLot::kOccupied && state != cIVQMLot::kVacant) || draw > kCoffeeBarHighestDraw ||
        configuration->GetID() == kCoffeeBarConfiguration ||
        configuration->GetGrowthStage() > kCoffeeBarHighestStage)
        return false;
    cIVQMLotConfigurationManager* configurations = WL::spLotConfigurationManager;
    const cIVQMLotConfiguration* coffeeBar =
        configurations ? configurations->GetLotConfiguration(kCoffeeBarConfiguration) : nullptr;
    if (!coffeeBar)
        return false;
    uint32 width = 0;
    uint32 depth = 0;
    coffeeBar->GetSize(width, depth);
    uint8 lotWidth = 0;
    uint8 lotDepth = 0;
    lot->GetSize(lotWidth, lotDepth);
    // Both sides must match exactly and neither is turned: a lot of 1 by 2 does not take a
    // configuration of 2 by 1.
    return width == lotWidth && depth == lotDepth;
}
