#include "Platform/StarterData/Effects/GameDataEffects.h"

#include "Platform/StarterData/Disasters/GameDataEarthquake.h"
#include "Platform/StarterData/Effects/GameDataMissionEffects.h"
#include "Platform/StarterData/Effects/GameDataRiotAndPipeEffects.h"
#include "Platform/StarterData/Effects/GameDataVolcanoAndMeteorEffects.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Terrain/GameDataTerrainBrushes.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

namespace GameDataFolder
{
namespace
{
// The instances the effects' own texture, model and sound will have.
constexpr uint32 kSmokeTexture = 0x0D4EF001;
constexpr uint32 kDebrisModel = 0x0D4EF002;
constexpr uint32 kDemolishSound = 0x0D4EF003;

// A name bound to a key of the demolition group: an occupant's kind (high
// nibble of the low byte) and size, or a group's demolition family (second
// byte) and size.
struct cDemolitionEffect
{
    const char* mName;
    uint32 mInstance;
};
constexpr cDemolitionEffect kDemolitionEffects[] = {
    {"demolish_building", 0x10},
    {"demolish_plant", 0x20},
    {"demolish_prop", 0x30},
    {"demolish_network", 0x40},
    {"demolish_rail", 0x50},
    {"demolish_group_small", 0x100},
    {"demolish_group_medium", 0x101},
    {"demolish_group_large", 0x102},
    // A building the bulldozer takes, in the ordinary demolitions' family:
    // of any size, since the larger ones fall back to the smallest.
    {"demolish_building", kBulldozedBuildingEffect},
};

// The effects the city view's tools and the building crews ask for.
constexpr const char* kToolEffects[] = {"Lot_Direction_Arrow", "PlopMode_Fire_Existing",
                                        "road_construction_dust", "torch_active", "torch_inactive"};
// The lot tool's footprint under the pointer, whether the lot fits or not.
constexpr const char* kFootprintEffects[] = {"building_footprint_ok", "building_footprint_notok"};

std::string PaddedHex(uint32 value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(value));
    return text;
}

std::string IDLines()
{
    return "# The names the effects' particles, decals, sounds and brushes use.\n"
           "textureID smoke " +
           PaddedHex(kSmokeTexture) + "\n" + "textureID puff " + PaddedHex(kPuffTexture) + "\n" +
           "modelID debris " + PaddedHex(kDebrisModel) + "\n" + "soundID demolish " +
           PaddedHex(kDemolishSound) + "\n" + "brushID raiseLand " + PaddedHex(kRaiseLandBrush) + "\n" +
           "brushID lowerLand " + PaddedHex(kLowerLandBrush) + "\n" + "brushID levelLand " +
           PaddedHex(kLevelLandBrush) + "\n";
}

std::string EffectBlock(const char* name, const std::string& lines = "")
{
    return std::string("effect ") + name + "\n" + lines + "end\n";
}

// A short white flash over the whole view as a building goes.
std::string DemolitionFlashLines()
{
    char length[32];
    std::snprintf(length, sizeof length, "%g", double(kDemolitionFlashSeconds));
    return std::string("light ") + kDemolitionFlash + "\n  length " + length +
           "\n  colour (1 1 1)\n  strength 0.9 0.9 0\nend\n";
}

// The building's effect flashes; the others have nothing to show yet.
std::string DemolitionEffectBlock(const char* name)
{
    const bool building = std::string_view(name) == kDemolishedBuilding;
    return EffectBlock(name, building ? std::string("  flashEffect ") + kDemolitionFlash + "\n" : "");
}

std::string DemolitionLines()
{
    std::string text =
        "\n# The demolitions' effects by key.\neffectGroup " + PaddedHex(kDemolitionEffectGroup) + "\n";
    for (const cDemolitionEffect& effect : kDemolitionEffects)
        text += "  instance " + PaddedHex(effect.mInstance) + " " + effect.mName + "\n";
    text += "end\n" + DemolitionFlashLines();
    // A name bound to two keys is one effect.
    std::set<std::string> written;
    for (const cDemolitionEffect& effect : kDemolitionEffects)
        if (written.insert(effect.mName).second)
            text += DemolitionEffectBlock(effect.mName);
    return text;
}

std::string ToolLines()
{
    std::string text = "\n# The tools' effects.\n";
    for (const char* name : kToolEffects)
        text += EffectBlock(name);
    return text;
}

// The lot tool hands the decal its footprint texture and sizes it.
std::string FootprintLines()
{
    std::string text = "\n# The lot's footprint on the ground under the pointer.\ndecal footprint\nend\n";
    for (const char* name : kFootprintEffects)
        text += std::string("effect ") + name + "\n  decalEffect footprint\nend\n";
    return text;
}

// The cars carry it at their "fx_carcam" point: a query click close to a car
// makes the view follow it. The camera, its only component, counts towards
// the effect's length, which would otherwise end at once.
std::string CarCameraLines()
{
    return "\n# The view follows a car the player queries.\neffect carcam\n"
           "  cameraEffect -attachRadius 16 -respectLength\nend\n";
}
// The cars carry it at their "fx_exhaust" point: a few light-grey puffs a
// second that rise and fade within a second.
std::string CarExhaustLines()
{
    return "\n# The cars' exhaust.\nparticles exhaust_puff\n  rate 10\n  life 1\n"
           "  emit -velocity (0 1 0) 1 0.2\n  source -point\n  size 0.1\n  alpha 0.6 0\n  texture puff\nend\n"
           "effect exhaust\n  particleEffect exhaust_puff\nend\n";
}
// The flames of a burning object grow with the fire's stage: one effect a
// stage for the flames on its top, one for those on its walls. What burns
// down leaves smoke, and a tree a scorch of smoke where it stood.
std::string FireLines()
{
    std::string text = "\n# Fires.\ntextureID flame " + PaddedHex(kFlameTexture) + "\n";
    for (int stage = 1; stage <= 5; ++stage)
    {
        const std::string n = std::to_string(stage);
        const std::string size = std::to_string(0.2 + 0.05 * stage);
        text += "particles flames_" + n + "\n  rate " + std::to_string(8 + 4 * stage) +
                "\n  life 1\n  emit -velocity (0 1 0) " + std::to_string(2 + stage) +
                " 0.3\n  source -point\n  size " + size +
                " 0.1\n  color (1 0.75 0.1) (0.9 0.2 0)\n"
                "  alpha 1 0.6\n  texture flame\nend\n";
        text += "effect fire_" + n + "\n  particleEffect flames_" + n + "\nend\n";
        text += "effect wfire_" + n + "\n  particleEffect flames_" + n + "\nend\n";
    }
    text += "particles burndown_smoke\n  rate 20\n  life 2\n  emit -velocity (0 1 0) 3 0.5\n"
            "  source -point\n  size 0.3 0.6\n  color (0.3 0.3 0.3)\n  alpha 0.7 0\n  texture flame\nend\n";
    for (const char* name : {"burndown_building", "burndown_flora", "fire_flora_scorch"})
        text += std::string("effect ") + name + "\n  particleEffect burndown_smoke\nend\n";
    return text;
}
// A spill lies on its cell as a static pool of ooze; the spill tool shows a
// small one under the pointer, and a larger one while the button is held.
std::string ToxicLines()
{
    std::string text = "\n# Toxic spills.\ntextureID toxic " + PaddedHex(kToxicTexture) + "\n" +
                       "decal toxic_ooze\n  texture toxic\n  size 24\n  life -static\nend\n" +
                       EffectBlock(kToxicSpillEffect, "  decalEffect toxic_ooze\n");
    for (const auto& [suffix, size] : {std::pair{"_inactive", "6"}, {"_active", "10"}})
    {
        const std::string name = std::string(kToxicCursorEffect) + suffix;
        text += "decal " + name + "\n  texture toxic\n  size " + size +
                "\n  alpha 0.5\n  life -static\nend\n" +
                EffectBlock(name.c_str(), "  decalEffect " + name + "\n");
    }
    return text;
}
} // namespace

