/*
 * Turns the resident's state into a place on the map or on the screen. find_target chooses the
 * home, the workplace or the dispatch's current location, and Find moves the camera there. The
 * residence callout is made when first shown, hidden rather than destroyed, and finally let go by
 * release_residence_callout; UpdateResidence places it from the projected box of the home.
 * ShowLocation and HideLocation switch tracking and balloons together, and
 * GetCurrentScreenLocationXY reads the tracked icon's rectangle back.
 */
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMAdvisors/Residents/MyZellTextFormat.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"
#include "VQMUI/Dialogs/VQMDialogs.h"

// Where the player sees the resident: the camera sent to it, the callout
// over its home and the indicator riding with it.

namespace nsMyZellLocation
{
// Takes over the one reference a maker hands out.
template <class T> cJXAutoRefCount<T> Adopt(T* made)
{
    // The holder adds a reference of its own, so the maker's is released: the count goes from 1 to
    // 2 and back to 1. Without the release the object would outlive its last holder.
    cJXAutoRefCount<T> held(made);
    if (made)
        made->Release();
    return held;
}

constexpr uint32 kNeighborJobTitle = 0x2A7877E7;
constexpr uint32 kNeighborJobText = 0x0A7877F2;
constexpr uint32 kResidenceText = 0xEA4018D3;
constexpr uint32 kCalloutFontStyle = 0xA85F1A83;
constexpr uint32 kCalloutImageGroup = 0x46A006B0;
constexpr uint32 kCalloutImage = 0x14416190;
// Find zooms in from this zoom or further out.
constexpr int kFarthestFindZoom = 2;
constexpr float kFindZoom = 4.0f;
// The callout points this far above the building.
constexpr int32 kCalloutLift = 5;
// The indicator's point below the top of its icon.
constexpr int32 kIconPointDrop = 25;

cJXString ResidentText(uint32 instance)
{
    cJXString text;
    VQMLoadString(text, cVQMMyZell::kTextGroup, instance, WL::spStringDetokenizer);
    return text;
}

bool PositionOf(cIVQMOccupant* occupant, float position[3])
{
    // On false the position is not touched, so the caller keeps the values it started with.
    if (!occupant)
        return false;
    occupant->GetPosition(position);
    return true;
}

// The corner projected to viewport pixels.
cJXPoint Project(const float corner[3])
{
    // The projection overwrites the array it is given, so it works on a copy and the caller's
    // corner stays as it was. Without view utilities the unprojected numbers come back.
    float xyz[3] = {corner[0], corner[1], corner[2]};
    if (cIVQMViewUtilities* view = WL::spViewUtilities)
        view->ProjectPointToViewportCoordinates(xyz);
    return {int32(xyz[0]), int32(xyz[1])};
}
} // namespace nsMyZellLocation

void cVQMMyZell::Find()
{
    cIVQM3DRender* renderer = WL::spRenderer;
    cIVQMCameraControl* camera = renderer ? renderer->GetCameraControl() : nullptr;
    if (!camera)
        return;
    // Set to zero first because find_target can return true without having written a position.
    float position[3] = {0.0f, 0.0f, 0.0f};
    if (find_target(position))
    {
        cIVQMRenderProperties* properties = WL::spRenderProperties;
        // The zoom changes only when the player's settings allow it and the view is far out: zoom
        // 1 or 2 goes to 4, while 3 is left alone.
        if (properties && properties->BoolValue(cIVQMRenderProperties::kDoAutoZoomAndRotationChanges) &&
            camera->GetZoom() <= nsMyZellLocation::kFarthestFindZoom)
            camera->SetZoom(nsMyZellLocation::kFindZoom);
        cQ3DVector3 target;
        target.x = position[0];
        target.y = position[1];
        target.z = position[2];
        camera->SetViewTargetPosition(target);
    }
    // Reached also when find_target returned false, so the camera follow is switched on even if
    // the camera was not moved.
    if (mRecord.dispatch)
        mRecord.dispatch->SetCameraFollow(true);
}

// Returns false in one case only, a job in a neighbouring city, where a dialog takes the place of
// the camera move.
bool cVQMMyZell::find_target(float position[3])
{
    using namespace nsMyZellLocation;
    if (mRecord.state == kAtHome && mRecord.residence)
        return PositionOf(mRecord.residence->AsOccupant(), position), true;
    if (mRecord.state == kAtWork)
    {
        if (mRecord.job)
            PositionOf(mRecord.job->AsOccupant(), position);
        else if (mJobCity)
        {
            // The camera cannot go to a neighbour city: say where the resident is.
            const cIHBString& name = GetPersonalName();
            // The name of the city may not be loaded, in which case the empty text fills its
            // place. The cast gives both sides of the choice the same pointer type.
            const cIHBString* cityName =
                mJobCityName ? static_cast<const cIHBString*>(mJobCityName) : &mEmptyText;
            nVQMUI::GenericNotificationDialog(
                MyZellTextFormat(ResidentText(kNeighborJobTitle), {&name}),
                MyZellTextFormat(ResidentText(kNeighborJobText), {&name, cityName}));
            return false;
        }
        return true;
    }
    // For the remaining states, such as travelling, the place is taken from the occupant at the
    // dispatch's current location, if there is one.
    if (mRecord.dispatch)
        PositionOf(mRecord.dispatch->GetCurrentLocation().occupant, position);
    return true;
}

