/*
 * Looks up the camera value for a zoom level and stores the parameters through one field list for
 * both directions.
 */
#include "VQMEffects/Records/cVQMCameraParams.h"

#include "VQMEffects/Records/VQMEffectRecordForms.h"

#include <cmath>

namespace
{
// Spreads zoom 0 to 4 over the whole list, whatever its length; the list must not be empty. With
// the five default values, zoom 1.5 lies halfway between 1250 and 625 and gives 937.5. Zooms
// outside the range give the end values.
float Interpolate(const std::vector<float>& values, float zoom)
{
    if (values.size() == 1)
        return values[0];
    const float f = float(values.size() - 1) * zoom * 0.25f;
    const size_t last = values.size() - 1;
    const size_t i = std::min(last, size_t(std::max(0.0f, std::floor(f))));
    const float fraction = f - float(i);
    if (fraction > 0.0f && i < last)
        return values[i] + fraction * (values[i + 1] - values[i]);
    return values[i];
}
} // namespace

float cVQMCameraParams::ValueAtZoom(float zoom) const
{
    if (mZoomValues.empty())
        return Interpolate(cVQMCameraParams().mZoomValues, zoom);
    return Interpolate(mZoomValues, zoom);
}

bool cVQMCameraParams::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMCameraParams::Write(cIHBOStream& stream) const
{
    return nVQMEffectRecordForms::Write(stream, *this);
}

cIHBIStream& operator>>(cIHBIStream& stream, cVQMCameraParams& params)
{
    params.Read(stream);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const cVQMCameraParams& params)
{
    params.Write(stream);
    return stream;
}