std::string StarterEffectsText()
{
    return "# Effects of the starter data; their particles, decals and sounds come\n"
           "# with the effect components.\n" +
           IDLines() + DemolitionLines() + ToolLines() + FootprintLines() + CarCameraLines() +
           CarExhaustLines() + MissionEffectsLines() + FireLines() + VolcanoAndMeteorEffectsText() +
           RiotAndPipeEffectsLines() + EarthquakeEffectsLines() + ToxicLines();
}

std::string MainEffectsText()
{
    return std::string("# A plug-in's own effects, read after the packed ones: a warm glow a\n"
                       "# lot of its own may start when it opens.\n"
                       "light ") +
           kPluginGlow + "\n  length 1\n  colour (1 0.9 0.6)\n  strength 0.4 0\nend\n" + "effect " +
           kPluginEffect + "\n  tintEffect " + kPluginGlow + "\nend\n";
}

namespace
{
bool WriteEffectText(const std::filesystem::path& file, const std::string& text, std::string& error)
{
    std::error_code failure;
    std::filesystem::create_directories(file.parent_path(), failure);
    std::ofstream out(file, std::ios::binary);
    out << text;
    return (!failure && out.good()) || (error = "cannot write " + file.string(), false);
}
} // namespace

bool WriteMainEffects(const std::filesystem::path& folder, std::string& error)
{
    return WriteEffectText(folder / kPluginFolder / kMainEffectsFile, MainEffectsText(), error) &&
           WriteEffectText(folder / kConfigEffectsFile, StarterEffectsText(), error);
}

bool WriteEffectTextures(cPackageWriter& package, std::string& error)
{
    const uint32 puff[] = {kPuffTexture};
    const uint32 flame[] = {kFlameTexture};
    const uint32 toxic[] = {kToxicTexture};
    return (WritePlainTextures(package, puff, kPuffBGRA) && WritePlainTextures(package, flame, kFlameBGRA) &&
            WritePlainTextures(package, toxic, kToxicBGRA)) ||
           (error = "cannot write the effects' textures", false);
}
} // namespace GameDataFolder
