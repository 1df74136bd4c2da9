#include "VQMAutomata/Emergency/cVQMZellFireCrew.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/Emergency/VQMCompetenceLevel.h"
#include "VQMAutomata/Emergency/cVQMFireTruck.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMDisasters/cIVQMFireOccupant.h"
#include "VQMDisasters/cIVQMToxicOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMActiveFireOccupantFilter.h"
#include "VQMLib/Occupants/cVQMActiveToxicOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cfloat>

namespace
{
// The nearest occupant of the filter within the stream's reach of the
// centre that answers tTarget and is usable; ahead, when given, keeps only
// those in that direction from the centre.
template <class tTarget, class tUsable>
cJXAutoRefCount<tTarget> NearestTarget(cIVQMOccupantFilter* filter, const cQ3DVector3& centre,
                                       const cQ3DVector3* ahead, tUsable&& usable)
{
    cJXAutoRefCount<tTarget> best;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return best;
    const float reach = cVQMAutomataManager::sTuningParams.mfFireRadius;
    const float min[3] = {centre.x - reach, -FLT_MAX, centre.z - reach};
    const float max[3] = {centre.x + reach, FLT_MAX, centre.z + reach};
    ilist<cIVQMOccupant*> found;
    if (!occupants->GetOccupantsByBBox(found, min, max, filter, 0xFFFFFFFF))
        return best;
    float bestDistance = FLT_MAX;
    for (cIVQMOccupant* occupant : found)
    {
        cJXAutoRefCount<tTarget> target;
        if (!occupant || !occupant->QueryInterface(tTarget::kIID, target.AsPPVoidParam()) || !target ||
            !usable(*target))
            continue;
        cQ3DVector3 away;
        occupant->GetPosition(&away.x);
        away = away - centre;
        const float distance = away.GetLength();
        away.Normalize();
        if (distance < bestDistance && (!ahead || away.dot(*ahead) > 0.0f))
        {
            best = target;
            bestDistance = distance;
        }
    }
    occupants->ReleaseOccupantList(found);
    return best;
}
} // namespace

int32 cVQMZellFireCrew::HosesFor(bool aimed) const
{
    if (VQMCompetenceTableIndex(mCompetenceLevel) == kUnsteadyLevel)
        return kUnsteadyHoses;
    return aimed ? kAimedHoses : kPickedHoses;
}

void cVQMZellFireCrew::SetClosestFire(cIVQMFireOccupant* fire, bool aimed)
{
    // The old target loses what it was given, whatever this call gives.
    if (mpClosestFire)
        mpClosestFire->SetHosed(-mFireHoses);
    mpClosestFire = fire;
    mFireHoses = fire ? HosesFor(aimed) : 0;
    if (fire)
        fire->SetHosed(mFireHoses);
}

void cVQMZellFireCrew::SetClosestToxicSpill(cIVQMToxicOccupant* spill, bool aimed)
{
    if (mpClosestToxicSpill)
        mpClosestToxicSpill->SetHosed(-mSpillHoses);
    mpClosestToxicSpill = spill;
    mSpillHoses = spill ? HosesFor(aimed) : 0;
    if (spill)
        spill->SetHosed(mSpillHoses);
}

void cVQMZellFireCrew::DropSpentTargets()
{
    if (mpClosestFire && !mpClosestFire->GetTarget())
        SetClosestFire(nullptr, false);
    if (mpClosestToxicSpill && !mpClosestToxicSpill->IsActive())
        SetClosestToxicSpill(nullptr, false);
}

bool cVQMZellFireCrew::FindTargetsInRadius(const cQ3DVector3* streamTarget)
{
    DropSpentTargets();
    if (mpClosestFire || mpClosestToxicSpill)
        return true;
    const cQ3DVector3 centre = streamTarget ? *streamTarget : mPosition;
    cQ3DVector3 ahead = mpFireTruck ? mpFireTruck->GetDispatchDestination() - centre : mOrientation;
    ahead.Normalize();
    // Without the player's aim only what lies towards the call counts.
    const cQ3DVector3* onlyAhead = streamTarget ? nullptr : &ahead;
    const bool aimed = streamTarget != nullptr;
    auto fire = NearestTarget<cIVQMFireOccupant>(
        mpActiveFireFilter, centre, onlyAhead, [](cIVQMFireOccupant& f) { return f.GetTarget() != nullptr; });
    cJXAutoRefCount<cIVQMToxicOccupant> spill;
    if (!fire)
        spill = NearestTarget<cIVQMToxicOccupant>(mpActiveToxicFilter, centre, onlyAhead,
                                                  [](cIVQMToxicOccupant& s) { return s.IsActive(); });
    if (spill)
    {
        SetClosestFire(nullptr, false);
        SetClosestToxicSpill(spill, aimed);
    }
    else
    {
        SetClosestToxicSpill(nullptr, false);
        SetClosestFire(fire, aimed);
    }
    if (mpClosestFire || mpClosestToxicSpill)
        ++mTargetsAcquired;
    return fire || spill;
}

bool cVQMZellFireCrew::DoMessage(cIHBMessage2* message)
{
    if (message->GetType() != kMsgOccupantRemoved)
        return cVQMPedestrian::DoMessage(message);
    auto* removed = static_cast<cIVQMOccupant*>(static_cast<cIHBMessage2Standard*>(message)->GetVoid1());
    const bool heldFire = mpClosestFire && mpClosestFire->AsOccupant() == removed;
    const bool heldSpill = mpClosestToxicSpill && mpClosestToxicSpill->AsOccupant() == removed;
    if (removed && (heldFire || heldSpill))
    {
        SetClosestFire(nullptr, false);
        SetClosestToxicSpill(nullptr, false);
        StopStream(cIVQMVisualEffect::kTransitionHard);
        StopSplash(cIVQMVisualEffect::kTransitionSoft);
    }
    return true;
}
