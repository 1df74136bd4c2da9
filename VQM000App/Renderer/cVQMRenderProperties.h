/*
 * Puts three typed tables behind one interface that addresses properties by kind and index. A name
 * can be turned into an index once and the index used from then on. An index has meaning only
 * together with its kind: 0 is kForceSoftwareDriver among the bools, kViewOffsetY among the ints
 * and kParticleEffectsLOD among the floats.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQMRenderPropertyTable.h"

// The process-wide table of render properties: 38 bool, 24 int and 15 float
// properties, each instance starting from the defaults. Copying one instance
// into another copies every value.
class cVQMRenderProperties : public cIVQMRenderProperties, public cJXUnknown
{
public:
    cVQMRenderProperties();
    cVQMRenderProperties(const cVQMRenderProperties& other) = default;
    cVQMRenderProperties& operator=(const cVQMRenderProperties& other) = default;

    bool QueryInterface(uint32 iid, void** out) override;
    // Both bases bring in the counting methods; sending them to cJXUnknown leaves a single count.
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }

    uint32 NumBoolProperties() const override { return mBools.Count(); }
    uint32 NumIntProperties() const override { return mInts.Count(); }
    uint32 NumFloatProperties() const override { return mFloats.Count(); }
    bool BoolValue(uint32 index) const override { return mBools.Value(index); }
    int IntValue(uint32 index) const override { return mInts.Value(index); }
    float FloatValue(uint32 index) const override { return mFloats.Value(index); }
    // The setters pass the value to the table and this class announces nothing. Code that keeps
    // its own copy, as the lighting manager does with kLightingUpdateDelta, sees the new value
    // once it handles kRenderPropertiesChangedMessage.
    void SetBoolValue(uint32 index, bool value) override { mBools.SetValue(index, value); }
    void SetIntValue(uint32 index, int value) override { mInts.SetValue(index, value); }
    void SetFloatValue(uint32 index, float value) override { mFloats.SetValue(index, value); }
    uint32 BoolPropertyIDFromName(const char* name) override { return mBools.Find(name); }
    uint32 IntPropertyIDFromName(const char* name) override { return mInts.Find(name); }
    uint32 FloatPropertyIDFromName(const char* name) override { return mFloats.Find(name); }
    const char* NameFromBoolPropertyID(uint32 index) const override { return mBools.Name(index); }
    const char* NameFromIntPropertyID(uint32 index) const override { return mInts.Name(index); }
    const char* NameFromFloatPropertyID(uint32 index) const override { return mFloats.Name(index); }

private:
    cVQMRenderPropertyTable<bool> mBools;
    cVQMRenderPropertyTable<int> mInts;
    cVQMRenderPropertyTable<float> mFloats;
};
