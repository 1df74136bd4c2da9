/*
 * Builds the bool, int and float property tables from a single list of names and defaults. The
 * constructor walks the list once and hands each entry to the table of its kind, converting the
 * numbers on the way, so a new instance starts with the full set of defaults. Values are read and
 * written later through the tables alone; the list is not consulted again.
 */
#include "VQM000App/Renderer/cVQMRenderProperties.h"

namespace
{
// Selects the table that receives an entry, and with it the type its numbers are converted to.
enum class tKind
{
    kBool,
    kInt,
    kFloat,
};

struct cRegistration
{
    tKind mKind;
    // Points to a string literal, which lives as long as the program.
    const char* mName;
    // Kept as double so that one list can serve all three types. It holds the whole numbers used
    // here exactly.
    double mDefault;
    // Entries that omit these two pass zero for both. Where they are given, the default lies
    // between them, as with 50 between 1 and 128 for kSplatTextureScale.
    double mFurther1 = 0;
    double mFurther2 = 0;
};

// Every property in index order within its kind; readers address them by
// that index, so the order is fixed.
constexpr cRegistration kRegistrations[] = {
    {tKind::kBool, "kForceSoftwareDriver", 0},
    {tKind::kBool, "kRenderDynamicView", 1},
    {tKind::kBool, "kRenderStaticView", 1},
    {tKind::kBool, "kRenderWaterEffects", 1},
    {tKind::kBool, "kRenderCloudsAndFog", 1},
    {tKind::kBool, "kForcePointSampling", 0},
    {tKind::kBool, "kForceBilinear", 0},
    {tKind::kBool, "kForceNoAlphaBlend", 0},
    {tKind::kBool, "kForceNoAlphaTest", 0},
    {tKind::kBool, "kRenderShadows", 1},
    {tKind::kBool, "kRenderDecals", 1},
    {tKind::kBool, "kUseSecondStage", 1},
    {tKind::kBool, "kForceDebugTexture", 0},
    {tKind::kBool, "kRenderParticleEffects", 1},
    {tKind::kBool, "kRenderFloraShadows", 1},
    {tKind::kBool, "kRenderTerrain", 1},
    {tKind::kBool, "kShowUpdateRegions", 0},
    {tKind::kBool, "kUseCursorEffects", 1},
    {tKind::kBool, "kDrawLotTextures", 1},
    {tKind::kBool, "kDrawLotFoundations", 1},
    {tKind::kBool, "kDrawLotWalls", 1},
    {tKind::kBool, "kForceTextureRepeat", 0},
    {tKind::kBool, "kUseScreenShake", 1},
    {tKind::kBool, "kRenderUI", 1},
    {tKind::kBool, "kUseUpdateRectClipping", 1},
    {tKind::kBool, "kUseVertexBuffers", 1},
    {tKind::kBool, "kShowBoundingBoxes", 0},
    {tKind::kBool, "kUseOverlayCulling", 1},
    {tKind::kBool, "kRenderSnapshot", 0},
    {tKind::kBool, "kNoAddSigned", 0},
    {tKind::kBool, "kNoPartialBackingStoreCopies", 0},
    {tKind::kBool, "kUseScreenFlash", 1},
    {tKind::kBool, "kRenderAutomata", 1},
    {tKind::kBool, "kPreferOpaque", 0},
    {tKind::kBool, "kDisplayAlertBorders", 1},
    {tKind::kBool, "kDrawLotOpaqueTextures", 1},
    {tKind::kBool, "kUseViewCleanup", 0},
    {tKind::kBool, "kDoAutoZoomAndRotationChanges", 1},

    {tKind::kInt, "kViewOffsetY", 0},
    {tKind::kInt, "kViewOffsetX", 0},
    {tKind::kInt, "kTextureBits", 32},
    {tKind::kInt, "kLODOffset", 0},
    {tKind::kInt, "kShadowDebug", 0},
    {tKind::kInt, "kMaxParticlesTarget", 10000},
    {tKind::kInt, "kParticleLODOffset", 0},
    {tKind::kInt, "kEffectPriorityLevel", 5, 1, 5},
    {tKind::kInt, "kBackingStoreMaxZoomAll", 5, 0, 5},
    {tKind::kInt, "kBackingStoreMaxZoomBuildingsProps", 5, 0, 5},
    {tKind::kInt, "kBackingStoreMaxZoomTerrain", 5, 0, 5},
    {tKind::kInt, "kBackingStoreMaxZoomFlora", 5, 0, 5},
    {tKind::kInt, "kShadowQuality", 2},
    {tKind::kInt, "kMinVehicleZoom", 3},
    {tKind::kInt, "kMinPedZoom", 4},
    {tKind::kInt, "kCursorType", 1},
    {tKind::kInt, "kDepthOffset", 2},
    {tKind::kInt, "kDebugTexture", 0},
    {tKind::kInt, "kDirtyRectMergeFrames", 4},
    {tKind::kInt, "kSoundDetail", 2},
    {tKind::kInt, "kBuildingVariety", 2},
    {tKind::kInt, "kBuildingLoaderSpeed", 1},
    {tKind::kInt, "kModelLODOffset", 0},
    {tKind::kInt, "kStringTextureCacheSize", 1024},

    {tKind::kFloat, "kParticleEffectsLOD", 5.0, 1.0, 10.0},
    {tKind::kFloat, "kSplatTextureScale", 50.0, 1.0, 128.0},
    {tKind::kFloat, "kTexBindMaxFree", 2.0, 0.0, 32.0},
    {tKind::kFloat, "kParticleDensity", 1.0},
    {tKind::kFloat, "kParticleDamping", 0.0},
    {tKind::kFloat, "kParticleScale", 1.0},
    {tKind::kFloat, "kLightingUpdateDelta", 0.0001},
    {tKind::kFloat, "kShadowModelThreshold", 12.0},
    {tKind::kFloat, "kDemolishModelThreshold", 12.0},
    {tKind::kFloat, "kRenderModelThreshold", 6.0},
    {tKind::kFloat, "kRenderModelThresholdScroll", 40.0},
    {tKind::kFloat, "kParticleSizeThreshold", 300.0},
    {tKind::kFloat, "kMaxVehiclePct", 1.0},
    {tKind::kFloat, "kMaxPedPct", 1.0},
    {tKind::kFloat, "kOpaqueUIAlphaValue", 0.55},
};

template <class T> void Register(cVQMRenderPropertyTable<T>& table, const cRegistration& r)
{
    // The casts turn 1 into true for a bool and 0.55 into the nearest float. An int entry would
    // lose any fraction, so its numbers have to be whole.
    table.Add(r.mName, T(r.mDefault), T(r.mFurther1), T(r.mFurther2));
}
} // namespace

cVQMRenderProperties::cVQMRenderProperties()
{
    // Indices count within a kind, not over the list: kViewOffsetY comes after all the bools and
    // is still int 0, and kTextureBits is int 2. An entry inserted before kTextureBits would move
    // it and the ints after it up by one, and readers would get the wrong property; one added at
    // the end of its kind moves nothing.
    for (const cRegistration& registration : kRegistrations)
    {
        if (registration.mKind == tKind::kBool)
            Register(mBools, registration);
        else if (registration.mKind == tKind::kInt)
            Register(mInts, registration);
        else
            Register(mFloats, registration);
    }
}

bool cVQMRenderProperties::QueryInterface(uint32 iid, void** out)
{
    // Answers to the base interface's id alone, and a null out is refused as well. On success the
    // caller receives a reference it has to release.
    if (iid != cIHBUnknown::kIID || !out)
        return false;
    *out = static_cast<cIVQMRenderProperties*>(this);
    AddRef();
    return true;
}
