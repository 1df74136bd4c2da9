/*
 * Receives the manager's messages and turns them into changes to the running effects. View
 * messages update the zoom, the level of detail and the values derived from them, then run the
 * scheduler's pass over the active effects. The animation tick advances the clocks and steps every
 * started effect, while the effects tick picks up edited description files and the wind. Handlers
 * share the scheduler's levels and mGlobalParams, which must be up to date before a pass runs.
 */
#include "VQMEffects/Manager/cVQMEffectsManager.h"

#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMEffects/Manager/cVQMStaticBuildings.h"
#include "VQMEffects/Text/cIVQMEffectsParser.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Drawing/cVQMViewState.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Parser/cIFileParser.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
const cVQMViewState* OldViewState(const cIHBMessage2Standard& message)
{
    return static_cast<const cVQMViewState*>(message.GetVoid1());
}

const cVQMViewState* NewViewState(const cIHBMessage2Standard& message)
{
    return static_cast<const cVQMViewState*>(message.GetVoid2());
}

// Returns a borrowed pointer: the reference from QueryInterface is given back at once, so the
// occupant is valid only while something else, such as the message, holds it. Null when the object
// is missing or is no occupant.
cIVQMOccupant* OccupantOf(const cIHBMessage2Standard& message)
{
    cIHBUnknown* object = message.GetIHBUnknown();
    cIVQMOccupant* occupant = nullptr;
    if (!object || !object->QueryInterface(cIVQMOccupant::kIID, reinterpret_cast<void**>(&occupant)) ||
        !occupant)
        return nullptr;
    occupant->Release();
    return occupant;
}
} // namespace

// Zoom 4 with offset 1 gives level 4; zoom 0 with offset 2 would give -1 and is raised to 1.
int32 cVQMEffectsManager::LODForZoom(int32 zoom, int32 particleLODOffset)
{
    return std::max(1, zoom + 1 - particleLODOffset);
}

// The fraction is dropped: 33333 at 0.5 gives 16666. Double keeps every uint32 exact, which float
// does not above 2^24. The product must fit a uint32, as converting a negative or larger value is
// undefined.
uint32 cVQMEffectsManager::DilatedMicroseconds(uint32 elapsed, float dilation)
{
    return uint32(double(elapsed) * double(dilation));
}

bool cVQMEffectsManager::DoMessage(cIHBMessage2* message)
{
    const auto& standard = *static_cast<cIHBMessage2Standard*>(message);
    const uint32 type = message->GetType();
    // Triggers are checked apart from the switch, so a message that is both a trigger and one of
    // the types below does both, the trigger first.
    if (!mTriggers.empty() && mTriggers.count(type))
        OnTrigger(type);
    switch (type)
    {
    case kMsgCityInitialized:
        OnCityInitialized();
        break;
    case kMsgCityClosing:
        // While this is set, occupants coming and going no longer touch the effect maps.
        mbCityClosing = true;
        break;
    case kMsgCityViewReady:
        // Set before the pass, so that the pass already sees the view as ready.
        mScheduler.Levels().mbViewReady = true;
        RunLevelOfDetailPass();
        break;
    case kMsgViewSet:
        // A newly set view applies its zoom even if the number is the same; its rotation is still
        // compared.
        OnViewChange(standard, true);
        break;
    case kMsgViewZoomedOrRotated:
        OnViewChange(standard, false);
        break;
    case kMsgNewSimulationDay:
        UpdateSnowline();
        break;
    case kMsgEffectsTick:
        OnEffectsTick();
        break;
    case kMsgAnimationTick:
        OnAnimationTick(standard);
        break;
    case kMsgQueryClick:
        OnQueryClick(standard);
        break;
    case kMsgOccupantInserted:
        OnOccupantInserted(OccupantOf(standard));
        break;
    case kMsgOccupantRemoved:
        OnOccupantRemoved(OccupantOf(standard));
        break;
    case kMsgRenderPropertiesChanged:
        OnRenderPropertiesChanged();
        break;
    case kMsgCheatEntered:
        OnCheat(standard);
        break;
    default:
        break;
    }
    return true;
}

void cVQMEffectsManager::OnCityInitialized()
{
    // Needed with or without effect maps, because this timer's tick also drives file reloading,
    // the wind and the Christmas snow.
    mEffectsTimer.Start(WL::spMS2);
    // Every occupant of the city counts as inserted: the effect maps take
    // in the buildings already standing.
    if (mpEffectMaps && !mbCityClosing)
        cVQMStaticBuildings::StampAll(*mpEffectMaps, mTallestBuildingAltitude);
}

