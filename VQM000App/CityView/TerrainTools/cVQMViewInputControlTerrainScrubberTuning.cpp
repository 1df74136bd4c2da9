/*
 * Loads the brush tuning shared by all instances of the tool. StaticInit reads it once and
 * registers StaticShutdown, which clears the flag so that a later Init reads it afresh.
 */
#include "VQM000App/App/VQMTuningExemplar.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlTerrainScrubber.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
// A multiplier that is not a number would poison every application.
void ReadScrubberMultiplier(const cIKZPropertyHolder* holder, uint32 id, float& multiplier)
{
    float value = 0.0f;
    // Read into a local first, so a missing or non-finite property leaves the default standing.
    // Zero and negative values are accepted.
    if (cKZPropertyHelp::GetPropertyValue(holder, id, value) && std::isfinite(value))
        multiplier = value;
}

// Seconds to full strength; only a positive time with a finite, positive
// reciprocal is a usable rate, so the ramp can neither divide by zero nor
// stick at zero.
void ReadScrubberRampRate(const cIKZPropertyHolder* holder, float& rate)
{
    float seconds = 0.0f;
    if (!cKZPropertyHelp::GetPropertyValue(
            holder, cVQMViewInputControlTerrainScrubber::kStrengthRampSecondsProperty, seconds) ||
        !(seconds > 0.0f))
        return;
    // A time of 0.1 s becomes a rate of 10 per second. A tiny time such as 1e-40 overflows to
    // infinity and an infinite one gives 0; both are refused below.
    const float reciprocal = 1.0f / seconds;
    if (std::isfinite(reciprocal) && reciprocal > 0.0f)
        rate = reciprocal;
}
} // namespace

void cVQMViewInputControlTerrainScrubber::StaticInit()
{
    if (sbStaticInitDone)
        return;
    sbStaticInitDone = true;
    ReadTuningParameters();
    if (cIVQMApp* app = WL::spVQM)
        app->RegisterShutdownCallbackFunction(&StaticShutdown, nullptr);
}

bool cVQMViewInputControlTerrainScrubber::StaticShutdown(void*)
{
    sbStaticInitDone = false;
    return true;
}

void cVQMViewInputControlTerrainScrubber::ReadTuningParameters()
{
    // Defaults are written again on each read, so a property that is absent or refused does not
    // keep a value from an earlier read.
    kTexUpdateInterval = 100;
    kModKey1StrengthMultiplier = 0.25f;
    kModKey1WidthMultiplier = 0.25f;
    kModKey2StrengthMultiplier = 4.0f;
    kModKey2WidthMultiplier = 1.0f;
    kBrushStrengthIncreaseRate = 10.0f;
    VQMReadTuningExemplar(
        WL::spRM, kTuningGroup, kTuningInstance,
        [](const cIKZPropertyHolder* holder)
        {
            // Taken unfiltered, since any unsigned value works as an interval, 0 included.
            cKZPropertyHelp::GetPropertyValue(holder, kTexUpdateIntervalProperty, kTexUpdateInterval);
            ReadScrubberMultiplier(holder, kModKey1StrengthProperty, kModKey1StrengthMultiplier);
            ReadScrubberMultiplier(holder, kModKey1WidthProperty, kModKey1WidthMultiplier);
            ReadScrubberMultiplier(holder, kModKey2StrengthProperty, kModKey2StrengthMultiplier);
            ReadScrubberMultiplier(holder, kModKey2WidthProperty, kModKey2WidthMultiplier);
            ReadScrubberRampRate(holder, kBrushStrengthIncreaseRate);
        });
}
