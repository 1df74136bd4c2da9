/*
 * Decides what happens when a boat leaves the city, meets another boat, or touches a lot or
 * unnavigable water with a corner cell. Speed as a share of mMaxSpeed separates a bump, which puts
 * the boat back at mPreviousPosition, from a crash, which changes its state. For scenery,
 * Crash_InanimateCollisionDetection has to run before Crash_DetermineCase, because it sets the
 * signs that the sinking sequence reads.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Watercraft/VQMWatercraftGeometry.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

using namespace nBoatGeometry;

namespace
{
constexpr uint32 kCrashAudioEvent = 7;

// The corner cells of a boat in their fixed order.
enum eCorner
{
    kCornerLowXLowZ = 0,
    kCornerLowXHighZ = 1,
    kCornerHighXLowZ = 2,
    kCornerHighXHighZ = 3,
};

bool CornerOnLot(const std::pair<int, int>& corner)
{
    return WL::spLotManager && WL::spLotManager->GetLot(corner.first, corner.second, false);
}

// Water a boat may not enter; nothing outside the city is navigable.
bool CornerUnnavigable(const std::pair<int, int>& corner)
{
    const cIVQMCity* city = WL::City();
    // A missing city or water map counts as a hit, whereas CornerOnLot takes a missing lot manager
    // as no hit. The bounds test comes first, so IsNavigable is asked only about cells inside the
    // city.
    return !city || !city->CellIsInBounds(corner.first, corner.second) || !WL::spSurfaceWater ||
           !WL::spSurfaceWater->IsNavigable(corner.first, corner.second, 0, nullptr);
}

bool CornerHasDraftClearance(const std::pair<int, int>& corner)
{
    return WL::spSurfaceWater && WL::spSurfaceWater->HasDraftClearance(corner.first, corner.second);
}

void PlayCrashSound()
{
    if (cIVQMLYRAEvents* audio = WL::LYRA())
    {
        audio->EndSound(kCrashAudioEvent);
        audio->StartSound(kCrashAudioEvent);
    }
}
} // namespace

bool cVQMWatercraft::Engine_DetectCollision()
{
    if (OutOfBounds())
    {
        PushPlainState(kStateRemoveNow);
        return true;
    }
    const bool playerDriven = IsPlayerDriven();
    cVQMWatercraftManager* manager = WatercraftManager();
    // Boats not driven by the player skip this test while sb_AITestEnabled is set.
    if ((playerDriven || !sb_AITestEnabled) && manager)
    {
        if (cVQMWatercraft* other = manager->CollisionDetection(this, {}, 1.0f))
        {
            const float threshold =
                playerDriven ? mCrashSpeedAnimateCollisionThreshold : mAICrashSpeedAnimateCollisionThreshold;
            // With mMaxSpeed 0.3 and a threshold of 0.5, speeds of 0.25 and 0.05 give 0.67 and
            // crash; 0.25 and 0.15 give 0.33 and only bump.
            if (std::fabs(mSpeed - other->mSpeed) / mMaxSpeed > threshold)
            {
                CrashInto(*other, playerDriven);
                return true;
            }
            Crash_RegressToPreviousLocation();
            if (other->Engine_MovementPossible())
                other->mSpeed = mSpeed;
            // Scaled after the other boat has taken the full speed: at 0.2 and a factor of 0.75,
            // the other gets 0.2 and this one keeps 0.15.
            mSpeed *= mCrashAnimateCollisionSpeedScalingFactor;
        }
    }
    if (!Crash_InanimateCollisionDetection())
        return false;
    const float threshold =
        playerDriven ? mCrashSpeedInanimateCollisionThreshold : mAICrashSpeedInanimateCollisionThreshold;
    // The negated test sends a NaN ratio to the bump too. A bump returns false, as true is kept
    // for a crash or a removal.
    if (!(std::fabs(mSpeed) / mMaxSpeed > threshold))
    {
        Crash_RegressToPreviousLocation();
        return false;
    }
    if (playerDriven)
        PlayCrashSound();
    Crash_DetermineCase();
    return true;
}

void cVQMWatercraft::CrashInto(cVQMWatercraft& other, bool playerDriven)
{
    if (playerDriven)
        PlayCrashSound();
    const int size = BoatSize();
    const int otherSize = other.BoatSize();
    const bool otherPlayerDriven = other.IsPlayerDriven();
    if (playerDriven || otherPlayerDriven)
    {
        // The smaller boat sinks, both when they are alike; the player's
        // boat goes down in a cloud.
        if (otherSize >= size)
            SetStateInternal(playerDriven ? kChangeSinkWithCloud : kChangeSink);
        if (size >= otherSize)
            other.SetStateInternal(otherPlayerDriven ? kChangeSinkWithCloud : kChangeSink);
        return;
    }
    if (otherSize >= size)
        Crash_SetStateInternal(kChangeSink, false);
    if (size >= otherSize)
        other.Crash_SetStateInternal(kChangeSink, false);
}

bool cVQMWatercraft::Crash_InanimateCollisionDetection()
{
    const CornerCellList corners = CornerCells();
    auto hit = std::find_if(corners.begin(), corners.end(), CornerOnLot);
    // A ferry at its berth lies against the terminal's shallows.
    if (hit == corners.end() && !mbNearDock)
        hit = std::find_if(corners.begin(), corners.end(), CornerUnnavigable);
    if (hit == corners.end())
        return false;
    // The position in the list serves as the eCorner value, so CornerCells must keep the order of
    // that enum.
    const auto corner = eCorner(hit - corners.begin());
    Crash_PitchDetermination(corner == kCornerLowXLowZ || corner == kCornerHighXLowZ,
                             corner == kCornerLowXLowZ || corner == kCornerLowXHighZ);
    return true;
}

// Turns a hit on a grid side into the boat's own frame: a stands for the low-Z side, b for the
// low-X side. The larger component of mOrientation picks the axis the boat faces, and mbPitchSign
// becomes true when the hit lies behind it. Facing +X with the high-X, low-Z corner hit, a is true
// and b false, so both signs are false.
void cVQMWatercraft::Crash_PitchDetermination(bool a, bool b)
{
    const cQ3DVector3& f = mOrientation;
    if (std::fabs(f.x) > std::fabs(f.z))
    {
        mbPitchSign = f.x > 0.0f ? b : !b;
        mbRollSign = f.x > 0.0f ? !a : a;
        return;
    }
    mbPitchSign = f.z < 0.0f ? !a : a;
    mbRollSign = f.z < 0.0f ? !b : b;
}

cQ3DVector3 cVQMWatercraft::TerrainNormal()
{
    cQ3DVector3 normal{0.0f, 1.0f, 0.0f};
    if (WL::spTerrainMap)
        WL::spTerrainMap->GetLerpedNormal(mPosition.x, mPosition.z, normal);
    return Normalized(normal);
}

// Measures from the heading to the direction straight into the ground, so a smaller angle means a
// steeper climb. A level heading gives about 1.571 on flat ground and about 1.047 straight up a 30
// degree slope. The clamp keeps rounding errors out of acos.
float cVQMWatercraft::SlopeAngle()
{
    return std::acos(std::clamp(-Dot(Normalized(mHeading), TerrainNormal()), -1.0f, 1.0f));
}

void cVQMWatercraft::Crash_DetermineCase()
{
    const CornerCellList corners = CornerCells();
    eW_ChangeState change = kChangeSink;
    // In deep water the boat goes down; on a gentle shore it runs up it, and
    // a steep bank sinks it.
    if (!std::all_of(corners.begin(), corners.end(), CornerHasDraftClearance) &&
        SlopeAngle() > mCrashClimableTerrainAngleThreshold)
        change = kChangeRunAground;
    Crash_SetStateInternal(change, false);
}

void cVQMWatercraft::Crash_RegressToPreviousLocation()
{
    mPosition = mPreviousPosition;
    cQ3DTransform transform;
    GetTransform(transform);
    transform.translation = mPosition;
    transform.partMask |= cQ3DTransform::kTranslation;
    ShowBoatTransform(transform);
}