// A missing old state counts as a change of both zoom and rotation. Without a new state there is
// nothing to apply.
void cVQMEffectsManager::OnViewChange(const cIHBMessage2Standard& message, bool always)
{
    const cVQMViewState* before = OldViewState(message);
    const cVQMViewState* after = NewViewState(message);
    if (!after)
        return;
    if (always || !before || before->zoom != after->zoom)
        OnZoom(after->zoom);
    if (!before || before->rotation != after->rotation)
    {
        mRotation = after->rotation;
        OnRotation();
    }
}

// The order matters: the old level is saved before it is overwritten, and the camera value and
// size threshold are brought to the new zoom before the pass that works with them.
void cVQMEffectsManager::OnZoom(int32 zoom)
{
    mZoom = zoom;
    cVQMEffectScheduler::cLevels& levels = mScheduler.Levels();
    levels.mPreviousLOD = levels.mLOD;
    levels.mLOD = LODForZoom(zoom, mParticleLODOffset);
    UpdateCameraValue();
    if (const cIVQMRenderProperties* properties = WL::spRenderProperties)
        UpdateSizeThreshold(properties->FloatValue(cIVQMRenderProperties::kParticleSizeThreshold));
    RunLevelOfDetailPass();
    // Compares levels, not zooms: with offset 5, going from zoom 3 to 4 stays at level 1 and
    // writes nothing.
    if (levels.mbViewReady && levels.mLOD != levels.mPreviousLOD)
        NoteLODChange();
}

void cVQMEffectsManager::NoteLODChange() const
{
    cJXString note;
    note.Sprintf("level of detail %d, %d active effects", int(LOD()), int(mScheduler.ActiveCount()));
    VQMAppLogNote(kLODChangeNote, note);
}

// Reads mZoom, so the new zoom must be stored first.
void cVQMEffectsManager::UpdateCameraValue()
{
    mGlobalParams.mCameraValue = mGlobalParams.mCameraParams.ValueAtZoom(float(mZoom));
}

// The threshold is given in pixels and kept in world units, so it must be worked out again
// whenever the zoom changes. Without view utilities the pixel value is used as it is.
void cVQMEffectsManager::UpdateSizeThreshold(float pixels)
{
    const cIVQMViewUtilities* view = WL::spViewUtilities;
    mGlobalParams.mSizeThreshold = view ? view->ViewportUnitsToWorldUnits(pixels) : pixels;
}

void cVQMEffectsManager::OnRotation()
{
    for (cVQMVisualEffect* effect : mScheduler.ActiveEffects())
    {
        if (!effect->CheckEffectFlag(cIVQMVisualEffect::kFlagBitViewRelative))
            continue;
        cQ3DTransform source;
        effect->GetSourceTransform(source);
        // The transform itself is unchanged; handing it back makes the effect take it in again
        // under the new rotation.
        effect->SetSourceTransform(source);
    }
}

void cVQMEffectsManager::RunLevelOfDetailPass()
{
    mScheduler.UpdateActiveVisualEffects();
}

// The flag is raised for this one pass only. Left set, it would make every later zoom pass rebuild
// all components as well.
void cVQMEffectsManager::RecreateEffects()
{
    mScheduler.Levels().mbRecreate = true;
    RunLevelOfDetailPass();
    mScheduler.Levels().mbRecreate = false;
}

void cVQMEffectsManager::OnEffectsTick()
{
    // Edited text files are parsed again inside a Begin and End pair. The running effects are
    // remade only after that, from the new descriptions, and the test effects start last.
    if (mpFileParser && mpFileParser->ParseFilesModified())
    {
        BeginCollection();
        ParseEffectFiles();
        EndCollection();
        RecreateEffects();
        if (mpEffectsParser)
            mpEffectsParser->StartTestEffects();
    }
    if (mpWeatherSimulator)
    {
        float wind[2] = {0.0f, 0.0f};
        mpWeatherSimulator->GetAmbientWind(wind);
        // The simulator's two wind values are horizontal: {3, -2} becomes {3, 0, -2}. Without a
        // weather simulator the last wind stays.
        mGlobalParams.mWind = {wind[0], 0.0f, wind[1]};
    }
    // Christmas Day brings the snow.
    SnowOnChristmasDay();
}

