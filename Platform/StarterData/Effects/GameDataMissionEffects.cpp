/*
 * Turns a table of decals into effect text, and writes the plain textures that text names.
 * MissionEffectsLines declares the texture names first and then adds a decal and an effect for
 * each row of the table. WriteMissionEffectTextures stores the pixels under the same instances, so
 * text and package meet only through the shared texture constants.
 */
#include "Platform/StarterData/Effects/GameDataMissionEffects.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <cstdio>

namespace GameDataFolder
{
namespace
{
struct sMissionDecal
{
    // Names both the decal and the effect that shows it.
    const char* name;
    // Must be one of the names MissionEffectsLines declares with a textureID line.
    const char* texture;
    // Switches of the texture line.
    const char* switches;
    // The decal's own lines after its texture.
    const char* lines;
};

// A marker lives until the mission takes it away; a covered cell's shrinks
// away within a second.
constexpr const char* kMarkerLife = "  life -static\n";
constexpr const char* kShrinkLife = "  life 1 -single\n  size 1 0\n  alpha 1 0\n";

// Switches start with a space because they are appended straight to the texture's name, as in
// "mission_yellow -water".
constexpr sMissionDecal kMissionDecals[] = {
    {"greenarrow", "mission_arrow", "", "  size 8\n  life -static\n"},
    {"mission_selection_red", "mission_red", "", kMarkerLife},
    {"mission_selection_yellow", "mission_yellow", "", kMarkerLife},
    {"mission_selection_yellow_shrink", "mission_yellow", "", kShrinkLife},
    {"mission_selection_water_yellow", "mission_yellow", " -water", kMarkerLife},
    {"mission_selection_water_yellow_shrink", "mission_yellow", " -water", kShrinkLife},
};

std::string TextureLine(const char* name, uint32 instance)
{
    // Fits names of up to 41 characters; a longer one would be cut off together with the line's
    // closing newline.
    char line[64];
    std::snprintf(line, sizeof line, "textureID %s 0x%08X\n", name, unsigned(instance));
    return line;
}

// The row "greenarrow" gives "decal greenarrow" with its texture and lines, then "effect
// greenarrow" whose decalEffect points back at that decal.
std::string DecalLines(const sMissionDecal& decal)
{
    return std::string("decal ") + decal.name + "\n  texture " + decal.texture + decal.switches + "\n" +
           decal.lines + "end\neffect " + decal.name + "\n  decalEffect " + decal.name + "\nend\n";
}
} // namespace

std::string MissionEffectsLines()
{
    std::string text = "\n# The missions' arrow and their markers on the ground.\n" +
                       TextureLine("mission_arrow", kMissionArrowTexture) +
                       TextureLine("mission_red", kMissionRedTexture) +
                       TextureLine("mission_yellow", kMissionYellowTexture);
    for (const sMissionDecal& decal : kMissionDecals)
        text += DecalLines(decal);
    return text;
}

// Stops at the first texture that fails and gives no reason, so the caller has to supply one.
bool WriteMissionEffectTextures(cPackageWriter& package)
{
    // Arrays of one, since a call takes a single colour for its whole list and these three differ.
    const uint32 arrow[] = {kMissionArrowTexture};
    const uint32 red[] = {kMissionRedTexture};
    const uint32 yellow[] = {kMissionYellowTexture};
    return WritePlainTextures(package, arrow, kMissionArrowBGRA) &&
           WritePlainTextures(package, red, kMissionRedBGRA) &&
           WritePlainTextures(package, yellow, kMissionYellowBGRA);
}
} // namespace GameDataFolder
