/*
 * Names the slots of three separate setting tables and declares how they are read, written and
 * searched by name. The method called picks the table, not the index: bool, int and float settings
 * are each numbered from 0 on their own. A caller passes one of the constants straight in, or
 * turns a name into an index with the lookup of the same type and passes that on.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The table of named bool, int and float graphics settings, addressed by
// their fixed index in each table. An index past its table reads as false, 0,
// 0.0 or a null name, and setting it does nothing. Names are found without
// regard to case, by full name or shortcut.
class cIVQMRenderProperties : public cIHBUnknown
{
public:
    // The counts are uint32, so the highest index a table could have is 0xFFFFFFFE and this value
    // lies past all three. Used unchecked it therefore reads as false, 0 or 0.0, and setting it
    // changes nothing.
    static constexpr uint32 kNotFound = 0xFFFFFFFF;

    // Bool properties.
    static constexpr uint32 kForceSoftwareDriver = 0;
    static constexpr uint32 kRenderWaterEffects = 3;
    static constexpr uint32 kRenderCloudsAndFog = 4;
    static constexpr uint32 kForcePointSampling = 5;
    static constexpr uint32 kForceBilinear = 6;
    static constexpr uint32 kForceNoAlphaBlend = 7;
    static constexpr uint32 kForceNoAlphaTest = 8;
    static constexpr uint32 kRenderShadows = 9;
    static constexpr uint32 kRenderDecals = 10;
    static constexpr uint32 kUseSecondStage = 11;
    static constexpr uint32 kRenderParticleEffects = 13;
    static constexpr uint32 kRenderTerrain = 15;
    static constexpr uint32 kUseCursorEffects = 17;
    static constexpr uint32 kForceTextureRepeat = 21;
    static constexpr uint32 kRenderUI = 23;
    static constexpr uint32 kUseVertexBuffers = 25;
    static constexpr uint32 kShowBoundingBoxes = 26;
    static constexpr uint32 kUseOverlayCulling = 27;
    static constexpr uint32 kNoPartialBackingStoreCopies = 30;
    // Stands after 30 although its index is 28: the list is not in index order and has gaps. Tell
    // whether an index is taken from the numbers, not from the last line.
    static constexpr uint32 kRenderSnapshot = 28;
    static constexpr uint32 kNoAddSigned = 29;
    static constexpr uint32 kUseScreenFlash = 31;
    static constexpr uint32 kPreferOpaque = 33;
    static constexpr uint32 kDoAutoZoomAndRotationChanges = 37;
    // Int properties.
    static constexpr uint32 kTextureBits = 2;
    // Index 3 is in use in all three tables: kRenderWaterEffects, kLODOffset and kParticleDensity.
    // All are plain uint32, so the compiler accepts kLODOffset in BoolValue, which then reads the
    // water effects switch.
    static constexpr uint32 kLODOffset = 3;
    static constexpr uint32 kShadowDebug = 4;
    static constexpr uint32 kMaxParticlesTarget = 5;
    static constexpr uint32 kParticleLODOffset = 6;
    static constexpr uint32 kEffectPriorityLevel = 7;
    static constexpr uint32 kShadowQuality = 12;
    static constexpr uint32 kMinVehicleZoom = 13;
    static constexpr uint32 kMinPedZoom = 14;
    static constexpr uint32 kCursorType = 15;
    static constexpr uint32 kDepthOffset = 16;
    static constexpr uint32 kStringTextureCacheSize = 23;
    // Float properties.
    static constexpr uint32 kTexBindMaxFree = 2;
    static constexpr uint32 kParticleDensity = 3;
    static constexpr uint32 kParticleDamping = 4;
    static constexpr uint32 kParticleScale = 5;
    static constexpr uint32 kLightingUpdateDelta = 6;
    static constexpr uint32 kRenderModelThreshold = 9;
    static constexpr uint32 kParticleSizeThreshold = 11;
    static constexpr uint32 kMaxVehiclePct = 12;
    static constexpr uint32 kMaxPedPct = 13;
    static constexpr uint32 kOpaqueUIAlphaValue = 14;

    virtual uint32 NumBoolProperties() const = 0;
    virtual uint32 NumIntProperties() const = 0;
    virtual uint32 NumFloatProperties() const = 0;
    virtual bool BoolValue(uint32 index) const = 0;
    virtual int IntValue(uint32 index) const = 0;
    virtual float FloatValue(uint32 index) const = 0;
    virtual void SetBoolValue(uint32 index, bool value) = 0;
    virtual void SetIntValue(uint32 index, int value) = 0;
    virtual void SetFloatValue(uint32 index, float value) = 0;
    virtual uint32 BoolPropertyIDFromName(const char* name) = 0;
    virtual uint32 IntPropertyIDFromName(const char* name) = 0;
    virtual uint32 FloatPropertyIDFromName(const char* name) = 0;
    virtual const char* NameFromBoolPropertyID(uint32 index) const = 0;
    virtual const char* NameFromIntPropertyID(uint32 index) const = 0;
    virtual const char* NameFromFloatPropertyID(uint32 index) const = 0;
};
