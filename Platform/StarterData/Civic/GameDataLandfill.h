#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The landfill's garbage trucks in the generated data folder, in
// "Landfill.dat": a truck, a vehicle exemplar of its own automata group
// wearing a box of its own colour, and an automata script that makes the
// group an automata group of the vehicle class and names the two controller
// templates a landfill zone puts at its road: the generator that sends one
// truck at a time onto the road there while the landfill is funded, and the
// attractor that draws the trucks back to it.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kLandfillPackage = "Landfill.dat";
constexpr const char* kGarbageTruckGeneratorTemplate = "garbage_out";
constexpr const char* kGarbageTruckAttractorTemplate = "garbage_attract";
constexpr const char* kGarbageTruckScriptGroup = "generated_garbage_truck";

constexpr uint32 kGarbageTruckExemplarGroup = 0x0D47D300;
constexpr uint32 kGarbageTruckExemplarInstance = 0x0D47D301;
constexpr uint32 kGarbageTruckGroup = 0x0D47D302;
constexpr const char* kGarbageTruckName = "Generated garbage truck";
constexpr uint32 kGarbageTruckModelGroup = 0x0D47D310;
constexpr uint32 kGarbageTruckModelInstance = 0x0D47D311;
constexpr uint32 kGarbageTruckTexture = 0x0D47D312;
// Chartreuse, like no other model, zone or ground of the folder.
constexpr uint32 kGarbageTruckBGRA = 0xFFA0F000;
// The box's side and height, metres: a truck's bulk on a road lane.
constexpr float kGarbageTruckSide = 5.0f;
constexpr float kGarbageTruckHeight = 3.5f;
// One truck out at a time, sent onto a road within this many metres of the
// landfill's road cell; the attractor draws trucks from this far.
constexpr float kGarbageTruckGeneratorRadius = 16.0f;
constexpr float kGarbageTruckAttractorRadius = 160.0f;

constexpr uint32 kLandfillScriptInstance = 0x0D47D320;
// Loaded after the folder's other automata scripts, whose tables it extends.
constexpr uint32 kLandfillScriptPackage = 45;

// Writes the truck's exemplar, its model and the script into the open
// package; false, with the reason in error, when one could not be written.
bool WriteLandfill(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