// Returns a snapshot that holds references, so callers can step through it even if an effect stops
// or leaves the scheduler's active list on the way.
cVQMEffectsManager::tEffects cVQMEffectsManager::StartedEffects() const
{
    tEffects started;
    for (cVQMVisualEffect* effect : mScheduler.ActiveEffects())
        if (effect->IsStarted())
            started.push_back(effect);
    return started;
}

void cVQMEffectsManager::OnAnimationTick(const cIHBMessage2Standard& message)
{
    uint32 elapsed = uint32(message.GetData2());
    // Counted before dilation: a 40000 microsecond tick at dilation 0.5 adds 40000 here and 20000
    // to mTickMicroseconds.
    mScreenTickMicroseconds += elapsed;
    if (cIVQMSimulator* simulator = WL::spSimulator)
        elapsed = DilatedMicroseconds(elapsed, simulator->GetAnimationTimeDilation());
    mTickMicroseconds += elapsed;
    // Derived afresh from the whole counter, so rounding does not build up. The counter wraps
    // after 2^32 microseconds, about 71.6 minutes, and the seconds then start again from near
    // zero.
    mTickSeconds = float(double(mTickMicroseconds) * 1e-6);
    cQ3DVector3 ray[2];
    int32 x = 0, y = 0;
    cIHBWinMgr* windows = JX::WM();
    // The ray is worked out once per tick and shared by all effects; it is filled only when
    // haveRay is true.
    const bool haveRay = windows && windows->GetCursorScreenPosition(x, y) && ViewRay(x, y, ray);
    const float seconds = float(double(elapsed) * 1e-6);
    for (const cJXAutoRefCount<cVQMVisualEffect>& effect : StartedEffects())
    {
        // Set before ApplyEffect, so the step uses this tick's cursor position.
        if (haveRay && effect->CheckEffectFlag(cIVQMVisualEffect::kFlagBitApplyCursor))
            effect->SetVectorParams(kCursorRayParam, ray, 2);
        effect->ApplyEffect(seconds);
    }
}

// Unprojects the screen point at depth 0 and depth 1. ray[0] becomes the near point and ray[1] the
// unit direction from it to the far one. On failure the ray is left untouched.
bool cVQMEffectsManager::ViewRay(int32 x, int32 y, cQ3DVector3 ray[2]) const
{
    const cIVQMViewUtilities* view = WL::spViewUtilities;
    if (!view)
        return false;
    float nearPoint[3] = {float(x), float(y), 0.0f};
    float farPoint[3] = {float(x), float(y), 1.0f};
    view->UnProjectPointFromViewportCoordinatesToWorldCoordinates(nearPoint);
    view->UnProjectPointFromViewportCoordinatesToWorldCoordinates(farPoint);
    const cQ3DVector3 from{nearPoint[0], nearPoint[1], nearPoint[2]};
    const cQ3DVector3 along = cQ3DVector3{farPoint[0], farPoint[1], farPoint[2]} - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
    // Written as a negation so that a NaN length is refused along with zero, before the division
    // below.
    if (!(length > 0.0f))
        return false;
    ray[0] = from;
    ray[1] = along * (1.0f / length);
    return true;
}

// The message carries the click's screen x and y. Every started effect gets the ray, with no flag
// test like the one for the cursor ray.
void cVQMEffectsManager::OnQueryClick(const cIHBMessage2Standard& message)
{
    cQ3DVector3 ray[2];
    if (!ViewRay(int32(message.GetData1()), int32(message.GetData2()), ray))
        return;
    for (const cJXAutoRefCount<cVQMVisualEffect>& effect : StartedEffects())
        effect->SetVectorParams(kQueryRayParam, ray, 2);
}

void cVQMEffectsManager::OnRenderPropertiesChanged()
{
    ApplyRenderProperties();
}

