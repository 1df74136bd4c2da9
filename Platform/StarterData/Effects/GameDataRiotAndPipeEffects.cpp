/*
 * Returns fixed and generated effect text, pairing each particle description with an effect that
 * plays it. The particles use the texture name "puff", which this text does not declare, so it has
 * to come after the line that does.
 */
#include "Platform/StarterData/Effects/GameDataRiotAndPipeEffects.h"

#include <string>

namespace GameDataFolder
{
namespace
{
std::string RiotLines()
{
    std::string text = "\n# Riots.\n";
    // Starts at 1 because the number becomes part of the effect's name, "Riot1" to "Riot6".
    for (int level = 1; level <= 6; ++level)
    {
        const std::string n = std::to_string(level);
        // The rate climbs from 2 to 12 while green falls from 0.6 - 0.08 = 0.52 to 0.6 - 0.48 =
        // 0.12. Red and blue stay put, which turns the smoke redder. Past level 7 green would drop
        // below zero.
        text += "particles riot_smoke_" + n + "\n  rate " + std::to_string(2 * level) +
                "\n  life 1.5\n  emit -velocity (0 1 0) 2 0.5\n  source -point\n  size 0.3 0.8\n"
                "  color (0.8 " +
                std::to_string(0.6 - 0.08 * level) + " 0.2)\n  alpha 0.7 0\n  texture puff\nend\n";
        text += "effect Riot" + n + "\n  particleEffect riot_smoke_" + n + "\nend\n";
    }
    return text;
}

std::string PipeLines()
{
    // The three differ mostly in rate and speed: the pool seeps at 6 and 1, the spray rises at 12
    // and 4, and the dirt shoots up at 60 and 8.
    return "\n# Pipe bursts.\n"
           "particles pipe_leak_spray\n  rate 12\n  life 0.8\n  emit -velocity (0 1 0) 4 0.4\n"
           "  source -point\n  size 0.1 0.3\n  color (0.4 0.6 1)\n  alpha 0.8 0\n  texture puff\nend\n"
           "particles pipe_leak_pool\n  rate 6\n  life 1.5\n  emit -velocity (0 1 0) 1 0.8\n"
           "  source -point\n  size 0.2 0.5\n  color (0.3 0.5 0.9)\n  alpha 0.8 0\n  texture puff\nend\n"
           "particles pipe_burst_dirt\n  rate 60\n  life 1\n  emit -velocity (0 1 0) 8 0.6\n"
           "  source -point\n  size 0.3 0.6\n  color (0.45 0.35 0.25)\n  alpha 1 0\n  texture puff\nend\n"
           "effect burst_pipe_aboveground\n  particleEffect pipe_leak_spray\nend\n"
           "effect burst_pipe_underground\n  particleEffect pipe_leak_pool\nend\n"
           "effect pipe_explodes\n  particleEffect pipe_burst_dirt\nend\n";
}
} // namespace

std::string RiotAndPipeEffectsLines()
{
    return RiotLines() + PipeLines();
}
} // namespace GameDataFolder
