#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>

// The tuning exemplars the city view reads at start: the lighting manager's
// (daylight, night light, sun and shadows) and the terrain's (texture
// randomisation and the sea level; other heights as built in) and the
// automata's. One small package.
namespace GameDataFolder
{
constexpr const char* kTuningPackage = "Tuning.dat";
constexpr uint32 kLightingTuningGroup = 0xA9189CF0;
constexpr uint32 kTerrainTuningGroup = 0x88CD66E9;
constexpr uint32 kTuningInstance = 1;

constexpr uint32 kDaytimeLightProperty = 0x29189BF0;
// A slightly warm midday light.
constexpr float kDaytimeLight[3] = {1.0f, 0.97f, 0.9f};
// A dim blue night: its red lies well under the lighting's night threshold,
// so that without a light map the evening ramp crosses it a little after
// 18:00 and the morning one a little before 06:00. The built-in night light
// is as bright as the day, and a city would never see night fall.
constexpr uint32 kNighttimeLightProperty = 0x09B6D6AE;
constexpr float kNighttimeLight[3] = {0.25f, 0.3f, 0.5f};
constexpr uint32 kTextureRandomizationProperty = 0x89A312C2;
// The ground texture's repeats per metre, stored in hundredths: the reader
// divides whatever it holds by 100 once the exemplar is found, so the
// exemplar must carry it. One repeat every 569 metres at the farthest zoom.
constexpr uint32 kTextureTilingProperty = 0x89A312C0;
constexpr float kTextureTilingHundredths = 0.17578125f;
// Cells per randomisation square at zooms 1 to 5: the ground's texture turns
// from square to square so that it does not repeat cell after cell.
constexpr uint32 kTextureRandomizationGridSizes[] = {8, 8, 4, 2, 1};
// The sea stands high enough over the lowest allowed ground for the starter
// height map's lake to hold water, and below the flat ground of a city
// founded without one, which stays dry.
constexpr uint32 kSeaLevelProperty = 0x48CD7B21;
constexpr float kSeaLevel = 30.0f;
// Ground steeper than about 53° takes the cliff texture: an imported height
// map's steep faces come out of the terrain's erosion no steeper than that,
// and gentle hills stay grass.
constexpr uint32 kMaxNormalYForCliffProperty = 0x48CD7B65;
constexpr float kMaxNormalYForCliff = 0.6f;
// The automata's tuning: a routed vehicle plans the pieces it drives a few
// ahead, or it stops at the end of its first piece.
constexpr uint32 kAutomataTuningGroup = 0xA998D30B;
constexpr uint32 kLookaheadCountProperty = 0x6BAC0B3E;
constexpr uint8 kLookaheadCount = 3;
// Spawn chance, spawn ratio limit, recall chance and recall excess on
// roads. A new city's roads carry no simulated traffic, so the population
// would recall any vehicle there that no longer answers a call (a fire truck
// driving home, say): on the generated roads nothing is recalled.
constexpr uint32 kRoadSpawnRecallProperty = 0xCBA5895C;
constexpr float kRoadSpawnRecall[4] = {0.2f, 0.5f, 0.0f, 0.5f};
// The riders a bus on the road stands for: among the cars, each drawn for
// one driver, a road's bus riders weigh this many times less. A starter
// town's stops see a handful of riders, whose bus would hardly ever show at
// one for every fifty, and at one for every five still not for minutes on a
// home street busy with cars: a bus for every rider shows among them.
constexpr uint32 kBusRidersProperty = 0x8C3E8185;
constexpr uint32 kBusRiders = 1;

// False, with the reason in error, when the package could not be written.
bool WriteTuning(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