void cVQMMyZell::ShowResidence()
{
    if (mRecord.state == kNotInCity || !mRecord.residence)
        return;
    if (!mResidenceCallout)
        make_residence_callout();
    // The callout is placed before its window is shown, so it does not appear at an old position
    // first.
    UpdateResidence();
    // make_residence_callout may have failed, so the pointer is tested again before use.
    if (!mResidenceCallout)
        return;
    const cIHBString& name = GetPersonalName();
    mResidenceCallout->SetText(
        MyZellTextFormat(nsMyZellLocation::ResidentText(nsMyZellLocation::kResidenceText), {&name, &name}));
    if (cIHBWin* window = mResidenceCallout->AsIHBWin())
    {
        window->ShowWindow();
        // Sent behind its sibling windows so that it does not cover them.
        window->SendToBack();
    }
    mbResidenceShown = true;
}

void cVQMMyZell::make_residence_callout()
{
    using namespace nsMyZellLocation;
    cJXAutoRefCount<cIVQMWinCalloutBox> callout = Adopt(VQMWinCalloutBoxes::Make());
    if (!callout)
        return;
    callout->SetTextFontStyle(kCalloutFontStyle);
    callout->SetIcon(nullptr);
    cJXAutoRefCount<cIHBBuffer> image = Adopt(LoadBuffer(kCalloutImageGroup, kCalloutImage));
    // The background is optional: if the image does not load, the callout is still used without
    // it.
    if (image)
        callout->SetBackgroundImage(image, -1, -1);
    if (cIHBWin* view = WL::spView3DWin; view && callout->AsIHBWin())
        view->ChildAdd(callout->AsIHBWin());
    // Stored last, once it is set up and attached, so the member is either null or ready for use.
    mResidenceCallout = callout;
}

void cVQMMyZell::HideResidence()
{
    // Only hidden, so that the next ShowResidence can use the same window again.
    if (mResidenceCallout)
        VQMWinCalloutBoxes::Show(mResidenceCallout, false);
    mbResidenceShown = false;
}

void cVQMMyZell::UpdateResidence()
{
    if (mRecord.state == kNotInCity || !mRecord.residence || !mResidenceCallout)
        return;
    cIVQMOccupant* home = mRecord.residence->AsOccupant();
    if (!home)
        return;
    float low[3] = {};
    float high[3] = {};
    home->GetBoundingBox(low, high);
    const cJXPoint a = nsMyZellLocation::Project(low);
    const cJXPoint b = nsMyZellLocation::Project(high);
    // The sum is formed in 64 bits because two large pixel values could overflow 32.
    const int32 x = int32((int64(a.x) + b.x) / 2);
    // Screen y grows downwards, so the smaller value is the higher corner, and either corner may
    // project higher. Corners at 100, 240 and 140, 200 give the point 120, 195.
    mResidenceCallout->SetPointOfInterest({x, std::min(a.y, b.y) - nsMyZellLocation::kCalloutLift});
}

void cVQMMyZell::release_residence_callout()
{
    if (!mResidenceCallout)
        return;
    // The window is taken out of the 3D view before the reference is dropped, so the view is not
    // left with a child the resident has given up.
    if (cIHBWin* window = mResidenceCallout->AsIHBWin(); window && WL::spView3DWin)
        WL::spView3DWin->ChildRemove(window);
    mResidenceCallout = nullptr;
    mbResidenceShown = false;
}

void cVQMMyZell::ShowLocation()
{
    if (mRecord.state == kNotInCity)
        return;
    if (mRecord.dispatch)
        mRecord.dispatch->StartTracking(mRecord.bitmapID, portrait_path());
    mbBalloonsEnabled = true;
}

void cVQMMyZell::HideLocation()
{
    if (mRecord.dispatch)
        mRecord.dispatch->StopTracking();
    // Balloons still waiting are thrown away, so they do not turn up when ShowLocation enables
    // balloons again.
    empty_all_balloon_queues();
    mbBalloonsEnabled = false;
}

bool cVQMMyZell::GetCurrentScreenLocationXY(int32* x, int32* y)
{
    const int32 handle = get_track_handle();
    cIVQMDispatchManager* dispatches = WL::spDispatchManager;
    // A handle of -1 means nothing is being tracked, and it must not reach the unsigned lookup
    // below.
    cIVQMDispatchVehicleView* view =
        dispatches && handle != -1 ? dispatches->GetDispatchVehicleView() : nullptr;
    const cJXRect* icon = view ? view->GetLastScreenIconRect(uint32(handle)) : nullptr;
    // On false neither output is written. Otherwise an icon from 100 to 132 across with its top at
    // 50 gives 116, 75.
    if (!icon || !x || !y)
        return false;
    *x = icon->left + (icon->right - icon->left) / 2;
    *y = icon->top + nsMyZellLocation::kIconPointDrop;
    return true;
}
