/*
 * Overwrites the built-in lava constants with those an exemplar provides, one property at a time.
 * The resource manager overload fetches the exemplar and hands its holder to the second overload,
 * where ReadLavaValue checks the type, reads and tests each number before storing it. A bad
 * property therefore costs only its own constant.
 */
#include "VQM000App/Water/cTRNLavaTuning.h"

#include "VQM000App/TerrainView/TRNViewTuning.h"

#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <cmath>

namespace
{
constexpr uint32 kLavaTuningInstance = 5;
// An exemplar flow rate of 0.8 per second becomes 8e-07 per microsecond, the same as the built-in
// rate.
constexpr float kMicrosecondsPerSecond = 1000000.0f;

// A number, or a list that starts with one: text and empty lists read as 0
// through the variant and would stop the lava.
bool HoldsLavaNumber(const cIKZPropertyHolder* holder, uint32 id)
{
    const cIKZProperty* property = holder->GetProperty(id);
    const cIHBVariant* value = property ? property->GetPropertyValue() : nullptr;
    if (!value)
        return false;
    const uint16 type = value->GetType();
    // kVoid acts as the list flag: with it masked out, a list is judged by the type of its
    // elements, just like a single value.
    const uint16 element = type & uint16(~tagJXVariant::kVoid);
    const bool numeric = element >= tagJXVariant::kBool && element <= tagJXVariant::kFloat64;
    return numeric && (!(type & tagJXVariant::kVoid) || value->GetCount() > 0);
}

// Whether the property was there with a usable value.
template <class T> bool ReadLavaValue(const cIKZPropertyHolder* holder, uint32 id, T& value)
{
    // Reading into a copy keeps the old constant when the read fails or yields NaN or infinity.
    // The cast to float lets the same test serve the integer constants, which always pass it.
    T read = value;
    if (!HoldsLavaNumber(holder, id) || !cKZPropertyHelp::GetPropertyValue(holder, id, read) ||
        !std::isfinite(float(read)))
        return false;
    value = read;
    return true;
}
} // namespace

bool cTRNLavaTuning::ReadTuningParameters(cIHBPersistResourceManager* resources)
{
    return TRNViewTuning::ReadExemplar(
        resources, [this](const cIKZPropertyHolder* holder) { ReadTuningParameters(holder); },
        kLavaTuningInstance);
}

void cTRNLavaTuning::ReadTuningParameters(const cIKZPropertyHolder* holder)
{
    if (!holder)
        return;
    ReadLavaValue(holder, 0x69987E60, kLavaColorGradientMapFactor);
    // Only a value read from the exemplar is per second; the built-in one
    // already counts per microsecond.
    if (ReadLavaValue(holder, 0x69987E61, kMaxFlowRate))
        kMaxFlowRate /= kMicrosecondsPerSecond;
    // The results can be ignored from here on, as these values need no conversion after a
    // successful read.
    ReadLavaValue(holder, 0x69987E62, kHtDiffForMaxFlowRate);
    ReadLavaValue(holder, 0x69987E63, kLiquidToSolidConversionFactor);
    ReadLavaValue(holder, 0x69987E64, kMinAlpha);
    ReadLavaValue(holder, 0x69987E65, kMinAlphaDepth);
    ReadLavaValue(holder, 0x69987E66, kMaxAlphaDepth);
    ReadLavaValue(holder, 0x69987E67, kScorchedTerrainDecalSize);
    ReadLavaValue(holder, 0x69987E68, kUnderWaterSolidificationMultiple);
    ReadLavaValue(holder, 0x69987E69, kLavaHeightBurnThreshold);
    ReadLavaValue(holder, 0x69987E6A, kLavaHeightDeepFryThreshold);
    ReadLavaValue(holder, 0x69987E6B, kAnimationFrameDuration);
    ReadLavaValue(holder, 0x69987E6C, kMinAmountForDepositToHappen);
    ReadLavaValue(holder, 0x69987E6D, kScorchDecalLifeTime);
    ReadLavaValue(holder, 0x69987E6E, kScorchDecalFadeInTime);
    ReadLavaValue(holder, 0x69987E6F, kScorchDecalFadeOutTime);
}
