/*
 * Keeps an indicator on whatever stands for the resident at the moment, and lets the player take
 * over the resident's car. The tracking methods share the tracking flag, mIndicatorHandle and
 * mTrackedOccupant, while occupantToTrack chooses between the automaton and the place.
 * EnterZorvanit sends a resident at one regular place towards the other, or turns a car trip under
 * way into a mission, a joyride or a plain drive view. ExitZorvanit ends that and puts a resident
 * that was driven back at its default destination.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAdvisors/Situations/cVQMAdvisorCitySituations.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Occupants/cIVQMPylonOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace nsMyZellDispatchTracking
{
// Null when there is no dispatch manager, so callers test the result.
cIVQMDispatchVehicleView* VehicleView()
{
    cIVQMDispatchManager* dispatch = WL::spDispatchManager;
    return dispatch ? dispatch->GetDispatchVehicleView() : nullptr;
}

bool IsPylon(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMPylonOccupant> pylon;
    return occupant->QueryInterface(cIVQMPylonOccupant::kIID, pylon.AsPPVoidParam()) && pylon;
}
} // namespace nsMyZellDispatchTracking

int32 cVQMMyZellDispatch::StartTracking(uint32 bitmapID, const cJXString& bitmapFile)
{
    // The wish to track and the picture are stored before anything can fail, so
    // updateTrackingOccupant can try again later. Until then the result is -1.
    setFlags(kFlagTracking, true);
    mTrackingBitmapID = bitmapID;
    mTrackingBitmapFile = bitmapFile;
    stopIndicator();
    if (CheckFlags(kFlagOutsideCity) || mIndicatorHandle != -1)
        return mIndicatorHandle;
    cIVQMOccupant* occupant = occupantToTrack();
    cIVQMDispatchVehicleView* view = nsMyZellDispatchTracking::VehicleView();
    if (!occupant || !view)
        return mIndicatorHandle;
    // The picture file is passed only when the bitmap ID is 0.
    const uint32 handle = view->TrackOccupant(occupant, cIVQMDispatchVehicleView::kTrackerResident, bitmapID,
                                              bitmapID != 0 ? nullptr : &mTrackingBitmapFile);
    // The view reports failure as 0, while -1 means no indicator in this class.
    if (handle == 0)
        return mIndicatorHandle;
    mIndicatorHandle = int32(handle);
    mTrackedOccupant = occupant;
    cIVQMAutomataManager* vehicles = WL::spVehicleManager;
    // The camera follows only the resident's own automaton, not a building it is in.
    if (occupant == mAutomaton && mbCameraFollow && vehicles)
        vehicles->SetCameraFollow(heldAutomaton());
    return mIndicatorHandle;
}

bool cVQMMyZellDispatch::StopTracking()
{
    setFlags(kFlagTracking, false);
    stopIndicator();
    return true;
}

// Leaves the tracking flag and the picture alone, which is what sets it apart from StopTracking
// and lets the indicator be moved to another occupant.
void cVQMMyZellDispatch::stopIndicator()
{
    if (mIndicatorHandle != -1)
        if (cIVQMDispatchVehicleView* view = nsMyZellDispatchTracking::VehicleView())
            view->UntrackOccupant(uint32(mIndicatorHandle), false);
    mIndicatorHandle = -1;
    mTrackedOccupant = nullptr;
}

cIVQMOccupant* cVQMMyZellDispatch::occupantToTrack() const
{
    if (!CheckFlags(kFlagTracking) || CheckFlags(kFlagOutsideCity))
        return nullptr;
    // On the move the automaton is tracked; at a transit stop or a location, the place is.
    if (!CheckFlags(kFlagTransitSwitch) && mState != kStateAtLocation)
        return mAutomaton;
    cIVQMOccupant* place = mCurrentLocation.occupant;
    // A pylon is passed over like a missing place. The automaton returned instead may itself be
    // null.
    if (place && !nsMyZellDispatchTracking::IsPylon(place))
        return place;
    return mAutomaton;
}

void cVQMMyZellDispatch::updateTrackingOccupant()
{
    // Both tests are needed: the occupant to track can change without the counter having moved
    // since the last mark.
    if (mChangeCounter == mTrackingMark && mTrackedOccupant == occupantToTrack())
        return;
    if (mIndicatorHandle != -1 || mTrackedOccupant)
        stopIndicator();
    // The file name goes in as a copy, because StartTracking assigns its argument to that same
    // member.
    if (CheckFlags(kFlagTracking))
        StartTracking(mTrackingBitmapID, cJXString(mTrackingBitmapFile));
    mTrackingMark = mChangeCounter;
}

// A travelling resident must be in a car with an automaton; one at a location must be at one of
// its two regular places.
bool cVQMMyZellDispatch::CanZorvanit()
{
    if (mState == kStateTravelling)
        return mAutomaton && mTravelType == kTravelCar;
    if (mState == kStateAtLocation)
        return mCurrentLocation == mDefaultDestination || mCurrentLocation == mCommuteDestination;
    return false;
}

bool cVQMMyZellDispatch::EnterZorvanit()
{
    if (!CanZorvanit())
        return false;
    if (mState == kStateAtLocation)
    {
        setFlags(kFlagDriveRequested, true);
        const bool atHome = mCurrentLocation == mDefaultDestination;
        // From its default destination the resident heads for the commute destination, and from
        // there back. The copy keeps GoTo from working on a reference to the dispatch's own
        // member.
        GoTo(cLocation(atHome ? mCommuteDestination : mDefaultDestination));
        return true;
    }
    cIVQMAutomaton* automaton = heldAutomaton();
    if (!automaton)
        return true;
    refresh_resident_missions();
    start_drive(*automaton);
    // Without a drive under way nothing would ever end the mission.
    if (cVQMAutomataManager::GetPlayerDrivenAutomaton() == automaton)
        setFlags(kFlagDriving, true);
    return true;
}

// The situations advisor looks again at which of the selected resident's
// missions hold now, before the drive asks for one.
void cVQMMyZellDispatch::refresh_resident_missions()
{
    // For any other kind of advisor, or none, the cast gives null and the missions stay as they
    // are.
    if (auto* situations =
            dynamic_cast<cVQMAdvisorCitySituations*>(cVQMCitySituationManager::situations_advisor()))
        situations->UpdateMyZellAdvices();
}

// A resident's own mission when one wants the car, else a joyride; the
// drive view alone without a situation manager.
void cVQMMyZellDispatch::start_drive(cIVQMAutomaton& automaton)
{
    cIVQMCity* city = WL::spCity;
    cIVQMCitySituationManager* situations = city ? city->GetCitySituationManager() : nullptr;
    if (!situations)
    {
        cVQMAutomataManager::EnterPlayerDriveView(&automaton, this);
        return;
    }
    if (situations->IsSituationAvailable(kResidentCarGroup))
    {
        situations->TreatAutomatonAsGroup(&automaton, kResidentCarGroup);
        // If the mission does not start, control falls through to the joyride.
        if (situations->InitiateSituationForOccupant(automaton.AsOccupant(), nullptr))
            return;
    }
    situations->StartJoyride(&automaton, true, this);
}

bool cVQMMyZellDispatch::ExitZorvanit()
{
    // A drive that was requested but never began has just its flags cleared, leaving place and
    // route alone.
    if (CheckFlags(kFlagDriving))
    {
        removeAutomaton();
        mDestinations.clear();
        mCurrentLocation = mDefaultDestination;
        mCurrentDestination = mDefaultDestination;
        setTravelType(kTravelNone);
        setState(kStateIdle);
        resetPath();
        releaseAutomaton();
    }
    setFlags(kFlagDriving | kFlagDriveRequested, false);
    return true;
}
