/*
 * Holds one constant table that ties each data view to its panel button, the grid and colour ramp
 * painted on the map, the buildings lit with it, and its legend. Most colours are named once as
 * plain RGB, then used both in a ramp, where ARGB adds the opacity, and in the legend, so swatch
 * and map agree. The ramps and legends are constants with static storage, because the table's rows
 * hold only spans onto them. Callers walk the table through DataViews or look up one row with
 * FindDataView. The two text functions compute resource numbers from the view's number, so
 * exemplars and text resources that use them refer to the same words.
 */
#include "Platform/StarterData/Interface/GameDataDataViewTable.h"

#include <array>

namespace GameDataFolder
{
namespace
{
// The legend texts lie in one range per view: its title, then its rows.
constexpr uint32 kLegendTitleTextBase = 0x8A0B4800;
// The titles have the 0x100 numbers below this base to themselves, so view numbers must stay under
// 256. The highest in the table, 32, gives title 0x8A0B4820.
constexpr uint32 kLegendRowTextBase = 0x8A0B4900;
// This is the spacing between two views' row texts. A legend with more rows would run into the
// numbers of the next view.
constexpr uint32 kLegendRowsPerView = 16;

// Data sources of the manager.
constexpr uint32 kLandValueSource = 2;
constexpr uint32 kPoliceSource = 3;
// A source's number need not be its view's: crime is source 4 but view 30. The table therefore
// names both.
constexpr uint32 kCrimeSource = 4;
constexpr uint32 kFireSource = 5;
constexpr uint32 kPowerSource = 7;
constexpr uint32 kAirPollutionSource = 8;
constexpr uint32 kCongestionSource = 9;
constexpr uint32 kWaterSource = 10;
constexpr uint32 kWaterPollutionSource = 24;
constexpr uint32 kGarbageSource = 25;
constexpr uint32 kEducationSource = 27;
constexpr uint32 kHealthSource = 28;

// Highlight kinds of the manager.
constexpr uint32 kLightSchools = 1;
constexpr uint32 kLightHospitals = 2;
constexpr uint32 kLightFireStations = 3;
constexpr uint32 kLightPoliceStations = 4;
// The crime row gives this kind without colours, so neither lots nor rings are drawn for it.
constexpr uint32 kLightCrimeHotspot = 5;
constexpr uint32 kLightGarbageBuildings = 6;
constexpr uint32 kLightPowerPlants = 7;
constexpr uint32 kLightWaterProducers = 8;

// The pollution simulator's values that fill its displays.
constexpr uint32 kAirPollutionTop = 27000;
constexpr uint32 kWaterPollutionTop = 32000;
constexpr uint32 kGarbageTop = 27000;

constexpr uint32 kClear = 0;
// Lit buildings show white on the map: their lots, and where their service
// falls to half.
constexpr uint32 kFootprintARGB = 0xE0FFFFFF;
// Only the police, fire, education and health rows pass this; the other rows leave the ring colour
// at 0, which draws none.
constexpr uint32 kRingARGB = 0xFFFFFFFF;

// Puts the opacity into the top byte: ARGB(0xC8, 0xF0D040) gives 0xC8F0D040. The colour must fit
// in 24 bits, or its upper bits would mix into the opacity.
constexpr uint32 ARGB(uint32 alpha, uint32 rgb)
{
    return alpha << 24 | rgb;
}

// Power: the supply grid holds 1 for a wired cell without power and 2 for a
// powered one.
constexpr uint32 kPoweredRGB = 0xF0D040;
constexpr uint32 kUnpoweredRGB = 0xE04030;
// Positions and colours alternate, with the positions rising. The stops 0, 1 and 2 are neighbours,
// so no whole value falls between the red and the yellow.
constexpr uint32 kPowerRamp[] = {0, kClear, 1, ARGB(0xC8, kUnpoweredRGB), 2, ARGB(0xC8, kPoweredRGB)};
// The order here is that of the legend's rows and need not follow the ramp. A row's index also
// picks its text resource, so exemplar and texts must both be written from the same order.
constexpr sLegendRow kPowerLegend[] = {{kPoweredRGB, "Powered"}, {kUnpoweredRGB, "No power"}};

// Water: bit 0 of a cell is water, bits 1 and 2 a building's lot, bit 3 a
// pipe; every one of the sixteen values is a stop of its own.
constexpr uint32 kWateredRGB = 0x3A8CF0;
constexpr uint32 kDryRGB = 0xE04030;
constexpr uint32 kDryPipeRGB = 0x8A9099;
// Builds the sixteen (position, colour) pairs as one flat array, with value v's position at 2v and
// its colour at 2v + 1.
constexpr std::array<uint32, 32> WaterRamp()
{
    std::array<uint32, 32> ramp{};
    for (uint32 value = 0; value < 16; ++value)
    {
        ramp[2 * value] = value;
        // The first matching test wins: water hides everything else, and a dry lot hides a dry
        // pipe. So 9 (pipe and water) is blue, 10 (pipe and lot) is red, 8 is the fainter grey and
        // 0 stays clear.
        ramp[2 * value + 1] = value & 1   ? ARGB(0xC8, kWateredRGB)
                              : value & 6 ? ARGB(0xC8, kDryRGB)
                              : value & 8 ? ARGB(0xA0, kDryPipeRGB)
                                          : kClear;
    }
    return ramp;
}
// The result needs a named constant, since the table's span would otherwise point into a temporary
// array.
constexpr std::array<uint32, 32> kWaterSupplyRamp = WaterRamp();
constexpr sLegendRow kWaterLegend[] = {
    {kWateredRGB, "Water"}, {kDryRGB, "No water"}, {kDryPipeRGB, "Dry pipe"}};

// A ramp that stays clear up to a value, fades in to its light colour and
// darkens to its heavy colour at the top.
constexpr std::array<uint32, 8> FadeInRamp(uint32 clearUpTo, uint32 lightAt, uint32 lightARGB,
                                           uint32 heavyARGB)
{
    // The second stop keeps the light colour at zero opacity, so the fade changes only the opacity
    // and doesn't pass through black. For smog the stops are 0: 0, 132: 0x00B0A080, 160:
    // 0x90B0A080 and 255: 0xD8705030. The arguments must satisfy 0 < clearUpTo < lightAt < 255 to
    // keep the positions rising.
    return {0, kClear, clearUpTo, lightARGB & 0xFFFFFF, lightAt, lightARGB, 255, heavyARGB};
}

// The pollutions: a signed source paints its clean value at 128, its
// display's top at 255; a trace stays clear.
constexpr uint32 kSmogRGB = 0xB0A080;
constexpr uint32 kHeavySmogRGB = 0x705030;
// The clear part ends at 132, four steps above the clean value of 128, so values below clean stay
// unpainted as well.
constexpr auto kAirPollutionRamp = FadeInRamp(132, 160, ARGB(0x90, kSmogRGB), ARGB(0xD8, kHeavySmogRGB));
constexpr sLegendRow kAirPollutionLegend[] = {{kSmogRGB, "Light smog"}, {kHeavySmogRGB, "Heavy smog"}};

constexpr uint32 kMurkyRGB = 0x70A0A0;
constexpr uint32 kFoulRGB = 0x506020;
constexpr auto kWaterPollutionRamp = FadeInRamp(132, 160, ARGB(0x90, kMurkyRGB), ARGB(0xD8, kFoulRGB));
constexpr sLegendRow kWaterPollutionLegend[] = {{kMurkyRGB, "Murky"}, {kFoulRGB, "Foul"}};

constexpr uint32 kLitterRGB = 0xC0A070;
constexpr uint32 kHeapsRGB = 0x806020;
constexpr auto kGarbageRamp = FadeInRamp(132, 160, ARGB(0x90, kLitterRGB), ARGB(0xD8, kHeapsRGB));
constexpr sLegendRow kGarbageLegend[] = {{kLitterRGB, "Some litter"}, {kHeapsRGB, "Heaps"}};

// Crime, police and fire: 0 to 255 a tract.
constexpr uint32 kSomeCrimeRGB = 0xE08040;
constexpr uint32 kMuchCrimeRGB = 0xC02020;
// Crime counts up from 0 instead of 128, so its thresholds lie much lower than those of the
// pollutions.
constexpr auto kCrimeRamp = FadeInRamp(8, 48, ARGB(0xA0, kSomeCrimeRGB), ARGB(0xD8, kMuchCrimeRGB));
constexpr sLegendRow kCrimeLegend[] = {{kSomeCrimeRGB, "Some crime"}, {kMuchCrimeRGB, "Much crime"}};

constexpr uint32 kSomePoliceRGB = 0xA0C0F0;
constexpr uint32 kFullPoliceRGB = 0x2050C0;
// Unlike FadeInRamp, this starts visibly at 1: even the faintest cover differs from none at all.
constexpr uint32 kPoliceRamp[] = {0, kClear, 1, ARGB(0x60, kSomePoliceRGB), 255, ARGB(0xC8, kFullPoliceRGB)};
constexpr sLegendRow kPoliceLegend[] = {{kSomePoliceRGB, "Some cover"}, {kFullPoliceRGB, "Full cover"}};

constexpr uint32 kSomeFireRGB = 0xF0C0A0;
constexpr uint32 kFullFireRGB = 0xD04010;
constexpr uint32 kFireRamp[] = {0, kClear, 1, ARGB(0x60, kSomeFireRGB), 255, ARGB(0xC8, kFullFireRGB)};
constexpr sLegendRow kFireLegend[] = {{kSomeFireRGB, "Some cover"}, {kFullFireRGB, "Full cover"}};

// Education and health: the residents' average quotient, 0 to 200; 0 is a
// tract without residents.
constexpr uint32 kLowRGB = 0xE04030;
constexpr uint32 kMiddlingRGB = 0xF0D040;
constexpr uint32 kHighRGB = 0x40B040;
// The opacity is the same from 1 upwards and only the hue tells the quotient. The step from 0 to 1
// keeps a tract without residents apart from one with a very low average.
constexpr uint32 kQuotientRamp[] = {
    0, kClear, 1, ARGB(0xB0, kLowRGB), 100, ARGB(0xB0, kMiddlingRGB), 200, ARGB(0xB0, kHighRGB)};
// Education and health share these rows, yet each writes the words under its own numbers, as those
// depend on the view.
constexpr sLegendRow kQuotientLegend[] = {{kLowRGB, "Low"}, {kMiddlingRGB, "Middling"}, {kHighRGB, "High"}};

// Land value, in purples from cheap to dear.
constexpr uint32 kCheapLandRGB = 0x801090;
constexpr uint32 kMiddlingLandRGB = 0xC020D0;
constexpr uint32 kDearLandRGB = 0xFF70FF;
constexpr uint32 kLandValueRamp[] = {0,   kClear,
                                     1,   ARGB(0xE0, kCheapLandRGB),
                                     100, ARGB(0xE0, kMiddlingLandRGB),
                                     200, ARGB(0xE0, kDearLandRGB)};
constexpr sLegendRow kLandValueLegend[] = {
    {kCheapLandRGB, "Cheap land"}, {kMiddlingLandRGB, "Middling"}, {kDearLandRGB, "Dear land"}};

// Congestion: 0 without traffic, 1 flowing freely, up to 255 jammed.
constexpr uint32 kFlowingRGB = 0x40C040;
constexpr uint32 kBusyRGB = 0xF0D040;
constexpr uint32 kJammedRGB = 0xA01010;
// Yellow is reached at 64, a quarter of the way up, which leaves the remaining 191 steps for the
// change to red.
constexpr uint32 kCongestionRamp[] = {
    0, kClear, 1, ARGB(0xC0, kFlowingRGB), 64, ARGB(0xC8, kBusyRGB), 255, ARGB(0xD8, kJammedRGB)};
constexpr sLegendRow kCongestionLegend[] = {
    {kFlowingRGB, "Flowing"}, {kBusyRGB, "Busy"}, {kJammedRGB, "Jammed"}};

// Zones: the mini map's own colours of medium density (and of farms).
constexpr sLegendRow kZonesLegend[] = {
    {0x44CC22, "Residential"}, {0x3D6EB8, "Commercial"}, {0xC6B733, "Industrial"}, {0xD0D030, "Farms"}};

// The glyphs' colours, as the panel's buttons have them.
constexpr uint32 kUtilityGlyphRGB = 0x9A5A00;
constexpr uint32 kWaterGlyphRGB = 0x1F4FA0;
constexpr uint32 kLandGlyphRGB = 0x5A4A2A;
constexpr uint32 kCivicGlyphRGB = 0x6A2A8A;
constexpr uint32 kAlarmGlyphRGB = 0x8A2A1A;
constexpr uint32 kTransportGlyphRGB = 0x404850;
constexpr uint32 kZoneGlyphRGB = 0x1F7A3A;

// The order decides the button's place. "None" comes first and the larger map last, so the
// thirteen rows fill the small layout's three columns of five exactly, and another row would need
// a fourth column. View numbers must be unique, because exemplar and text numbers are derived from
// them. Members a row omits keep their defaults: zones has source 0 and an empty ramp, and colours
// only the mini map.
constexpr sDataView kDataViews[] = {
    {.view = kPowerView,
     .button = {kPowerViewButton, "Power", "Power: which places have it", 0, eGlyph::kPowerPlant,
                kUtilityGlyphRGB},
     .painting = {kPowerSource, kPowerRamp},
     .highlights = {kLightPowerPlants, kFootprintARGB},
     .title = "Power",
     .legend = kPowerLegend},
    {.view = kWaterView,
     .button = {kWaterViewButton, "Water", "Water: which places have it", 0, eGlyph::kWater, kWaterGlyphRGB},
     .painting = {kWaterSource, kWaterSupplyRamp},
     .highlights = {kLightWaterProducers, kFootprintARGB},
     .title = "Water",
     .legend = kWaterLegend},
    {.view = kGarbageView,
     .button = {kGarbageViewButton, "Garbage", "Garbage left in the streets", 0, eGlyph::kGarbage,
                kUtilityGlyphRGB},
     .painting = {kGarbageSource, kGarbageRamp, kGarbageTop},
     .highlights = {kLightGarbageBuildings, kFootprintARGB},
     .title = "Garbage",
     .legend = kGarbageLegend},
    {.view = kCongestionView,
     .button = {kTrafficViewButton, "Traffic", "Traffic: where it flows and where it jams", 0,
                eGlyph::kTraffic, kTransportGlyphRGB},
     .painting = {kCongestionSource, kCongestionRamp},
     .title = "Traffic",
     .legend = kCongestionLegend},
    {.view = kAirPollutionView,
     .button = {kAirPollutionViewButton, "Smog", "Air pollution", 0, eGlyph::kFactory, kLandGlyphRGB},
     .painting = {kAirPollutionSource, kAirPollutionRamp, kAirPollutionTop},
     .title = "Air pollution",
     .legend = kAirPollutionLegend},
    {.view = kWaterPollutionView,
     .button = {kWaterPollutionViewButton, "Dirty water", "Water pollution", 0, eGlyph::kWater,
                kLandGlyphRGB},
     .painting = {kWaterPollutionSource, kWaterPollutionRamp, kWaterPollutionTop},
     .title = "Water pollution",
     .legend = kWaterPollutionLegend},
    {.view = kLandValueView,
     .button = {kLandValueViewButton, "Land value", "Land value: what the land is worth", 0, eGlyph::kCoin,
                kCivicGlyphRGB},
     .painting = {kLandValueSource, kLandValueRamp},
     .title = "Land value",
     .legend = kLandValueLegend},
    {.view = kZonesView,
     .button = {kZonesViewButton, "Zones", "Zones on the map", 0, eGlyph::kZone, kZoneGlyphRGB},
     .miniMapZones = true,
     .title = "Zones",
     .legend = kZonesLegend},
    {.view = kCrimeView,
     .button = {kCrimeViewButton, "Crime", "Crime and where it is worst", 0, eGlyph::kMask, kAlarmGlyphRGB},
     .painting = {kCrimeSource, kCrimeRamp},
     .highlights = {kLightCrimeHotspot},
     .title = "Crime",
     .legend = kCrimeLegend},
    {.view = kPoliceView,
     .button = {kPoliceViewButton, "Police", "Police: where the stations reach", 0, eGlyph::kPolice,
                kWaterGlyphRGB},
     .painting = {kPoliceSource, kPoliceRamp},
     .highlights = {kLightPoliceStations, kFootprintARGB, kRingARGB},
     .title = "Police cover",
     .legend = kPoliceLegend},
    {.view = kFireView,
     .button = {kFireViewButton, "Fire", "Fire: where the stations reach", 0, eGlyph::kFire, kAlarmGlyphRGB},
     .painting = {kFireSource, kFireRamp},
     .highlights = {kLightFireStations, kFootprintARGB, kRingARGB},
     .title = "Fire cover",
     .legend = kFireLegend},
    {.view = kEducationView,
     .button = {kEducationViewButton, "Education", "Education: how well taught the residents are", 0,
                eGlyph::kSchool, kCivicGlyphRGB},
     .painting = {kEducationSource, kQuotientRamp},
     .highlights = {kLightSchools, kFootprintARGB, kRingARGB},
     .title = "Education",
     .legend = kQuotientLegend},
    {.view = kHealthView,
     .button = {kHealthViewButton, "Health", "Health: how healthy the residents are", 0, eGlyph::kHealth,
                kAlarmGlyphRGB},
     .painting = {kHealthSource, kQuotientRamp},
     .highlights = {kLightHospitals, kFootprintARGB, kRingARGB},
     .title = "Health",
     .legend = kQuotientLegend},
};
} // namespace

// The span looks onto the constant table itself, so it stays valid for the whole run and copies
// nothing.
std::span<const sDataView> DataViews()
{
    return kDataViews;
}

// Searches the rows in order and returns a pointer into the constant table, which the caller must
// not free.
const sDataView* FindDataView(uint32 view)
{
    for (const sDataView& row : kDataViews)
        if (row.view == view)
            return &row;
    return nullptr;
}

uint32 LegendTitleText(uint32 view)
{
    return kLegendTitleTextBase + view;
}

// Power is view 7, so its row 1, "No power", gets 0x8A0B4900 + 0x70 + 1 = 0x8A0B4971. The row
// isn't checked here: row 16 of view 7 would give 0x8A0B4980, the first row of view 8.
uint32 LegendRowText(uint32 view, size_t row)
{
    return kLegendRowTextBase + view * kLegendRowsPerView + uint32(row);
}
} // namespace GameDataFolder
