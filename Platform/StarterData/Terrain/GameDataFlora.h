#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The flora of the generated data folder: one tree type (a flora exemplar,
// exemplar type 15, its ID the flora type) that grows on any dry ground a
// new city offers, so that a new city seeds itself with trees.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kFloraPackage = "Flora.dat";
constexpr uint32 kFloraExemplarGroup = 0x0D47F000;
constexpr uint32 kTreeFloraType = 0x0D47F001;
constexpr uint32 kTreeFamily = 0x0D47F0F0;
// Every height band and moisture type scores this much.
constexpr float kTreeScore = 0.6f;
constexpr float kTreeHeight = 8.0f;

// Writes the exemplar into the open package; false, with the reason in
// error, when it could not be written.
bool WriteFlora(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
