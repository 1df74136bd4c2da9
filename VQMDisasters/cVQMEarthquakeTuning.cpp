/*
 * Fills the earthquake's settings from a tuning exemplar. Each read first puts back the defaults,
 * then lays the properties it finds over them, and last replaces values that would stall the quake
 * and converts units if properties were given. Nothing from an earlier read survives.
 */
#include "VQMDisasters/cVQMEarthquakeTuning.h"

#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>
#include <cmath>
#include <utility>

cVQMEarthquakeTuning::cVQMEarthquakeTuning()
{
    Read(nullptr);
}

void cVQMEarthquakeTuning::Read()
{
    // The exemplar is held here because the property holder passed on is part of it.
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(kKey);
    Read(exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
}

void cVQMEarthquakeTuning::Read(const cIKZPropertyHolder* tuning)
{
    // Curves have no built-in data: one without a property stays as newly constructed.
    for (cVQMResponseCurve* curve :
         {&mStrengthAtEpicenter, &mWidthAtEpicenter, &mStrengthVsDistance, &mWidthVsDistance})
        *curve = cVQMResponseCurve();
    mDistBetweenEffects = kDefaultDistBetweenEffects;
    mCurviness = kDefaultCurviness;
    // Slope, speed and repulsor spacing go through locals, as they are checked or converted before
    // they reach the members.
    float slopeVariation = kDefaultMaxSlopeVariation;
    float speed = kDefaultTravelSpeed;
    mMicroSecsBetweenShakes = kDefaultMicroSecsBetweenShakes;
    float repulsors = kDefaultDistBetweenRepulsors;
    if (tuning)
    {
        const std::pair<cVQMResponseCurve*, uint32> curves[] = {
            {&mStrengthAtEpicenter, kPropStrengthAtEpicenter},
            {&mWidthAtEpicenter, kPropWidthAtEpicenter},
            {&mStrengthVsDistance, kPropStrengthVsDistance},
            {&mWidthVsDistance, kPropWidthVsDistance}};
        for (const auto& [curve, id] : curves)
            if (cIKZProperty* property = tuning->GetProperty(id))
                curve->SetResponseCurveData(property);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropDistBetweenEffects, mDistBetweenEffects);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropFaultLineCurviness, mCurviness);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropMaxSlopeVariation, slopeVariation);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropBrushTravelSpeed, speed);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropMicroSecsBetweenShakes, mMicroSecsBetweenShakes);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropDistBetweenRepulsors, repulsors);
    }
    // A brush that never moves would hold the city in its pause for ever.
    if (!(speed > 0.0f) || !std::isfinite(speed))
        speed = kDefaultTravelSpeed;
    // The negated test also catches NaN. A spacing of -5 becomes 100, while 0.25 passes here and
    // is raised to 1 below.
    if (!(repulsors > 0.0f))
        repulsors = kDefaultDistBetweenRepulsors;
    mDistBetweenRepulsors = std::max(repulsors, kMinDistBetweenRepulsors);
    // A property of 20 degrees becomes about 0.349 radians, and below, 50 metres a second become
    // 0.00005 metres a microsecond.
    mMaxSlopeVariation = tuning ? float(slopeVariation * kRadiansPerDegree) : slopeVariation;
    mTravelSpeed = tuning ? speed * kSecondsPerMicrosecond : speed;
}
