/*
 * Holds the table of grown buildings and a second table of what the buildings of one purpose
 * share, and works out from the two what the exemplar writers need. A building row carries its own
 * identity, size and colour and names its purpose; PurposeOf turns that purpose into the shared
 * row, from which the zones, growth stage, short name and value are derived. Both tables are
 * constant, so the functions keep no state and can be called in any order. A new building must use
 * a purpose that has a row in kGrownPurposes.
 */
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"

#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"

#include <algorithm>
#include <iterator>

namespace GameDataFolder
{
namespace
{
// Industry fouls the air and the water around it, dirty industry most; the
// farm only the water.
constexpr GrownPurpose kGrownPurposes[] = {
    // purpose, short name, names wealth, developer kind, first and last zone, staged,
    // power and water per occupant, air and water pollution per occupant, garbage and value
    // per occupant
    {kHousePurpose, "R", true, 1, 1, 3, true, 1, 2, 0, 0, 1, 25},
    {kShopPurpose, "Cs", true, 2, 4, 6, true, 2, 1, 0, 0, 1, 40},
    {3, "Co", true, 2, 4, 6, true, 2, 1, 0, 0, 1, 50},
    {kFactoryPurpose, "I resource", false, 3, 7, 9, false, 1, 3, 0, 50, 1, 20},
    {kWorksPurpose, "I dirty", false, 3, 8, 9, false, 4, 3, 200, 100, 2, 25},
    {7, "I manufacturing", false, 3, 8, 9, false, 3, 2, 80, 40, 2, 30},
    {8, "I high tech", false, 3, 8, 9, false, 3, 2, 10, 20, 1, 45},
};

// Indexed by the eDensity value itself, which starts at 1, so the leading 0 only fills the slot no
// density names. The stages also pick the share curves of a staged developer and are compared with
// its supply caps: medium's 4 is above the water cap of 3, and high's 7 above the park cap of 6.
constexpr uint8 kStageOfDensity[] = {0, kLowDensityStage, kMediumDensityStage, kHighDensityStage};
// A building's value per occupant against a low-wealth one's, by wealth, in
// tenths: the wealthier pay more tax for each resident or worker.
constexpr int64 kValueTenthsOfWealth[] = {10, 10, 16, 25};
} // namespace

// The span views a static table, so callers may keep pointers to its rows, as
// FirstOfEachDeveloperType does. Row order matters: developers get consecutive instances in the
// order their types first appear here, so a row put in earlier with a new type shifts the
// instances after it.
std::span<const GrownBuilding> GrownBuildings()
{
    using enum eDensity;
    // Residences in blues, shops in violets and pinks, offices in rose and
    // wine, the farm teal and industry green, ochre and turquoise; none reads
    // as a shade of the house's or the shop's colour.
    static constexpr GrownBuilding kGrownBuildings[] = {
        // type, lot, model, texture, purpose, wealth, density, name, capacity, side, height, colour
        {kHouseBuildingType, kHouseLotID, kHouseModelInstance, kHouseTexture, kHousePurpose, 1, kLow,
         "Generated house", kHouseCapacity, 16, 9, kHouseBGRA},
        {kShopBuildingType, kShopLotID, kShopModelInstance, kShopTexture, kShopPurpose, 1, kLow,
         "Generated shop", 8, 16, 7, kShopBGRA},
        {kFactoryBuildingType, kFactoryLotID, kFactoryModelInstance, kFactoryTexture, kFactoryPurpose, 1,
         kLow, "Generated factory", 20, 32, 12, kFactoryBGRA},
        {kWorksBuildingType, kWorksLotID, kWorksModelInstance, kWorksTexture, kWorksPurpose, kWorksWealth,
         kLow, "Generated works", 16, 28, 10, kWorksBGRA},
        {0x0D47B060, 0x0D47D005, 0x0D47B080, 0x0D47B0A0, 1, 2, kLow, "Generated family house", 9, 18, 10,
         0xFF42B2EB},
        {0x0D47B061, 0x0D47D006, 0x0D47B081, 0x0D47B0A1, 1, 3, kLow, "Generated villa", 6, 22, 11,
         0xFFABABF5},
        {0x0D47B062, 0x0D47D007, 0x0D47B082, 0x0D47B0A2, 1, 1, kMedium, "Generated row houses", 30, 24, 18,
         0xFF0E5A86},
        {0x0D47B063, 0x0D47D008, 0x0D47B083, 0x0D47B0A3, 1, 2, kMedium, "Generated town houses", 24, 26, 20,
         0xFF1C98BA},
        {0x0D47B064, 0x0D47D009, 0x0D47B084, 0x0D47B0A4, 1, 3, kMedium, "Generated garden flats", 18, 28, 22,
         0xFF777DC7},
        {0x0D47B065, 0x0D47D00A, 0x0D47B085, 0x0D47B0A5, 1, 1, kHigh, "Generated tenement tower", 60, 24, 40,
         0xFF0C527A},
        {0x0D47B066, 0x0D47D00B, 0x0D47B086, 0x0D47B0A6, 1, 2, kHigh, "Generated apartment tower", 48, 26, 48,
         0xFF007B80},
        {0x0D47B067, 0x0D47D00C, 0x0D47B087, 0x0D47B0A7, 1, 3, kHigh, "Generated luxury tower", 36, 28, 56,
         0xFF545D99},
        {0x0D47B068, 0x0D47D00D, 0x0D47B088, 0x0D47B0A8, 2, 2, kLow, "Generated boutique", 7, 20, 8,
         0xFFF078E6},
        {0x0D47B069, 0x0D47D00E, 0x0D47B089, 0x0D47B0A9, 2, 3, kLow, "Generated gallery", 6, 24, 9,
         0xFFD5BBFA},
        {0x0D47B06A, 0x0D47D00F, 0x0D47B08A, 0x0D47B0AA, 2, 1, kMedium, "Generated market hall", 20, 26, 14,
         0xFFAE24B2},
        {0x0D47B06B, 0x0D47D010, 0x0D47B08B, 0x0D47B0AB, 2, 2, kMedium, "Generated department store", 16, 28,
         16, 0xFFD143B9},
        {0x0D47B06C, 0x0D47D011, 0x0D47B08C, 0x0D47B0AC, 2, 3, kMedium, "Generated arcade", 12, 30, 18,
         0xFFA26DC7},
        {0x0D47B06D, 0x0D47D012, 0x0D47B08D, 0x0D47B0AD, 2, 1, kHigh, "Generated shopping block", 48, 28, 30,
         0xFF851485},
        {0x0D47B06E, 0x0D47D013, 0x0D47B08E, 0x0D47B0AE, 2, 2, kHigh, "Generated shopping centre", 40, 30, 36,
         0xFF75175E},
        {0x0D47B06F, 0x0D47D014, 0x0D47B08F, 0x0D47B0AF, 2, 3, kHigh, "Generated luxury mall", 32, 32, 42,
         0xFF943B8B},
        {0x0D47B070, 0x0D47D015, 0x0D47B090, 0x0D47B0B0, 3, 2, kMedium, "Generated office block", 24, 24, 26,
         0xFFE04F8B},
        {0x0D47B071, 0x0D47D016, 0x0D47B091, 0x0D47B0B1, 3, 3, kMedium, "Generated business centre", 20, 26,
         30, 0xFFF0848D},
        {0x0D47B072, 0x0D47D017, 0x0D47B092, 0x0D47B0B2, 3, 2, kHigh, "Generated office tower", 56, 26, 60,
         0xFF9E204A},
        {0x0D47B073, 0x0D47D018, 0x0D47B093, 0x0D47B0B3, 3, 3, kHigh, "Generated headquarters tower", 44, 28,
         72, 0xFFBD4246},
        {0x0D47B074, 0x0D47D019, 0x0D47B094, 0x0D47B0B4, kWorksPurpose, kWorksWealth, kMedium,
         "Generated smelter", 40, 32, 18, 0xFF1A8F23},
        {0x0D47B075, 0x0D47D01A, 0x0D47B095, 0x0D47B0B5, 7, 2, kLow, "Generated workshop", 20, 24, 9,
         0xFFE0BC28},
        {0x0D47B076, 0x0D47D01B, 0x0D47B096, 0x0D47B0B6, 7, 2, kMedium, "Generated assembly plant", 44, 30,
         16, 0xFF9E6816},
        {0x0D47B077, 0x0D47D01C, 0x0D47B097, 0x0D47B0B7, 8, 3, kLow, "Generated laboratory", 18, 22, 8,
         0xFF3FE0D6},
        {0x0D47B078, 0x0D47D01D, 0x0D47B098, 0x0D47B0B8, 8, 3, kMedium, "Generated chip plant", 36, 28, 14,
         0xFF14855B},
    };
    // Adding or removing a row means changing both counts with it, since each building brings one
    // lot.
    static_assert(std::size(kGrownBuildings) == kBuildingTypeCount);
    static_assert(std::size(kGrownBuildings) == kLotCount);
    return kGrownBuildings;
}

const GrownPurpose& PurposeOf(const GrownBuilding& building)
{
    // The result is dereferenced as it stands, so the building's purpose must be in the table;
    // purposes 1, 2, 3, 5, 6, 7 and 8 are.
    return *std::find_if(std::begin(kGrownPurposes), std::end(kGrownPurposes),
                         [&building](const GrownPurpose& purpose)
                         { return purpose.purpose == building.purpose; });
}

// Density plays no part, so the row houses and the tenement tower, both of purpose 1 and wealth 1,
// share the house's developer.
uint32 DeveloperTypeOf(const GrownBuilding& building)
{
    return cVQMBuildingDevelopmentSimulator::GetDeveloperType_Static(building.purpose, building.wealth);
}

std::vector<uint8> ZoneTypesOf(const GrownBuilding& building)
{
    const GrownPurpose& purpose = PurposeOf(building);
    std::vector<uint8> zones;
    // Each density step skips one zone at the light end. Medium row houses start at 1 + 2 - 1 = 2
    // and take zones 2 and 3; the low density farm takes 7, 8 and 9. A density beyond the
    // purpose's last zone, such as kHigh for dirty industry (8 + 3 - 1 = 10, past 9), gives an
    // empty list.
    for (uint8 zone = uint8(purpose.firstZone + uint8(building.density) - 1); zone <= purpose.lastZone;
         ++zone)
        zones.push_back(zone);
    return zones;
}

uint8 GrowthStageOf(const GrownBuilding& building)
{
    // Industry stays at stage 1 whatever its density, so the medium smelter does too; this matches
    // its developer, which is written with a single stage curve.
    return PurposeOf(building).staged ? kStageOfDensity[uint8(building.density)] : kLowDensityStage;
}

std::string ShortNameOf(const GrownBuilding& building)
{
    const GrownPurpose& purpose = PurposeOf(building);
    return purpose.shortName + (purpose.namesWealth ? std::string(building.wealth, '$') : std::string());
}
int64 BuildingValueOf(const GrownBuilding& building)
{
    // A wealth above 3 takes the last factor instead of reading past the table.
    const size_t wealth = std::min<size_t>(building.wealth, std::size(kValueTenthsOfWealth) - 1);
    // Multiplying before dividing keeps the tenths, as 16 / 10 alone would be cut to 1. The family
    // house, with 9 occupants at 25 and wealth 2, comes to 25 * 9 * 16 / 10 = 360; any remainder
    // is dropped.
    return PurposeOf(building).valuePerOccupant * int64(building.capacity) * kValueTenthsOfWealth[wealth] /
           10;
}
} // namespace GameDataFolder
