/*
 * Shows the brush at the cursor and turns screen positions into ground positions.
 * SetCursorEchoState replaces the two effects when a stroke starts or ends, and SetCursorEchoPos
 * then places, scales, starts or stops them. The picking half stores the altitude where a stroke
 * began and uses a level plane at that height when the terrain is not hit or Caps Lock holds the
 * stroke level. Either effect may be null, so each use is guarded.
 */
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/System/cIHBKeyboard.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlTerrainScrubber.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
constexpr float kScrubberMarkerScale = 3.0f;
constexpr float kScrubberMarkerZoomBase = 1.7f;

bool ScrubberUsesCursorEffects()
{
    // The setting is on unless the render properties say otherwise.
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    return !properties || properties->BoolValue(cIVQMRenderProperties::kUseCursorEffects);
}

void StopScrubberEcho(cIVQMVisualEffect* echo, cIVQMVisualEffect::tTransitionType transition)
{
    // Accepts a null echo, and leaves one that is not running alone.
    if (echo && echo->IsStarted())
        echo->Stop(transition);
}

void MakeScrubberEcho(const uint32 (&key)[2], cJXAutoRefCount<cIVQMVisualEffect>& echo)
{
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (effects)
        effects->CreateVisualEffect(key[0], key[1],
                                    reinterpret_cast<cIVQMVisualEffect**>(echo.AsPPVoidParam()));
}
} // namespace

void cVQMViewInputControlTerrainScrubber::ReleaseEchoes()
{
    StopScrubberEcho(mpBrushEcho, cIVQMVisualEffect::kTransitionSoft);
    StopScrubberEcho(mpCursorEcho, cIVQMVisualEffect::kTransitionHard);
    mpBrushEcho = nullptr;
    mpCursorEcho = nullptr;
}

void cVQMViewInputControlTerrainScrubber::SetCursorEchoState(bool scrubbing)
{
    // Chosen before the effects setting is consulted, so the cursor still changes with the stroke
    // when effects are turned off.
    mEchoCursorID = scrubbing ? mUIElements.activeCursor : mUIElements.idleCursor;
    ReleaseEchoes();
    if (!ScrubberUsesCursorEffects())
        return;
    // New effects are neither placed nor started here; that waits for the next SetCursorEchoPos.
    MakeScrubberEcho(scrubbing ? mUIElements.activeEchoEffect : mUIElements.idleEchoEffect, mpBrushEcho);
    MakeScrubberEcho(scrubbing ? mUIElements.activeMarkerEffect : mUIElements.idleMarkerEffect, mpCursorEcho);
}

void cVQMViewInputControlTerrainScrubber::SetCursorEchoPos(const cQ3DVector3& position, bool visible)
{
    // Remembered even when hiding, so later calls can redraw the echo in place after a zoom or a
    // change of width.
    mEchoPosition = position;
    if (mpBrushEcho && mpTerrain)
    {
        cQ3DTransform transform;
        transform.translation = position;
        // Follows the width setting, so the echo covers what the brush will touch: a radius of 40
        // at width 0.25 is drawn at 10.
        transform.scale = mpTerrain->BrushRadius(mBrushID) * mBrushParameters.sizeMultiplier;
        mpBrushEcho->SetSourceTransform(transform);
    }
    if (mpCursorEcho)
    {
        int zoom = 0;
        int rotation = 0;
        if (cIVQMView3DWin* view = GetView())
            view->GetZoomAndRotation(zoom, rotation);
        cQ3DTransform transform;
        transform.translation = position;
        // Shrinks the marker by a factor of 1.7 per zoom step: 3.0 at zoom 0, about 1.76 at zoom 1
        // and 1.04 at zoom 2. Without a view, zoom 0 is assumed.
        transform.scale = kScrubberMarkerScale / std::pow(kScrubberMarkerZoomBase, float(zoom));
        mpCursorEcho->SetEffectTransform(transform);
    }
    if (!visible)
    {
        StopScrubberEcho(mpBrushEcho, cIVQMVisualEffect::kTransitionSoft);
        StopScrubberEcho(mpCursorEcho, cIVQMVisualEffect::kTransitionHard);
    }
    else
    {
        // This runs on each mouse move, so effects already started are left running instead of
        // being restarted.
        for (cIVQMVisualEffect* echo :
             {static_cast<cIVQMVisualEffect*>(mpBrushEcho), static_cast<cIVQMVisualEffect*>(mpCursorEcho)})
            if (echo && !echo->IsStarted())
                echo->Start(cIVQMVisualEffect::kTransitionSoft);
    }
    SetCursor(visible ? mEchoCursorID : mIdleCursorID);
}

bool cVQMViewInputControlTerrainScrubber::SetCursorAnchor(int32 x, int32 y)
{
    cIVQMView3DWin* view = GetView();
    float point[3] = {};
    if (!view || !view->PickTerrain(x, y, point, true))
        return false;
    // Takes the terrain's own altitude at the picked x and z, not the height returned by the pick.
    mAnchorAltitude = mpTerrain->GetAltitude(point[0], point[2]);
    return true;
}

bool cVQMViewInputControlTerrainScrubber::IsCapsLockOn()
{
    cIHBWinMgr* manager = WindowManager();
    cIHBKeyboard* keyboard = manager ? manager->GetKeyboard() : nullptr;
    // Reads the toggled state, not whether the key is held down; with no keyboard it counts as
    // off.
    return keyboard && keyboard->IsToggleKeySet(kCapsLockKey);
}

bool cVQMViewInputControlTerrainScrubber::PlaneIntersection(int32 x, int32 y, cQ3DVector3& position) const
{
    auto* utilities = static_cast<VQMViewUtilities*>(WL::spViewUtilities);
    float origin[3] = {};
    float direction[3] = {};
    if (!utilities || !utilities->ViewportPositionToRay(x, y, origin, direction))
        return false;
    // A level plane given as normal and offset: an anchor altitude of 250 gives (0, 1, 0, -250),
    // which holds where y is 250.
    const float plane[4] = {0.0f, 1.0f, 0.0f, -mAnchorAltitude};
    float hit[3] = {};
    if (!VQMGeometryUtilities::RayIntersectsPlane(origin, direction, plane, hit))
        return false;
    position.SetValues(hit[0], hit[1], hit[2]);
    return true;
}

bool cVQMViewInputControlTerrainScrubber::GetCursorPositionInWorld(int32 x, int32 y, cQ3DVector3& position)
{
    // Caps Lock keeps a stroke on the level where it began.
    if (mbScrubbing && IsCapsLockOn() && PlaneIntersection(x, y, position))
        return true;
    float point[3] = {};
    cIVQMView3DWin* view = GetView();
    if (view && view->PickTerrain(x, y, point, false))
    {
        position.SetValues(point[0], point[1], point[2]);
        return true;
    }
    // Off the terrain the result is false, yet position is still filled in when the ray meets the
    // plane. OnMouseMove relies on this to carry a stroke along the city's edge.
    if (PlaneIntersection(x, y, position))
    {
        float clipped[3] = {position.x, position.y, position.z};
        // The utilities pointer needs no check here, because PlaneIntersection fails when it is
        // null.
        static_cast<VQMViewUtilities*>(WL::spViewUtilities)->ClipWorldPositionToCityPosition(clipped);
        position.SetValues(clipped[0], clipped[1], clipped[2]);
    }
    return false;
}
