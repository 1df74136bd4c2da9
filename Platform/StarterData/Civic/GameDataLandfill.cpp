/*
 * Puts the landfill's trucks into a package the caller has open: first the box model, then the
 * vehicle exemplar, then a Lua script. The records find one another by constants alone: the
 * exemplar's model key names the box, and the script's group_id is the number the exemplar carries
 * as its group. WriteLandfill stops at the first write that fails and takes nothing back that was
 * written before it.
 */
#include "Platform/StarterData/Civic/GameDataLandfill.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBoxModel.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
using cAutomataCatalog = cVQMAutomataExemplarCatalog;

constexpr BoxModel kGarbageTruckBox{kGarbageTruckModelGroup, kGarbageTruckModelInstance, kGarbageTruckTexture,
                                    kGarbageTruckBGRA,       kGarbageTruckSide,          kGarbageTruckHeight};

// The vehicle manager makes the group's trucks from this exemplar.
void FillGarbageTruck(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, cVQMVehicleManager::kVehicleExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString(kGarbageTruckName), false);
    // The group goes in twice, as a list of one occupant group and as the single automata group
    // below; both must stay equal to the script's group_id.
    cKZPropertyHelp::SetPropertyValue(holder, cAutomataCatalog::kPropOccupantGroups,
                                      std::vector<uint32>{kGarbageTruckGroup});
    record.AddProperty(cAutomataCatalog::kPropAutomataGroup, kGarbageTruckGroup, false);
    // Type, group, instance, in that order; the last two are those of kGarbageTruckBox.
    cKZPropertyHelp::SetPropertyValue(
        holder, cAutomataCatalog::kPropModelKey,
        std::vector<uint32>{kModelType, kGarbageTruckModelGroup, kGarbageTruckModelInstance});
}

// The generator is transient and takes its trucks with it (flags the zone
// sets); here it follows the roads, so that a truck comes out on one.
std::string LandfillScript()
{
    // Stands bare as a Lua table key and quoted in the automata lists, so it must be a valid Lua
    // identifier.
    const std::string group = kGarbageTruckScriptGroup;
    // The first line, "--#-package:45#", is a comment to Lua itself. The "x = x or {}" lines keep
    // what earlier scripts put in the tables; a plain "= {}" would drop it. The radii pass through
    // int, so 16.0f is written as 16, and a fraction would be cut off.
    return "--#-package:" + std::to_string(kLandfillScriptPackage) +
           "#\n"
           "automata_group = automata_group or {}\n"
           "generator = generator or {}\n"
           "attractor = attractor or {}\n"
           "automata_group." +
           group + " = { group_id = " + std::to_string(kGarbageTruckGroup) +
           ", class_id = " + std::to_string(cVQMAutomataScriptSystem::kVehicleClass) +
           ", kph = { 20, 30 } }\n"
           "generator." +
           kGarbageTruckGeneratorTemplate + " = { radius = { 0, " +
           std::to_string(int(kGarbageTruckGeneratorRadius)) +
           " }, count = 1, max_count = 1, rate = 20, follow_roads = true, automata = { \"" + group +
           "\" } }\n"
           "attractor." +
           kGarbageTruckAttractorTemplate +
           " = { radius = " + std::to_string(int(kGarbageTruckAttractorRadius)) + ", automata = { \"" +
           group + "\" } }\n";
}
} // namespace

bool WriteLandfill(cPackageWriter& package, std::string& error)
{
    if (!WriteBoxModel(package, kGarbageTruckBox) ||
        !package.Exemplar({cIKZResExemplar::kType, kGarbageTruckExemplarGroup, kGarbageTruckExemplarInstance},
                          FillGarbageTruck))
        return error = "cannot write the garbage truck or its model", false;
    // The assignment to error runs only when Raw fails; the comma then makes the whole expression
    // false.
    return package.Raw({KZLuaHelp::kScriptResourceType, cVQMAutomataScriptSystem::kScriptGroup,
                        kLandfillScriptInstance},
                       LandfillScript()) ||
           (error = "cannot write the landfill's automata script", false);
}
} // namespace GameDataFolder
