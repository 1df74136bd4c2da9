/*
 * Moves the city view and looks after what must happen while it moves. Keyboard and edge
 * directions meet in RecalcScrollVelocity, which turns them into one angle and speed;
 * AdvanceScrolling then moves the camera step by step and slows it to rest. The start and end of a
 * scroll post messages and may swap in cheaper render settings, which are saved and later
 * restored. Scroll movement, zoom and rotation also put the simulator into a hidden pause that
 * ends some time after the last change.
 */
#include "VQM000App/CityView/Scroller/cVQMViewScroller.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"
#include "VQM000App/CityView/ToolStack/cVQMViewToolStack.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kScrollPi = std::numbers::pi_v<float>;
// Screen angles by z direction (rows) and x direction (columns), -1 to +1.
constexpr float kScrollAngles[3][3] = {{5 * kScrollPi / 4, 3 * kScrollPi / 2, 7 * kScrollPi / 4},
                                       {kScrollPi, 0.0f, 0.0f},
                                       {3 * kScrollPi / 4, kScrollPi / 2, kScrollPi / 4}};
constexpr float kZoomSpeedFactor = 1.2f;
// Camera distance per second at speed 1.
constexpr float kScrollDistanceScale = 25.0f;
constexpr int kHighestVirtualZoom = 5;
// The model library's yellow, faintly over the scene while it scrolls.
const cQ3DVector3 kScrollTint{1.0f, 1.0f, 0.0f};
constexpr float kScrollTintWeight = 0.1f;

// With an extent of 800, positions 0 and 1 answer -1, 799 and beyond answer 1, and those between
// answer 0.
int32 EdgeDirection(int32 position, int32 extent)
{
    if (position < 2)
        return -1;
    return position >= extent - 1 ? 1 : 0;
}

// At the lowest texture quality the closest zoom is not offered.
int HighestZoomForTextureQuality()
{
    // Without preferences the full zoom range is offered; at texture quality 0 the highest zoom is
    // 4.
    const VQMPreferences* preferences = WL::spPreferences;
    return preferences && preferences->mVideo.mTextureQuality == 0 ? kHighestVirtualZoom - 1
                                                                   : kHighestVirtualZoom;
}

bool EdgeScrollingInPreferences()
{
    const VQMPreferences* preferences = WL::spPreferences;
    return !preferences || preferences->mbEdgeScrolling != 0;
}
} // namespace

cIVQM3DRender* cVQMViewScroller::Renderer()
{
    return mHost.City().GetRenderer();
}

cIVQMSimulator* cVQMViewScroller::Simulator()
{
    return mHost.City().GetSimulator();
}

cVQMCameraControl* cVQMViewScroller::CameraControl()
{
    return mHost.City().CameraControl();
}

// The begin and end steps run only when the state changes. A call with on set during a scroll
// merely steers it to the new angle and speed, and it cancels a deceleration under way.
void cVQMViewScroller::SetScrolling(bool on, float angle, float speed)
{
    if (on && !mbScrolling)
        DoScrollBegin();
    else if (!on && mbScrolling)
        DoScrollEnd();
    mbScrolling = on;
    mScrollAngle = angle;
    mScrollSpeed = speed;
    mbDecelerating = false;
}

// Does not stop at once: it fixes the decrement that AdvanceScrolling then takes off the speed
// until the scroll ends.
bool cVQMViewScroller::ScrollStop()
{
    if (mbScrolling)
    {
        mbDecelerating = true;
        // With a deceleration of 0.1 and a speed of 0.5, the scaled decrement is 0.05 and rest
        // takes about ten steps at any starting speed; unscaled it is 0.1 and takes about five.
        mSpeedDecrement = mScrollDeceleration * (mbDecelerationScalesWithSpeed ? mScrollSpeed : 1.0f);
    }
    return true;
}