void cVQMEffectsManager::ApplyRenderProperties()
{
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    if (!properties)
        return;
    using tProperty = cIVQMRenderProperties;
    int32& priorityLevel = mScheduler.Levels().mPriorityLevel;
    // Read before the level is overwritten through the reference, to tell below whether it
    // changed.
    const int32 previousLevel = priorityLevel;
    mGlobalParams.mDensity = properties->FloatValue(tProperty::kParticleDensity);
    mGlobalParams.mScale = properties->FloatValue(tProperty::kParticleScale);
    UpdateSizeThreshold(properties->FloatValue(tProperty::kParticleSizeThreshold));
    mParticleLODOffset = properties->IntValue(tProperty::kParticleLODOffset);
    priorityLevel = properties->IntValue(tProperty::kEffectPriorityLevel);
    if (cIHBGraphicSystem2* graphics = WL::spGS2)
        graphics->SetEnableRenderToScreen(properties->BoolValue(tProperty::kRenderUI));
    // The particle systems draw through the primitive pool: handed the
    // driver's vertex buffers, their quads do not show on this driver.
    if (cIQ3DTextureBindingFactory* textures = WL::spTextureBindingFactory)
    {
        // The property counts in millions: a value of 32 sets a maximum of 32000000.
        textures->SetFreePoolMax(uint32(properties->FloatValue(tProperty::kTexBindMaxFree) * 1.0e6f));
        textures->SetLodOffset(uint32(properties->IntValue(tProperty::kLODOffset)));
        textures->SetInternalTextureBitDepth(uint32(properties->IntValue(tProperty::kTextureBits)));
    }
    // Only a new priority level rebuilds the effects; the other values reach them through
    // mGlobalParams or the next pass.
    if (priorityLevel != previousLevel)
        RecreateEffects();
    if (WL::spSimulator)
    {
        UpdateAmbientEffect(mpAtmosphericEffect, properties->BoolValue(tProperty::kRenderCloudsAndFog),
                            "atmospheric_effects");
        UpdateAmbientEffect(mpWaterEffect, properties->BoolValue(tProperty::kRenderWaterEffects),
                            "water_effects");
    }
    if (mpRenderer)
        mpRenderer->ForceFullRedraw();
}

// Acts only when the state and the wish differ, so repeated property changes do not restart a
// running effect. A failed creation leaves the member empty, and the next call tries again.
void cVQMEffectsManager::UpdateAmbientEffect(cJXAutoRefCount<cIVQMVisualEffect>& effect, bool wanted,
                                             const char* name)
{
    if (effect && !wanted)
    {
        effect->Stop(cIVQMVisualEffect::kTransitionHard);
        effect = nullptr;
        return;
    }
    cIVQMVisualEffect* made = nullptr;
    if (!effect && wanted && CreateVisualEffect(name, &made) && made)
    {
        effect = made;
        // The member has its own reference by now, so the creation reference can go.
        made->Release();
        effect->Start(cIVQMVisualEffect::kTransitionSoft);
    }
}

void cVQMEffectsManager::OnTrigger(uint32 type)
{
    // DoMessage has already found the type in the map; for an unknown type this lookup would
    // insert an entry with index 0.
    const int32 index = mTriggers[type];
    cIVQMEffectsManager* manager = WL::spEffectsManager;
    // The stored index is checked against the trigger list as it stands now, before it is used
    // below.
    if (!manager || index < 0 || size_t(index) >= MessageTriggers().size())
        return;
    cIVQMVisualEffect* made = nullptr;
    if (!manager->CreateVisualEffect(MessageTriggers()[size_t(index)].mEffectName.ToChar(), &made) || !made)
        return;
    const cITRNTerrainMap* ground = WL::spTerrainMap;
    cQ3DTransform placement;
    // With the ground at 270 under the city centre, the effect stands at 274.
    placement.translation = {mCityCentre[0],
                             (ground ? ground->GetAltitude(mCityCentre[0], mCityCentre[1]) : 0.0f) +
                                 kTriggerHeight,
                             mCityCentre[1]};
    placement.partMask = cQ3DTransform::kTranslation;
    made->SetSourceTransform(placement);
    made->Start(cIVQMVisualEffect::kTransitionSoft);
    // No member keeps a trigger's effect, so nothing here can stop it later.
    made->Release();
}

void cVQMEffectsManager::OnOccupantInserted(cIVQMOccupant* occupant)
{
    if (!mpEffectMaps || mbCityClosing)
        return;
    cVQMStaticBuildings::Stamp(*mpEffectMaps, occupant, mTallestBuildingAltitude);
}

void cVQMEffectsManager::OnOccupantRemoved(cIVQMOccupant* occupant)
{
    // The same guard as on insertion, so closing a city does not unstamp its buildings one by one.
    if (!mpEffectMaps || mbCityClosing)
        return;
    cVQMStaticBuildings::Unstamp(*mpEffectMaps, occupant, mTallestBuildingAltitude);
}
