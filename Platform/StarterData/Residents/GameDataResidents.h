#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The residents the player can move into a town: five resident advisors of
// the advisor scripts, each with one advice of its own that holds only
// while the resident lives in the town, and the residents' tuning table.
namespace GameDataFolder
{
constexpr uint32 kResidentClassID = 0x4A1DBBBF;
constexpr uint32 kResidentAdviceClassID = 0x6A9335DE;
constexpr int kResidentCount = 5;
// The residents' advisor IDs and advice types, one after the other.
constexpr int32 kFirstResidentAdvisorID = 31;
constexpr uint32 kFirstResidentAdviceGUID = 0x7A0D0501;

// The script lines that add the residents to "advisors" and "advices" and
// set "tuning_constants".
std::string ResidentAdvisorsScript();
} // namespace GameDataFolder
