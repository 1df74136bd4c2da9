#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// What a riot needs of the data, in "Riots.dat": the riot leader, a
// pedestrian of the group the riots make their leaders of, wearing the
// walker's model, and the automata script's attractor of each of the six
// levels a leader climbs through, drawing walkers from further away the
// higher the level.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kRiotPackage = "Riots.dat";
constexpr uint32 kRiotLeaderGroup = 0x4107;
constexpr uint32 kRiotLeaderExemplarGroup = 0x0D15B100;
constexpr uint32 kRiotLeaderExemplarInstance = 0x0D15B101;
constexpr const char* kRiotLeaderName = "Generated riot leader";
constexpr uint32 kRiotScriptInstance = 0x0D15B102;
constexpr uint32 kRiotScriptPackage = 53;
constexpr int kRiotLevels = 6;
// The attractor of level 0 reaches this far, each further level as far
// again.
constexpr int kRiotAttractorRadius = 20;

// The script of the leaders' attractors.
std::string RiotScript();
// Writes the leader and the script into the open package; false, with the
// reason in error, when one could not be written.
bool WriteRiots(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
