#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>

// The starter data's effects: the names of the textures, models, sounds and
// brushes the effects use, the demolition family's bindings and the effects
// the city view's tools ask for by name, packed into the effects package;
// and the plug-in folder's "main.fx", a plug-in's small addition read after
// them.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kPluginFolder = "Plugins";
constexpr const char* kMainEffectsFile = "main.fx";
// The effect text a game run with packed effects off reads in their place.
constexpr const char* kConfigEffectsFile = "Effects/config.fx";
// The resource group the demolitions ask for their effects in.
constexpr uint32 kDemolitionEffectGroup = 0x6A3589A0;
// The package of the effects' own textures: the exhaust's plain light-grey
// puff and the flames' plain white, which the particles' colours tint.
constexpr const char* kEffectsPackage = "Effects.dat";
constexpr uint32 kPuffTexture = 0x0D4EF004;
constexpr uint32 kPuffBGRA = 0xFFD8D8D8;
constexpr uint32 kFlameTexture = 0x0D4EF005;
constexpr uint32 kFlameBGRA = 0xFFFFFFFF;
// A toxic spill's ooze on the ground, in a bright poisonous yellow-green no
// grass or building of the town shows, and the family of the effects under
// the pointer of the disasters menu's spill tool.
constexpr uint32 kToxicTexture = 0x0D4EF006;
constexpr uint32 kToxicBGRA = 0xFFB4FF1E;
constexpr const char* kToxicSpillEffect = "toxic_disaster_fx";
constexpr const char* kToxicCursorEffect = "toxic_spill_cursor";
// The key a building the bulldozer takes asks for: the ordinary demolitions'
// family (second byte) and the building kind.
constexpr uint32 kBulldozedBuildingEffect = 0x110;
constexpr const char* kDemolishedBuilding = "demolish_building";
// Its flash, and how long the flash lasts, seconds.
constexpr const char* kDemolitionFlash = "demolish_flash";
constexpr float kDemolitionFlashSeconds = 0.5f;
// The plug-in's effect, a lighting tint, and its light.
constexpr const char* kPluginEffect = "plugin_opening";
constexpr const char* kPluginGlow = "plugin_opening_glow";

// The effect text the packed effects are compiled from.
std::string StarterEffectsText();
// The plug-in's addition.
std::string MainEffectsText();
// Writes it into the data folder's plug-in folder, and the starter effects'
// text as the data folder's effect configuration.
bool WriteMainEffects(const std::filesystem::path& folder, std::string& error);
bool WriteEffectTextures(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
