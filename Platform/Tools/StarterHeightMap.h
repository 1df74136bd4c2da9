#pragma once

// The height map the starter data carries at the top of its data folder,
// which the first start founds its new city on: the writer of the starter
// data and the game's first screen agree on it here.
namespace StarterHeightMap
{
constexpr const char* kFileName = "Starter Height Map.png";
} // namespace StarterHeightMap
