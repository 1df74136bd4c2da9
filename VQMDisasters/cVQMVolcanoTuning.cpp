/*
 * Fills the volcano's public lava settings from an exemplar, falling back to defaults for numbers
 * that are missing or unusable. Every Read resets the four plain values first, while the two
 * curves change only when their property is present. Lava flows when there is no tuning at all,
 * but a tuning has to ask for it.
 */
#include "VQMDisasters/cVQMVolcanoTuning.h"

#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <cmath>

void cVQMVolcanoTuning::Read()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(kKey);
    Read(exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
}

void cVQMVolcanoTuning::Read(const cIKZPropertyHolder* tuning)
{
    mLavaTime = kDefaultLavaTime;
    mProductionScale = 1.0f;
    mOrificeRadius = 100;
    mbLavaFlows = true;
    if (!tuning)
        return;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropLavaTime, mLavaTime);
    // A lava time of none or of ever would never end the volcano.
    if (!(mLavaTime > 0.0f) || !std::isfinite(mLavaTime))
        mLavaTime = kDefaultLavaTime;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropProductionScale, mProductionScale);
    // Only NaN and infinity are refused, so a scale of 0 or below passes through.
    if (!std::isfinite(mProductionScale))
        mProductionScale = 1.0f;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropOrificeRadius, mOrificeRadius);
    // A tuning that does not ask for lava gets none.
    mbLavaFlows = false;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropLavaFlows, mbLavaFlows);
    // The curves are not reset above, so a second Read without this property keeps the points of
    // the first.
    if (cIKZProperty* property = tuning->GetProperty(kPropProductionCurve))
        mProductionCurve.SetResponseCurveData(property);
    if (cIKZProperty* property = tuning->GetProperty(kPropSolidificationCurve))
        mSolidificationCurve.SetResponseCurveData(property);
}
