/*
 * Writes the stored values to the render properties by type, with each index taken as unsigned; an
 * empty set makes no call.
 */
#include "VQM000App/App/cVQMPropertySet.h"

#include "VQM000App/Renderer/cIVQMRenderProperties.h"

void cVQMPropertySet::Apply(cIVQMRenderProperties* properties) const
{
    for (const cEntry<bool>& entry : mBools)
        properties->SetBoolValue(uint32(entry.mIndex), entry.mValue);
    for (const cEntry<int32>& entry : mInts)
        properties->SetIntValue(uint32(entry.mIndex), entry.mValue);
    for (const cEntry<float>& entry : mFloats)
        properties->SetFloatValue(uint32(entry.mIndex), entry.mValue);
}
