#pragma once
#include <string>

// The effects of the volcano and of the meteors the player steers: the
// cursors their tools show, the volcano's eruption, which pours fire and
// smoke for twelve seconds, and the meteors' falling fire, which sets what
// it passes over alight and tells their disaster where it is.
namespace GameDataFolder
{
constexpr const char* kVolcanoEruptionEffect = "volcano_control";
constexpr const char* kMeteorControlEffect = "meteor_control";

// Their part of the effect text; it comes after the fires', whose flame
// texture it uses.
std::string VolcanoAndMeteorEffectsText();
} // namespace GameDataFolder
