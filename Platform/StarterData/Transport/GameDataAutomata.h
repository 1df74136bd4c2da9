#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The automata of the generated data folder, in "Automata.dat": one
// automaton exemplar of a test automata group, of an exemplar type no game
// manager makes, so that only a manager told that type catalogues it, and
// its model, a textured square standing upright along x, drawn with the
// DXT1 texture of "Textures.dat"; a second exemplar of that group and model,
// of the vehicle exemplar type, from which the city's vehicle manager makes
// what the script's generator spawns; and the automata configuration script,
// which makes that group an automata group, gives lots an occupant group
// whose generator spawns it, and an attractor that draws it.
class cKZResExemplar;

namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kAutomataPackage = "Automata.dat";
constexpr uint32 kAutomatonExemplarType = 0x0D47A0C0;
constexpr uint32 kAutomatonExemplarGroup = 0x0D47A0C1;
constexpr uint32 kAutomatonExemplarInstance = 0x0D47A0C2;
constexpr uint32 kAutomatonGroup = 0x0D47A0C3;
constexpr const char* kAutomatonName = "Generated walker";
constexpr uint32 kAutomatonModelGroup = 0x0D47A0C4;
constexpr uint32 kAutomatonModelInstance = 0x0D47A0C5;
constexpr float kAutomatonModelSide = 8.0f;
constexpr uint32 kAutomataScriptInstance = 0x0D47A0C6;
constexpr const char* kScriptedAutomataGroup = "generated_walker";
constexpr const char* kScriptedOccupantGroup = "generated_spawner_lot";
constexpr uint32 kScriptedOccupantGroupID = 0x0D47A0C7;
constexpr const char* kScriptedAttractor = "generated_attractor";
constexpr const char* kScriptedGenerator = "generated_generator";
constexpr uint32 kVehicleAutomatonExemplarInstance = 0x0D47A0C8;

// The road's construction crews: their vehicles' model, in the group the
// crews ask the vehicle manager for, and a worker exemplar of the kind and
// group the pedestrian manager makes workers of, wearing the walker's model.
constexpr uint32 kCrewVehicleModelGroup = 0xBADB57F1;
constexpr uint32 kCrewVehicleModelInstance = 0x0D47A0C8;
constexpr float kCrewVehicleModelSide = 6.0f;
constexpr uint32 kWorkerExemplarType = 0x17;
constexpr uint32 kWorkerExemplarInstance = 0x0D47A0C9;
constexpr uint32 kWorkerGroup = 0x4101;
constexpr const char* kWorkerName = "Generated road worker";

// An automaton exemplar of the kind and group wearing the walker's model.
void FillWalkerExemplar(cKZResExemplar& exemplar, uint32 type, uint32 group, const char* name);

// A model of one textured square standing upright along x, side metres
// wide, drawn with the DXT1 texture of "Textures.dat".
bool WriteSquareModel(cPackageWriter& package, uint32 group, uint32 instance, float side);

// Writes the exemplars, the models and the script into the open package; false, with the
// reason in error, when one could not be written.
bool WriteAutomata(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
