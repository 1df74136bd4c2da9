#include "Platform/StarterData/Disasters/GameDataEarthquake.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Terrain/GameDataTerrainBrushes.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMDisasters/cVQMDisasterInstanceEarthquake.h"
#include "VQMDisasters/cVQMEarthquakeTuning.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
// Two and a half metres in the middle per stroke: a fault some ten metres
// deep, or high, once the strokes overlap, whose slopes catch the light.
constexpr float kEarthquakeBrushStrength = 0.01f;
constexpr sLandBrush kEarthquakeBrushes[] = {
    {kEarthquakeBrushA, "Brush: earthquake, lowering", kRaiseLowerType, kPitFootprint, 255,
     kEarthquakeBrushStrength},
    {kEarthquakeBrushB, "Brush: earthquake, raising", kRaiseLowerType, kDomeFootprint, 0,
     kEarthquakeBrushStrength},
};
// The tremor keeps its full strength and width for 160 m of its travel and
// has faded out at 320 m, some 100 m of ground either way: a tear that shows
// without cutting the whole town in two.
constexpr float kFadeStart = 160.0f;
constexpr float kFadeEnd = 320.0f;

void FillEarthquakeTuning(cKZResExemplar& record)
{
    using tTuning = cVQMEarthquakeTuning;
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarNameProperty, cJXString("Tuning: earthquake"), false);
    // Pairs of input and output.
    AddFloats(record, tTuning::kPropStrengthAtEpicenter, {0.0f, 1.0f, 1.0f, 1.0f});
    AddFloats(record, tTuning::kPropWidthAtEpicenter, {0.0f, 1.0f, 1.0f, 1.0f});
    AddFloats(record, tTuning::kPropStrengthVsDistance, {0.0f, 1.0f, kFadeStart, 1.0f, kFadeEnd, 0.0f});
    AddFloats(record, tTuning::kPropWidthVsDistance, {0.0f, 1.0f, kFadeStart, 1.0f, kFadeEnd, 0.5f});
    cKZPropertyHelp::SetPropertyValue(holder, tTuning::kPropDistBetweenEffects,
                                      tTuning::kDefaultDistBetweenEffects);
    cKZPropertyHelp::SetPropertyValue(holder, tTuning::kPropFaultLineCurviness, tTuning::kDefaultCurviness);
    // Degrees and metres a second.
    cKZPropertyHelp::SetPropertyValue(holder, tTuning::kPropMaxSlopeVariation, 20.0f);
    cKZPropertyHelp::SetPropertyValue(holder, tTuning::kPropBrushTravelSpeed, tTuning::kDefaultTravelSpeed);
    cKZPropertyHelp::SetPropertyValue(holder, tTuning::kPropMicroSecsBetweenShakes,
                                      tTuning::kDefaultMicroSecsBetweenShakes);
    cKZPropertyHelp::SetPropertyValue(holder, tTuning::kPropDistBetweenRepulsors,
                                      tTuning::kDefaultDistBetweenRepulsors);
}

// People keep 40 metres off the fault line's repulsors.
std::string RepulsorScript()
{
    return "--#-package:" + std::to_string(kEarthquakeScriptPackage) +
           "#\n"
           "attractor = attractor or {}\n"
           "attractor." +
           std::string(cVQMDisasterInstanceEarthquake::kRepulsorTemplate) +
           " = { radius = 40, strength = { -100 } }\n";
}
} // namespace

// Dust thrown up where the ground gives: a burst at the epicentre, a trail
// behind the travelling tremors; the cursor shows the epicentre in the same
// dust.
std::string EarthquakeEffectsLines()
{
    return std::string("\n# The earthquake.\n"
                       "particles quake_dust\n  rate 20\n  life 1\n  emit -velocity (0 1 0) 3 1\n"
                       "  source -point\n  size 0.15 0.3\n  color (0.55 0.45 0.3)\n  alpha 0.8 0\n"
                       "  texture puff\nend\n"
                       "particles quake_burst\n  rate 40 -single 1\n  life 1\n  emit -velocity (0 1 0) 4 1\n"
                       "  source -point\n  size 0.2 0.4\n  color (0.55 0.45 0.3)\n  alpha 0.8 0\n"
                       "  texture puff\nend\n") +
           "effect " + cVQMDisasterInstanceEarthquake::kStartEffect +
           "\n  particleEffect quake_burst\nend\n" + "effect " +
           cVQMDisasterInstanceEarthquake::kTravellingEffect + "\n  particleEffect quake_dust\nend\n" +
           "effect " + kEarthquakeCursorFamily + "_active\n  particleEffect quake_dust\nend\n" + "effect " +
           kEarthquakeCursorFamily + "_inactive\nend\n";
}

bool WriteEarthquake(cPackageWriter& package, std::string& error)
{
    if (!package.Exemplar(cVQMEarthquakeTuning::kKey, FillEarthquakeTuning))
        return error = "cannot write the earthquake's tuning", false;
    for (const sLandBrush& brush : kEarthquakeBrushes)
        if (!WriteLandBrush(package, brush, std::vector<float>(5, kEarthquakeBrushSize)))
            return error = std::string("cannot write ") + brush.name, false;
    return package.Raw({KZLuaHelp::kScriptResourceType, cVQMAutomataScriptSystem::kScriptGroup,
                        kEarthquakeScriptInstance},
                       RepulsorScript()) ||
           (error = "cannot write the earthquake's repulsor script", false);
}
} // namespace GameDataFolder
