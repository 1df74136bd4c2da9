#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <string>

// The automata of the generated data folder, in "Automata.dat": one
// automaton exemplar of a test automata group, of an exemplar type no game
// manager makes, so that only a manager told that type catalogues it, and
// its model, a textured square standing upright along x, drawn with the
// DXT1 texture of "Textures.dat".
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

// Writes the exemplar and the model into the open package; false, with the
// reason in error, when one could not be written.
bool WriteAutomata(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
