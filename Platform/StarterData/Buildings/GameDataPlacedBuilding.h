#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Interface/GameDataBoxModel.h"

#include <functional>
#include <span>
#include <vector>

class cIKZPropertyHolder;
class cKZResExemplar;

// A building a player places whole from a building menu rather than grows:
// its exemplar (names, size, box model, what placing it costs, its menu's
// properties), the budget items through which its simulator books its
// upkeep, its lot (the building in the middle of a block of cells, each
// with a tile of the lots' texture) and its box, in a colour of its own.
namespace GameDataFolder
{
class cPackageWriter;

// A budget item as the budget simulator reads it off a building: the
// department that pays, the purpose its simulator asks for, the line item
// (0: the building's type, filled in when it is placed) and the monthly cost
// at full funding, in the treasury's units.
struct sBudgetItem
{
    uint32 department;
    uint32 purpose;
    uint32 line;
    int64 monthlyCost;
};

struct sPlacedBuilding
{
    uint32 exemplarGroup;
    uint32 buildingType;
    // The exemplar's name, for the people reading the data; the name the
    // player sees.
    const char* exemplarName;
    const char* name;
    // What placing it costs, in the treasury's units.
    int64 cost;
    BoxModel box;
    uint32 lotID;
    uint8 lotWidth;
    uint8 lotDepth;
    // The lot's objects take instances from here on, one each: the
    // building, then a tile for every cell. Object instances are unique
    // within the game data.
    uint32 firstLotObjectInstance;
};

// A building exemplar's type, names, size and box model.
void FillBuildingBasics(cKZResExemplar& record, const char* exemplarName, const char* name,
                        const BoxModel& box);
// The items, in order, on the building.
void AddBudgetItems(cIKZPropertyHolder* holder, std::span<const sBudgetItem> items);
// An effect's [strength, radius] as the aura simulator reads it: 32-bit
// values, the radius in cells.
std::vector<uint32> EffectPair(int32 strength, int32 radius);

// The exemplar (its common part, then fillOwn's properties, then its
// menu's), its lot and its box into the open package; false when one could
// not be written.
bool WritePlacedBuilding(cPackageWriter& package, const sPlacedBuilding& building,
                         const std::function<void(cKZResExemplar&)>& fillOwn);
} // namespace GameDataFolder