void cVQMViewScroller::KillKeyboardScrolling()
{
    // Only the keyboard lets go here; an edge direction still set can keep the view scrolling.
    SetKeyboardScrollDirection(0, 0);
}

void cVQMViewScroller::SetKeyboardScrollDirection(int32 x, int32 z)
{
    mKeyboardDirectionX = std::clamp(x, -1, 1);
    mKeyboardDirectionZ = std::clamp(z, -1, 1);
    RecalcScrollVelocity();
}

void cVQMViewScroller::RecalcScrollVelocity()
{
    const bool keyboard = mKeyboardDirectionX != 0 || mKeyboardDirectionZ != 0;
    cVQMCameraControl* control = CameraControl();
    // Each zoom step multiplies the speed by 1.2: at zoom 3 the factor is 1.728, so a base speed
    // of 0.2 becomes about 0.35.
    const float zoomFactor = std::pow(kZoomSpeedFactor, float(control ? control->GetZoom() : 0));
    // Copied because the members may be cleared just below, while this call still needs their
    // values.
    const int32 edgeX = mEdgeDirectionX;
    const int32 edgeZ = mEdgeDirectionZ;
    // With edge scrolling on, each mouse move sets the edge direction anew.
    if (EdgeScrollingInPreferences())
        mEdgeDirectionX = mEdgeDirectionZ = 0;
    // The keyboard wins on each axis separately. A left key with the mouse at the top edge gives x
    // = -1 and z = -1, so the view scrolls diagonally at 5/4 pi, with the keyboard's speed.
    const int32 x = mKeyboardDirectionX != 0 ? mKeyboardDirectionX : edgeX;
    const int32 z = mKeyboardDirectionZ != 0 ? mKeyboardDirectionZ : edgeZ;
    // ScrollStop is skipped during a deceleration, since computing a scaled decrement again from
    // the lowered speed would make it ever smaller and stretch the slowing down.
    if (x != 0 || z != 0)
        SetScrolling(true, kScrollAngles[z + 1][x + 1],
                     zoomFactor * (keyboard ? mKeyboardScrollSpeed : mEdgeScrollSpeed));
    else if (!mbDecelerating)
        ScrollStop();
}

void cVQMViewScroller::EdgeScrollAt(int32 x, int32 y, bool allowed)
{
    // Clearing the direction is not enough; the recalculation is what lets a running edge scroll
    // slow down.
    if (!allowed || !EdgeScrollingInPreferences())
    {
        mEdgeDirectionX = mEdgeDirectionZ = 0;
        RecalcScrollVelocity();
        return;
    }
    cIVQMViewInputControl* tool = mHost.ToolStack().Current();
    if (!tool || !tool->IsSelfScrollingView())
    {
        mEdgeDirectionX = EdgeDirection(x, mHost.Window().GetW());
        mEdgeDirectionZ = EdgeDirection(y, mHost.Window().GetH());
        RecalcScrollVelocity();
        return;
    }
    // A tool that scrolls by itself keeps a full-screen edge; in a window
    // the edge gives way to it.
    cIHBGraphicSystem* graphics = WL::spGS;
    if (graphics && graphics->IsFullScreenMode())
        return;
    if (mEdgeDirectionX != 0 || mEdgeDirectionZ != 0)
    {
        mEdgeDirectionX = mEdgeDirectionZ = 0;
        RecalcScrollVelocity();
    }
}

