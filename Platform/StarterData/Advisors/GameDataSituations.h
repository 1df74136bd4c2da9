#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"

#include <string>

// The town's driving mission in the generated data folder: the situations
// advisor (ID 29) and its mission advice, a race to one of the town's
// houses that the town's own cars of the vehicle group can play from the
// second day, beside the coverage mission (GameDataCoverageMission); the vehicle group's situation picture,
// which the dispatch vehicle view draws over such a car (four frames, one a button state), the two kind
// textures of the mission indicators, and the mission's texts.
namespace GameDataFolder
{
class cPackageWriter;

constexpr int32 kSituationsAdvisorID = 29;
constexpr int32 kSituationsAdviceType = 29;
constexpr uint32 kSituationsAdvisorClassID = 0x4BE372CD;
constexpr uint32 kStarterMissionGUID = 0x0D47CA01;
constexpr uint32 kMissionTitleText = 0x0D47CA21;
constexpr uint32 kMissionMessageText = 0x0D47CA22;
constexpr uint32 kMissionSuccessText = 0x0D47CA23;
// The race is won anywhere in the town once the car has been driven for a
// few seconds: its reach distance covers the whole town.
constexpr int32 kMissionSuccessMetres = 4096;
constexpr int32 kMissionSuccessSeconds = 5;
// The picture over a car that could play the mission: four frames side by
// side, of a violet like nothing else in the town.
constexpr uint32 kMissionPictureType = 0x856DDBAC;
constexpr uint32 kMissionPictureGroup = 0x46A006B0;
constexpr uint32 kMissionPictureInstance = 0x0D47CA11;
constexpr int32 kMissionPictureFrame = 32;
constexpr uint32 kMissionPictureRGB = 0x8020E0;
constexpr uint32 kMissionPictureEdgeRGB = 0x6010B0;
// The kind textures of the two situation indicators (vehicle and target).
constexpr uint32 kMissionKindTextures[] = {0x2BB12D1F, 0x4BB0ECF3};
constexpr uint32 kMissionKindBGRA = 0xFF8020E0;
// The cars' source buildings, which a mission's new car is made beside and
// which earn the cars for the Vehicles menu: the town's grown buildings,
// which are of every building style.
constexpr uint32 kCarSourceBuildings = kBuildingStyles[0];
// The automata script that gives the vehicle group its picture and its
// source buildings.
constexpr uint32 kSituationVehicleScriptInstance = 0x0D47CA31;
constexpr uint32 kSituationVehicleScriptPackage = 46;

// The advisor's and its advices' entries, for the advisors' script: the
// race and the coverage mission.
std::string SituationsAdvisorScript();
// The vehicle group's situation picture, an automata script.
std::string SituationVehicleScript();
// Writes the picture, the kind textures, the missions' texts and effect
// textures and the automata script into the open package; false, with the reason in error, when one could
// not be written.
bool WriteSituations(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
