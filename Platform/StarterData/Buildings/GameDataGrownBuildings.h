#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>
#include <string>
#include <vector>

// The buildings that grow on the generated data folder's zones, one table
// for the building writer and the lot writer: residences and shops at each
// density and wealth, offices of the two wealths that have them, the farm
// and each industry on light and heavy industrial land. A denser building
// is taller and of a darker shade, so that a player tells them apart at a
// glance; each stands on a 2 × 2 lot of its own.
namespace GameDataFolder
{
// Residential and commercial zones come in three densities; industry grows
// on light land (kLow) and on heavy land (kMedium) only, and the farm on
// resource land (kLow).
enum class eDensity : uint8
{
    kLow = 1,
    kMedium = 2,
    kHigh = 3,
};

struct GrownBuilding
{
    uint32 type;
    uint32 lot;
    uint32 modelInstance;
    uint32 texture;
    uint8 purpose;
    uint8 wealth;
    eDensity density;
    const char* name;
    uint32 capacity;
    // Its square footprint's side and its height, in metres.
    float side;
    float height;
    uint32 bgra;
};

// What every building of a purpose shares: its developer's short name and
// kind, the zones it grows on, and what each occupant asks of the city's
// utilities and gives off.
struct GrownPurpose
{
    uint8 purpose;
    // The developer type's short name, followed by its wealth in "$" when
    // the purpose has wealths.
    const char* shortName;
    bool namesWealth;
    uint8 developerKind;
    // A building grows from the zone of its density on, up to the last.
    uint8 firstZone;
    uint8 lastZone;
    // Its densities take the growth stages a denser zone allows.
    bool staged;
    uint32 powerPerOccupant;
    int32 waterPerOccupant;
    // Air and water pollution at its middle, per occupant.
    int32 airPollutionPerOccupant;
    int32 waterPollutionPerOccupant;
    // The garbage it gives off, per occupant.
    int32 garbagePerOccupant;
    // What the building is worth to the treasury per occupant at low
    // wealth; a wealthier building's occupants are worth more.
    int64 valuePerOccupant;
};

// The growth stage of each density of a staged purpose: low density never
// outgrows a low density zone, medium outgrows it and high outgrows a
// medium one.
constexpr uint8 kLowDensityStage = 1;
constexpr uint8 kMediumDensityStage = 4;
constexpr uint8 kHighDensityStage = 7;

std::span<const GrownBuilding> GrownBuildings();
const GrownPurpose& PurposeOf(const GrownBuilding& building);
// The developer type that fills it.
uint32 DeveloperTypeOf(const GrownBuilding& building);
// The zone types its lot takes, lightest first, and its lot's growth stage.
std::vector<uint8> ZoneTypesOf(const GrownBuilding& building);
uint8 GrowthStageOf(const GrownBuilding& building);
// Its developer type's short name ("R$$", "I dirty").
std::string ShortNameOf(const GrownBuilding& building);
// What the treasury assesses the building at, apart from its land.
int64 BuildingValueOf(const GrownBuilding& building);
} // namespace GameDataFolder