// Scrolling goes by elapsed time: speed 0.2 for half a second asks for 0.2 * 0.5 * 25 = 2.5 units
// of distance.
void cVQMViewScroller::AdvanceScrolling(float seconds)
{
    bool moved = false;
    if (mbScrolling)
        if (cVQMCameraControl* control = CameraControl())
            moved =
                control->ScrollByViewportAngle(mScrollAngle, seconds * mScrollSpeed * kScrollDistanceScale);
    if (mbDecelerating)
    {
        // Taken off once per call, independent of the seconds passed in.
        mScrollSpeed -= mSpeedDecrement;
        if (mScrollSpeed <= 0.0f)
        {
            // A decelerated scroll ends here, not through SetScrolling, so the end steps and both
            // flags are handled in this place.
            DoScrollEnd();
            mbScrolling = false;
            mbDecelerating = false;
        }
    }
    // Only real camera movement counts. Each one restarts the timer, so the simulator resumes once
    // the view has been still for more than 2000 milliseconds.
    if (moved)
        DoTemporarySimHiddenPause();
    if (mbHiddenPauseActive && mHiddenPauseTimer.GetElapsedTime() > kHiddenPauseMilliseconds)
        DoTemporarySimHiddenResume();
}

void cVQMViewScroller::DoScrollBegin()
{
    // Posted for every scroll, whether or not the render settings change below.
    VQMPostMessage2(kScrollBeganMessage, 0, 0, 0, 0, nullptr);
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    if (!properties || !properties->BoolValue(cIVQMRenderProperties::kNoPartialBackingStoreCopies))
        return;
    mSavedBoolProperties.clear();
    mSavedIntProperties.clear();
    mSavedFloatProperties.clear();
    // A value's place in the list is its property index, which is how DoScrollEnd writes it back.
    // All three lists must be filled before the first setting is changed.
    for (uint32 i = 0; i < properties->NumBoolProperties(); ++i)
        mSavedBoolProperties.push_back(properties->BoolValue(i));
    for (uint32 i = 0; i < properties->NumIntProperties(); ++i)
        mSavedIntProperties.push_back(properties->IntValue(i));
    for (uint32 i = 0; i < properties->NumFloatProperties(); ++i)
        mSavedFloatProperties.push_back(properties->FloatValue(i));
    mbScrollRenderPropertiesSaved = true;
    properties->SetBoolValue(cIVQMRenderProperties::kRenderShadows, false);
    properties->SetBoolValue(cIVQMRenderProperties::kRenderDecals, false);
    properties->SetBoolValue(properties->BoolPropertyIDFromName("RenderAutomata"), false);
    properties->SetBoolValue(properties->BoolPropertyIDFromName("RenderParticleEffects"), false);
    // The model threshold is replaced by the one meant for scrolling; the saved floats bring the
    // usual one back.
    properties->SetFloatValue(
        cIVQMRenderProperties::kRenderModelThreshold,
        properties->FloatValue(properties->FloatPropertyIDFromName("RenderModelThresholdScroll")));
    if (cIVQMLightingManager* lighting = Renderer() ? Renderer()->GetLightingManager() : nullptr)
        lighting->SetLightingTint(kScrollTint, kScrollTintWeight);
}

void cVQMViewScroller::DoScrollEnd()
{
    VQMPostMessage2(kScrollEndedMessage, 0, 0, 0, 0, nullptr);
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    // The flag decides, not the property tested in DoScrollBegin, so settings are restored exactly
    // when they were saved.
    if (!properties || !mbScrollRenderPropertiesSaved)
        return;
    for (uint32 i = 0; i < mSavedBoolProperties.size(); ++i)
        properties->SetBoolValue(i, mSavedBoolProperties[i]);
    for (uint32 i = 0; i < mSavedIntProperties.size(); ++i)
        properties->SetIntValue(i, mSavedIntProperties[i]);
    for (uint32 i = 0; i < mSavedFloatProperties.size(); ++i)
        properties->SetFloatValue(i, mSavedFloatProperties[i]);
    // Cleared so that a later scroll which saves nothing does not write these old values back.
    mbScrollRenderPropertiesSaved = false;
    // A weight of zero takes the tint away, whatever its colour.
    if (cIVQMLightingManager* lighting = Renderer() ? Renderer()->GetLightingManager() : nullptr)
        lighting->SetLightingTint(kScrollTint, 0.0f);
    // Shadows, decals and the rest were left out during the scroll, so the whole picture is drawn
    // again.
    if (Renderer())
        Renderer()->ForceFullRedraw();
}

