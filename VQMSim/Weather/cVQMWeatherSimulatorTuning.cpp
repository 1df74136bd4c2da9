// The weather tuning, read from the environment's tuning exemplar.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The slope factor is tuned as a fraction of the moisture's range.
constexpr float kMoistureRange = 255.0f;
// The deviation is tuned as the angle, in degrees, whose half tangent is
// half the spread.
float WindDeviationOf(float degrees)
{
    // Dividing by 360 halves the angle and turns it into radians in one step. 90 degrees gives tan
    // 45 times 0.5, which is 0.5. Toward 180 the result grows without bound, and
    // DeviatedWindDirection then rejects most draws.
    return float(std::tan(degrees * std::numbers::pi / 360.0) * 0.5);
}
} // namespace

// Without the exemplar the method returns before the limits at the end, so all values stay as they
// were.
void cVQMWeatherSimulator::ReadSimulatorTunableValues()
{
    // The reference is held for the whole method because tuning is a plain pointer into the
    // exemplar.
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuning)
        return;
    using Help = cKZPropertyHelp;
    Help::GetPropertyValue(tuning, kPropTemperaturePassWeeks, mnTemperaturePassWeeks);
    Help::GetPropertyValue(tuning, kPropSpareWeeks, mnSpareWeeks);
    Help::GetPropertyValue(tuning, kPropTemperatureRadius, mnTemperatureRadius);
    Help::GetPropertyValue(tuning, kPropMeanTemperature, mfMeanTemperature);
    Help::GetPropertyValue(tuning, kPropTemperatureSeasonality, mfTemperatureSeasonality);
    Help::GetPropertyValue(tuning, kPropTemperatureSwing, mfTemperatureSwing);
    Help::GetPropertyValue(tuning, kPropSeaModerationReach, mnSeaModerationReach);
    Help::GetPropertyValue(tuning, kPropSeaModeration, mfSeaModeration);
    Help::GetPropertyValue(tuning, kPropLapseRate, mfLapseRate);
    Help::GetPropertyValue(tuning, kPropWindChill, mfWindChill);
    Help::GetPropertyValue(tuning, kPropBaseWindSpeed, mfBaseWindSpeed);
    Help::GetPropertyValue(tuning, kPropBaseWindDirectionX, mBaseWindDirection.x);
    Help::GetPropertyValue(tuning, kPropBaseWindDirectionZ, mBaseWindDirection.z);
    Help::GetPropertyValue(tuning, kPropBaseHumidity, mfBaseHumidity);
    Help::GetPropertyValue(tuning, kPropHumiditySeasonality, mfHumiditySeasonality);
    Help::GetPropertyValue(tuning, kPropHumiditySwing, mfHumiditySwing);
    // The scaling happens only after a successful read. Otherwise each further call would multiply
    // the value already held by 255 again. A tuned 0.1 becomes 25.5.
    if (Help::GetPropertyValue(tuning, kPropSlopeWindFactor, mfSlopeWindFactor))
        mfSlopeWindFactor *= kMoistureRange;
    Help::GetPropertyValue(tuning, kPropValleyWetness, mfValleyWetness);
    Help::GetPropertyValue(tuning, kPropValleyCurvature, mfValleyCurvature);
    Help::GetPropertyValue(tuning, kPropSpareCount, mnSpareCount);
    // The angle is read into a local because the member holds a spread, not degrees. If the
    // property is absent, the member keeps its value.
    float degrees = 0.0f;
    if (Help::GetPropertyValue(tuning, kPropWindDeviation, degrees))
        mfWindDeviation = WindDeviationOf(degrees);

    // RecordFitsItself refuses a record whose pass takes less than one week, so this limit also
    // keeps what Write saves readable.
    mnTemperaturePassWeeks = std::max(mnTemperaturePassWeeks, 1);
    mnSpareWeeks = std::max(mnSpareWeeks, 1);
    // The seasonalities scale the yearly cosine: 0 removes the seasons and 1 gives the full swing.
    // The swings themselves are not limited here.
    mfTemperatureSeasonality = std::clamp(mfTemperatureSeasonality, 0.0f, 1.0f);
    mfHumiditySeasonality = std::clamp(mfHumiditySeasonality, 0.0f, 1.0f);
    // A negative factor would push cells near the sea away from the mean instead of toward it.
    // There is no upper limit, and above 1 they overshoot the mean.
    mfSeaModeration = std::max(mfSeaModeration, 0.0f);
}
