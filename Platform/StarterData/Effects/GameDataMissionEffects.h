#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The effects a mission lays out in the town: the arrow over the player's
// car that points at the target, the red frame over the target's lot, and
// the yellow cells to cover, each with its water form and the shrinking
// form a cell takes once covered; and their plain textures.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kMissionArrowTexture = 0x0D4EF011;
constexpr uint32 kMissionRedTexture = 0x0D4EF012;
constexpr uint32 kMissionYellowTexture = 0x0D4EF013;
// Colours (ARGB) that nothing else in the town comes near: a green, a red
// and a yellow.
constexpr uint32 kMissionArrowBGRA = 0xFF40E010;
constexpr uint32 kMissionRedBGRA = 0xFFE01010;
constexpr uint32 kMissionYellowBGRA = 0xFFF8E810;

// The effect lines for "main.fx".
std::string MissionEffectsLines();
// Writes the textures into the open package; false when one could not be
// written.
bool WriteMissionEffectTextures(cPackageWriter& package);
} // namespace GameDataFolder
