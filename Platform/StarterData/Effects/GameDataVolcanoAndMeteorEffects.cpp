/*
 * Composes the effect text of the volcano and the meteors: particles first, then the effects that
 * play them under names the disaster menu's header supplies. Both parts use CursorLines for the
 * pair of effects under the pointer. The particles draw with the texture name "flame", so the text
 * must follow the line that declares it.
 */
#include "Platform/StarterData/Effects/GameDataVolcanoAndMeteorEffects.h"

#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"

#include <cstdio>

namespace GameDataFolder
{
namespace
{
// The effect disaster's position message, which names the disaster by the
// number its effect was handed.
constexpr unsigned kMeteorPositionMessage = 0x2A7B582E;

// Gives a family its two effects, family + "_inactive" and family + "_active"; both play the same
// particles, so the two states look alike.
std::string CursorLines(const std::string& family, const std::string& particles)
{
    std::string text;
    for (const char* suffix : {"_inactive", "_active"})
        text += "effect " + family + suffix + "\n  particleEffect " + particles + "\nend\n";
    return text;
}

std::string VolcanoLines()
{
    // The glow serves the cursor pair, while the eruption has particles of its own whose rate runs
    // down from 60 to 0.
    return std::string("\n# The volcano.\n"
                       "particles volcano_glow\n  rate 6\n  life 0.8\n  emit -velocity (0 1 0) 2 0.3\n"
                       "  source -point\n  size 0.4 0.1\n  color (1 0.4 0.1) (0.6 0.1 0)\n  alpha 1 0\n"
                       "  texture flame\nend\n") +
           CursorLines(kVolcanoCursorEffect, "volcano_glow") +
           "particles volcano_eruption\n  rate 60 40 10 0 -single 12\n  life 3\n"
           "  emit -velocity (0 1 0) 25 0.4\n  source -point\n  size 2 6\n"
           "  color (1 0.5 0.1) (0.3 0.3 0.3)\n  alpha 1 0\n  texture flame\nend\n"
           "effect " +
           kVolcanoEruptionEffect + "\n  particleEffect volcano_eruption\nend\n";
}

std::string MeteorLines()
{
    // Room for "0x", eight hex digits and the terminator, 11 characters in all.
    char message[16];
    std::snprintf(message, sizeof message, "0x%08X", kMeteorPositionMessage);
    // One description, falling along (0 -1 0), serves both the cursor pair and the control effect;
    // the latter adds a scrubber that carries the message number.
    return std::string("\n# The meteors.\n"
                       "particles meteor_fall\n  rate 30\n  life 1.5\n  emit -velocity (0 -1 0) 20 0.2\n"
                       "  source -point\n  size 1 0.3\n  color (1 0.8 0.3) (0.8 0.2 0)\n  alpha 1 0\n"
                       "  texture flame\nend\n") +
           CursorLines(kMeteorEffect, "meteor_fall") + "effect " + kMeteorControlEffect +
           "\n  particleEffect meteor_fall\n  scrubberEffect -burn 1 -message " + message + "\nend\n";
}
} // namespace

std::string VolcanoAndMeteorEffectsText()
{
    return VolcanoLines() + MeteorLines();
}
} // namespace GameDataFolder