void cVQMViewScroller::DoTemporarySimHiddenPause()
{
    // The flag keeps pause and resume in pairs: however often the view moves, the simulator is
    // paused once and resumed once.
    if (!mbHiddenPauseActive && Simulator())
    {
        mbHiddenPauseActive = true;
        Simulator()->HiddenPause();
    }
    // Restarted even when already paused, which extends the pause from the latest movement.
    mHiddenPauseTimer.Restart();
}

void cVQMViewScroller::DoTemporarySimHiddenResume()
{
    if (mbHiddenPauseActive)
    {
        mbHiddenPauseActive = false;
        if (Simulator())
            Simulator()->HiddenResume();
    }
    mHiddenPauseTimer.Reset();
}

int cVQMViewScroller::CurrentVirtualZoom()
{
    cVQMCameraControl* control = CameraControl();
    return control ? control->GetVirtualZoom() : 0;
}

// Passes the renderer's answer through, and pauses the simulator only if the view did change.
bool cVQMViewScroller::AfterViewChange(bool changed)
{
    if (changed)
        DoTemporarySimHiddenPause();
    return changed;
}

bool cVQMViewScroller::SetZoom(int zoom)
{
    return Renderer() && AfterViewChange(Renderer()->SetZoom(std::clamp(zoom, mZoomLowest, mZoomHighest)));
}

bool cVQMViewScroller::ZoomIn()
{
    // Tested from left to right: at the limit the renderer is not asked at all, and no pause
    // begins.
    return CurrentVirtualZoom() < mZoomHighest && Renderer() && AfterViewChange(Renderer()->ZoomIn());
}

bool cVQMViewScroller::ZoomOut()
{
    return CurrentVirtualZoom() > mZoomLowest && Renderer() && AfterViewChange(Renderer()->ZoomOut());
}

bool cVQMViewScroller::SetZoomLimits(int lowest, int highest)
{
    mZoomLowest = lowest;
    // A request for 5 or more gives way to the texture quality, so it becomes 4 at the lowest
    // quality; smaller limits are taken as they are.
    mZoomHighest = highest >= kHighestVirtualZoom ? HighestZoomForTextureQuality() : highest;
    // A zoom outside the new limits is moved to the nearest one: with limits 1 and 3, a view at 4
    // goes to 3.
    const int zoom = CurrentVirtualZoom();
    const int inRange = std::clamp(zoom, lowest, std::max(lowest, highest));
    if (inRange != zoom)
        SetZoom(inRange);
    return true;
}

bool cVQMViewScroller::CanZoomIn()
{
    return CurrentVirtualZoom() < mZoomHighest;
}

bool cVQMViewScroller::CanZoomOut()
{
    return CurrentVirtualZoom() > mZoomLowest;
}

bool cVQMViewScroller::SetRotation(int rotation)
{
    return Renderer() && AfterViewChange(Renderer()->SetRotation(rotation));
}

bool cVQMViewScroller::RotateLeft()
{
    return Renderer() && AfterViewChange(Renderer()->RotateLeft());
}

bool cVQMViewScroller::RotateRight()
{
    return Renderer() && AfterViewChange(Renderer()->RotateRight());
}

bool cVQMViewScroller::SetZoomAndRotation(int zoom, int rotation)
{
    // The zoom is held within the limits; the rotation is passed on as given.
    return Renderer() && AfterViewChange(Renderer()->SetZoomAndRotation(
                             std::clamp(zoom, mZoomLowest, mZoomHighest), rotation));
}

void cVQMViewScroller::GetZoomAndRotation(int& zoom, int& rotation)
{
    // Set first, so the caller gets zeros when there is no renderer or no view utilities.
    zoom = rotation = 0;
    if (cIVQMViewUtilities* utilities = Renderer() ? Renderer()->GetViewUtilities() : nullptr)
        utilities->GetZoomAndRotation(zoom, rotation);
}
