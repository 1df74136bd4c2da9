#pragma once
#include <string>

// The effects of riots and pipe bursts: "Riot1" to "Riot6", the smoke over
// a riot leader, thicker and redder with each level, and the water of a
// leaking pipe seen above and below ground and the dirt of its burst.
namespace GameDataFolder
{
std::string RiotAndPipeEffectsLines();
} // namespace GameDataFolder
