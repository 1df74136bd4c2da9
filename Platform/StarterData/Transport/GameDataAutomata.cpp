/*
 * Writes walkers, a road worker, their flat models and the script that sets the walkers going into
 * an open package. WriteAutomata runs the steps in a fixed order and stops at the first that
 * fails. The exemplars share one filler and one model and differ in type, group, name and
 * instance, while the script reaches the walkers through their group number. FillWalkerExemplar
 * and WriteSquareModel can also be called from outside, for further automata or models of the same
 * make.
 */
#include "Platform/StarterData/Transport/GameDataAutomata.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataPlayerDrive.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <string>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
// The caller picks the type, which decides the manager that catalogues the automaton, and the
// group by which it is asked for; the model is the same for all.
void FillWalkerExemplar(cKZResExemplar& exemplar, uint32 type, uint32 group, const char* name)
{
    cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
    exemplar.AddProperty(kExemplarTypeProperty, type, false);
    exemplar.AddProperty(kExemplarNameProperty, cJXString(name), false);
    // The group is stored twice, as a list of occupant groups with one entry and as the single
    // automata group.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMAutomataExemplarCatalog::kPropOccupantGroups,
                                      std::vector<uint32>{group});
    exemplar.AddProperty(cVQMAutomataExemplarCatalog::kPropAutomataGroup, group, false);
    // The key has to match the one WriteAutomatonModels gives the walker's model.
    cKZPropertyHelp::SetPropertyValue(
        holder, cVQMAutomataExemplarCatalog::kPropModelKey,
        std::vector<uint32>{kModelType, kAutomatonModelGroup, kAutomatonModelInstance});
}

namespace
{
// Shares group and name with the vehicle variant below; only the exemplar type tells the two
// records' contents apart.
void FillAutomaton(cKZResExemplar& exemplar)
{
    FillWalkerExemplar(exemplar, kAutomatonExemplarType, kAutomatonGroup, kAutomatonName);
}

// The walker as the vehicle manager catalogues it, so that the city can
// make the scripted group, which takes the vehicle class.
void FillVehicleAutomaton(cKZResExemplar& exemplar)
{
    FillWalkerExemplar(exemplar, cVQMVehicleManager::kVehicleExemplarType, kAutomatonGroup, kAutomatonName);
}

// Looks like the walker, but has its own group, so the script's generator, which names only the
// walkers' group, does not ask for it.
void FillWorker(cKZResExemplar& exemplar)
{
    FillWalkerExemplar(exemplar, kWorkerExemplarType, kWorkerGroup, kWorkerName);
}

bool WriteAutomatonModels(cPackageWriter& package)
{
    // The crew vehicle's model has the same instance number as the vehicle walker's exemplar,
    // 0x0D47A0C8. They do not clash, because a record's key also holds its type and group, and
    // those differ.
    return WriteSquareModel(package, kAutomatonModelGroup, kAutomatonModelInstance, kAutomatonModelSide) &&
           WriteSquareModel(package, kCrewVehicleModelGroup, kCrewVehicleModelInstance,
                            kCrewVehicleModelSide);
}
// Package 1 of the automata scripts' group; the automata group takes the
// vehicle class, which the automata director makes, and the city's vehicle
// manager makes its automata from the vehicle exemplar of the group.
std::string AutomataScript()
{
    // Held as strings because adding two character pointers would not compile, and because both
    // names occur more than once: the occupant group names the generator, and the generator and
    // attractor name the walkers' group. A name spelled differently in one place would break that
    // link.
    const std::string walker = kScriptedAutomataGroup;
    const std::string generator = kScriptedGenerator;
    // The tables are assigned outright, replacing any of the same name. Packages that add to
    // automata_group, such as the ferry's 43 and the airport's 44, therefore have to load after
    // this one.
    return "--#-package:1#\n"
           "automata_group = {\n"
           "    " +
           walker + " = { group_id = " + std::to_string(kAutomatonGroup) +
           ", class_id = " + std::to_string(cVQMAutomataScriptSystem::kVehicleClass) +
           ", kph = { 10, 20 } },\n"
           "}\n"
           "occupant_group = {\n"
           "    " +
           std::string(kScriptedOccupantGroup) +
           " = { group_id = " + std::to_string(kScriptedOccupantGroupID) + ", controllers = { \"" +
           generator +
           "\" } },\n"
           "}\n"
           "attractor = {\n"
           "    " +
           std::string(kScriptedAttractor) + " = { radius = 50, automata = { \"" + walker +
           "\" } },\n"
           "}\n"
           "generator = {\n"
           "    " +
           generator + " = { radius = 30, count = 2, rate = 1, automata = { \"" + walker +
           "\" } },\n"
           "}\n";
}

// The text goes in as it is, under the resource type and group of the automata scripts; only the
// instance is this script's own.
bool WriteAutomataScript(cPackageWriter& package)
{
    return package.Raw(
        {KZLuaHelp::kScriptResourceType, cVQMAutomataScriptSystem::kScriptGroup, kAutomataScriptInstance},
        AutomataScript());
}
} // namespace

// Writes no texture: the model only names the DXT1 texture's instance, which has to be in the game
// data for the square to be drawn with it.
bool WriteSquareModel(cPackageWriter& package, uint32 group, uint32 instance, float side)
{
    const std::vector<uint8> model = nModelRecordBuilder::Build(
        nModelRecordBuilder::TexturedSquare(cQ3DModelVersion{1, 5}, kDXT1TextureInstance, side));
    // The view points into the local vector, which lives until Raw has returned.
    return package.Raw({kModelType, group, instance},
                       std::string_view(reinterpret_cast<const char*>(model.data()), model.size()));
}

bool WriteAutomata(cPackageWriter& package, std::string& error)
{
    // The three exemplars share type and group, so their instances have to differ. One message
    // covers all the steps, so a failure does not tell which record was refused.
    return (package.Exemplar({cIKZResExemplar::kType, kAutomatonExemplarGroup, kAutomatonExemplarInstance},
                             FillAutomaton) &&
            package.Exemplar(
                {cIKZResExemplar::kType, kAutomatonExemplarGroup, kVehicleAutomatonExemplarInstance},
                FillVehicleAutomaton) &&
            package.Exemplar({cIKZResExemplar::kType, kAutomatonExemplarGroup, kWorkerExemplarInstance},
                             FillWorker) &&
            WriteAutomatonModels(package) && WriteAutomataScript(package) && WritePlayerDrive(package)) ||
           (error = "cannot write the automata, their models, the automata script or what drives them",
            false);
}
} // namespace GameDataFolder
