#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>

// The neighbour connections in the generated data folder: the marker prop
// that stands where a network leaves the city, and the question put to the
// player before it connects, in packages of their own.
namespace GameDataFolder
{
constexpr const char* kNeighborPropPackage = "NeighborProps.dat";
constexpr const char* kNeighborTextPackage = "English/NeighborTexts.dat";
constexpr float kNeighborMarkerSize[3] = {4.0f, 8.0f, 4.0f};

// Writes both packages into the data folder; false, with the reason in
// error, when one could not be written.
bool WriteNeighbors(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
