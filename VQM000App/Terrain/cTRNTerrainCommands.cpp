/*
 * Carries out terrain commands that arrive as a number with a set of input parameters and an
 * optional output set. DoCommand first refuses non-finite numbers, then checks the bounds and
 * calls the matching terrain method. Results go to output parameter 0 and refusals to the status;
 * apart from the brush command, success sets no status here. Absent inputs read as zero, so the
 * parameter count decides which optional ones apply.
 */
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/Terrain/cTRNTerrain.h"

#include <cmath>

namespace
{
// Status of a command that refuses its parameters or fails.
constexpr int32 kTerrainCommandRefused = 2;
constexpr int32 kTerrainCommandDone = 0;
constexpr uint32 kBrushParameterCount = 5;
constexpr uint32 kRectangleParameterCount = 4;

// An absent parameter reads as the set's empty value.
float FloatParameter(cIHBCommandParameterSet* in, uint32 index)
{
    cIHBVariant* parameter = in ? in->GetParameter(index) : nullptr;
    return parameter ? parameter->GetValFloat32() : 0.0f;
}

uint32 Uint32Parameter(cIHBCommandParameterSet* in, uint32 index)
{
    cIHBVariant* parameter = in ? in->GetParameter(index) : nullptr;
    return parameter ? parameter->GetValUint32() : 0;
}

uint32 ParameterCount(cIHBCommandParameterSet* in)
{
    return in ? in->GetParameterCount() : 0;
}

// Scripts can hand over NaN and infinities, which pass no bounds test
// sensibly and do not convert to indices: such a command is refused before
// it compares or converts anything.
bool AreParametersFinite(cIHBCommandParameterSet* in)
{
    for (uint32 index = 0; index < ParameterCount(in); ++index)
    {
        double value = 0.0;
        cIHBVariant* parameter = in->GetParameter(index);
        // Only values that can be read as a double are tested; absent parameters and those of
        // other kinds pass.
        if (parameter && parameter->GetValFloat64(value) && !std::isfinite(value))
            return false;
    }
    return true;
}

void SetFloatOutput(cIHBCommandParameterSet* out, float value)
{
    if (!out)
        return;
    cJXVariant result;
    result.SetValFloat32(value);
    out->SetParameter(0, result);
}

void SetStatus(cIHBCommandParameterSet* out, int32 status)
{
    if (out)
        out->SetStatusParameterValue(status);
}
} // namespace

void cTRNTerrain::DoCommand(uint32 command, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out)
{
    // This must come before the switch, since its cases convert coordinates to indices.
    if (!AreParametersFinite(in))
    {
        SetStatus(out, kTerrainCommandRefused);
        return;
    }
    switch (command)
    {
    case kCmdGetAltitude:
    {
        const float x = FloatParameter(in, 0);
        const float z = FloatParameter(in, 1);
        if (LocationIsInBounds(x, z))
            SetFloatOutput(out, GetAltitude(x, z));
        else
            SetStatus(out, kTerrainCommandRefused);
        break;
    }
    case kCmdSetAltitude:
    {
        const float x = FloatParameter(in, 0);
        const float z = FloatParameter(in, 1);
        // The bounds test comes first, so the quotients are small enough to convert. They are
        // truncated: with cells 16 wide, x 40 addresses vertex column 2, not the nearest one.
        if (LocationIsInBounds(x, z))
            SetAltitudeAtVertex(int(x / kCellWidth), int(z / kCellWidth), FloatParameter(in, 2));
        else
            SetStatus(out, kTerrainCommandRefused);
        break;
    }
    case kCmdGetCellAltitude:
    {
        // These are vertex indices and not coordinates. Being unsigned, they need only the upper
        // comparison before they are converted to int.
        const uint32 x = Uint32Parameter(in, 0);
        const uint32 z = Uint32Parameter(in, 1);
        if (x < mVertsX && z < mVertsZ)
            SetFloatOutput(out, GetAltitudeAtVertex(int(x), int(z)));
        else
            SetStatus(out, kTerrainCommandRefused);
        break;
    }
    case kCmdSetCellAltitude:
        SetCellAltitudeCommand(in, out);
        break;
    case kCmdGetSeaLevel:
        SetFloatOutput(out, mSeaLevel);
        break;
    case kCmdSetSeaLevel:
        // The terrain itself decides whether the level is acceptable, and its refusal is passed on
        // as the status.
        if (!SetSeaLevel(FloatParameter(in, 0)))
            SetStatus(out, kTerrainCommandRefused);
        break;
    case kCmdApplyTerrainBrush:
        ApplyTerrainBrushCommand(in, out);
        break;
    // An unknown command changes nothing and leaves the output as it was.
    default:
        break;
    }
}

void cTRNTerrain::SetCellAltitudeCommand(cIHBCommandParameterSet* in, cIHBCommandParameterSet* out)
{
    // One vertex, or a rectangle of them when four indices are given.
    const bool rectangle = ParameterCount(in) >= kRectangleParameterCount;
    const uint32 x1 = Uint32Parameter(in, 0);
    const uint32 z1 = Uint32Parameter(in, 1);
    const uint32 x2 = rectangle ? Uint32Parameter(in, 2) : x1;
    const uint32 z2 = rectangle ? Uint32Parameter(in, 3) : z1;
    // The altitude follows the indices. Three parameters are x, z and altitude at index 2; five
    // are two corners and the altitude at index 4.
    const float altitude = FloatParameter(in, rectangle ? 4 : 2);
    // All four indices are checked before anything is changed, so a refused command leaves the
    // terrain as it was.
    if (x1 >= mVertsX || x2 >= mVertsX || z1 >= mVertsZ || z2 >= mVertsZ)
    {
        SetStatus(out, kTerrainCommandRefused);
        return;
    }
    VQMRect<int> vertices{int(x1), int(z1), int(x2), int(z2)};
    SetAltitude(vertices, altitude, true, 2);
}

void cTRNTerrain::ApplyTerrainBrushCommand(cIHBCommandParameterSet* in, cIHBCommandParameterSet* out)
{
    // Refusal is written first, so every early return below reports it; only a brush that was
    // found replaces it with success at the end.
    SetStatus(out, kTerrainCommandRefused);
    if (ParameterCount(in) < kBrushParameterCount)
        return;
    tBrushParameters parameters;
    parameters.startX = FloatParameter(in, 1);
    parameters.startZ = FloatParameter(in, 2);
    parameters.endX = FloatParameter(in, 3);
    parameters.endZ = FloatParameter(in, 4);
    // Both ends must lie on the terrain, also because the altitude under the end point is read
    // below.
    if (!LocationIsInBounds(parameters.startX, parameters.startZ) ||
        !LocationIsInBounds(parameters.endX, parameters.endZ))
        return;
    const uint32 count = ParameterCount(in);
    // Minus one selects the terrain's current zoom in ApplyBrushComponents.
    parameters.zoom = -1;
    parameters.redisplay = true;
    // Strength and size multipliers are optional sixth and seventh parameters. Six parameters set
    // only the strength, and a size multiplier of 1 leaves the component's own size.
    parameters.strengthMultiplier = count > 5 ? FloatParameter(in, 5) : 1.0f;
    parameters.sizeMultiplier = count > 6 ? FloatParameter(in, 6) : 1.0f;
    parameters.redisplayTag = 2;
    // Read before the brush runs, so levelling aims at the height the ground had under the end
    // point before this application.
    parameters.referenceAltitude = GetAltitude(parameters.endX, parameters.endZ);
    if (ApplyBrush(Uint32Parameter(in, 0), parameters))
        SetStatus(out, kTerrainCommandDone);
}
