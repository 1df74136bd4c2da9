/*
 * Measures how far the player is from the goal and decides whether the active mission is won, lost
 * or still running. The four checks start from mStatus, work out a new result from positions and
 * elapsed milliseconds, and normally hand it to HandleStatusChanged before returning it.
 * GetActivePosition supplies the player's position and GetDistanceToTarget the distance that also
 * sets the indicator's flash rate. Dwell and pursuit times build up in members between calls, so a
 * check has to be called repeatedly with the time since its last call.
 */
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/States/tAutomataStateChase.h"
#include "VQMEffects/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
constexpr float kCellMetres = 16.0f;
constexpr float kFlashNearSeconds = 0.2f;
constexpr float kFlashFarSeconds = 0.5f;
constexpr float kFlashRangeMetres = 250.0f;
// Two cells of 16 metres equal the 32-metre look-ahead, so a vehicle driving straight out anywhere
// in the border band has its look-ahead point past the edge or on it.
constexpr int kBorderCells = 2;
constexpr float kLookAheadMetres = 32.0f;
// Compared with a strict less-than: a connection 2 cells away in a straight line (4) counts, one
// offset by 2 and 1 (5) does not.
constexpr int kConnectionReachSquared = 5;
constexpr uint32 kAutomatonMayLeaveCity = 0x2000;

// An active radius that is negative or not finite covers only the cell
// under the player.
float UsableRadius(float radius)
{
    return std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
}

bool NearConnection(cIVQMNeighborsSimulator& neighbors, int cx, int cz)
{
    cIVQMNeighborsSimulator::tConnectionList connections;
    neighbors.GetAllConnections(connections);
    for (const auto& connection : connections)
    {
        int x = 0;
        int z = 0;
        connection->GetConnectionCell(x, z);
        if ((x - cx) * (x - cx) + (z - cz) * (z - cz) < kConnectionReachSquared)
            return true;
    }
    return false;
}
} // namespace

void cVQMCitySituationManager::flash_target_indicator(float distance)
{
    cIVQMDispatchVehicleView* view = vehicle_view();
    if (!view || mTargetIndicator == 0)
        return;
    // Flashes faster as the player closes in: 0.2 seconds at the target, 0.35 at 125 metres, 0.5
    // from 250 metres on. The clamp also absorbs a negative distance from CheckReachTarget and the
    // FLT_MAX of an unknown one.
    const float seconds = distance / kFlashRangeMetres * 0.3f + kFlashNearSeconds;
    view->FlashIndicator(mTargetIndicator, true, std::clamp(seconds, kFlashNearSeconds, kFlashFarSeconds));
}

// Gives the position that counts for the mission: the followed effect in a service mission,
// otherwise the vehicle. On false the output is left unwritten, so callers must test the result
// first.
bool cVQMCitySituationManager::GetActivePosition(cQ3DVector3& position)
{
    if (!mpActiveSituation)
        return false;
    if (!mpActiveSituation->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagServiceMission))
    {
        if (!mpActiveAutomaton)
            return false;
        position = position_of(*mpActiveAutomaton->AsOccupant());
        return true;
    }
    // An effect that has not started or is already stopping gives no position.
    if (!mpFollowedEffect || !mpFollowedEffect->IsStarted() || mpFollowedEffect->IsStopping())
        return false;
    cQ3DTransform transform;
    mpFollowedEffect->GetSourceTransform(transform);
    position = transform.translation;
    return true;
}

// Horizontal distance in metres; height plays no part. FLT_MAX means it could not be measured,
// which fails any ordinary less-than test.
float cVQMCitySituationManager::GetDistanceToTarget(bool fromAutomaton)
{
    if (!mpActiveAutomaton)
        return FLT_MAX;
    cQ3DVector3 from;
    if (fromAutomaton)
        from = position_of(*mpActiveAutomaton->AsOccupant());
    else if (!GetActivePosition(from))
        return FLT_MAX;
    // An occupant target takes precedence over the mission's condition. Coverage missions usually
    // have one as well, placed by UpdateCoverageTarget.
    if (mpCurrentTarget)
    {
        cQ3DVector3 to = position_of(*mpCurrentTarget);
        to.y = from.y;
        if (mpActiveSituation &&
            mpActiveSituation->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagUseLotBoundary))
            return distance_to_lot(from, to);
        return std::hypot(to.x - from.x, to.z - from.z);
    }
    cIVQMCity* city = WL::spCity;
    const uint32 condition = mpActiveSituation ? mpActiveSituation->GetSuccessCondition() : 0;
    if (city && condition == cIVQMCitySituationAdvice::kConditionEscapeCity)
    {
        const float width = float(city->CellCountX()) * kCellMetres;
        const float depth = float(city->CellCountZ()) * kCellMetres;
        // Distance to the nearest of the four city edges. In a city 64 cells square (1024 metres),
        // a vehicle at x 1000, z 500 is 24 metres away. It turns negative outside the city.
        return std::min({from.x, width - from.x, from.z, depth - from.z});
    }
    if (city && condition == cIVQMCitySituationAdvice::kConditionCellCoverage && !mRemainingCells.empty())
    {
        // Fallback for coverage before a target occupant exists, for example when
        // InitCoverageCells found no effects manager. It takes the first cell in container order,
        // not the nearest.
        const tCell& cell = *mRemainingCells.begin();
        float x = 0.0f;
        float z = 0.0f;
        city->CellCenterToPosition(cell.x, cell.z, x, z);
        return std::hypot(x - from.x, z - from.z);
    }
    return FLT_MAX;
}

// To the edge of the target's lot or landfill zone on the way to the
// target; 0 inside it.
float cVQMCitySituationManager::distance_to_lot(const cQ3DVector3& from, const cQ3DVector3& to)
{
    // Without a lot manager the distance is unknown, whereas a target without a lot rectangle
    // falls back to the straight line to the target itself.
    if (!mpLotManager)
        return FLT_MAX;
    const std::optional<VQMRect<int>> cells = target_lot_rect();
    if (!cells)
        return std::hypot(to.x - from.x, to.z - from.z);
    const float low[2] = {float(cells->x1) * kCellMetres, float(cells->z1) * kCellMetres};
    // The cell rectangle includes its last cell, so one more cell is added: cells 10 to 12 span
    // 160 to 208 metres.
    const float high[2] = {float(cells->x2) * kCellMetres + kCellMetres,
                           float(cells->z2) * kCellMetres + kCellMetres};
    const float p[2] = {from.x, from.z};
    const float t[2] = {to.x, to.z};
    if (VQMGeometryUtilities::PointInRectangle2D(p, low, high))
        return 0.0f;
    const float corners[4][2] = {{low[0], low[1]}, {high[0], low[1]}, {high[0], high[1]}, {low[0], high[1]}};
    // Tests the line from player to target against the four edges; the modulo joins the last
    // corner to the first. With the player outside and the target inside, the line leaves no doubt
    // which edge is meant, except at a corner, where both edges give the same point.
    for (int edge = 0; edge < 4; ++edge)
    {
        float crossing[2];
        if (VQMGeometryUtilities::LinesIntersect2D(p, t, corners[edge], corners[(edge + 1) % 4], crossing))
            return VQMGeometryUtilities::LengthOfLine2D(p, crossing);
    }
    return FLT_MAX;
}

// Needs an active situation. The target counts as reached once the player has stayed within range
// for the success timeout, or when mStatus already says success.
cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::CheckReachTarget(float ms)
{
    eSuccessResult result = mStatus;
    // The active radius widens the range: with a radius of 10 and a success distance of 5, time
    // starts to count below 15 metres.
    const float distance = GetDistanceToTarget(false) - mpActiveSituation->GetActiveRadius();
    flash_target_indicator(distance);
    bool reached = result == kResultSuccess;
    if (distance < mpActiveSituation->GetSuccessDistance())
    {
        // Time counts only while in range without a break. With a timeout of 2 seconds and calls
        // of 500 ms, the fourth call in a row succeeds; one call out of range starts again from 0.
        mReachDwellMs += ms;
        reached = reached || mpActiveSituation->GetSuccessTimeout() <= mReachDwellMs * 0.001f;
    }
    else
        mReachDwellMs = 0.0f;
    if (reached)
        result = ChooseNextTarget() ? kResultInProgress : kResultSuccess;
    HandleStatusChanged(result);
    return result;
}

// Success needs three things at once: a cell near the border, a heading that leads out, and either
// the leave-city flag or a neighbour connection close by.
cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::CheckEscapeCity(float)
{
    eSuccessResult result = mStatus;
    flash_target_indicator(GetDistanceToTarget(false));
    cQ3DVector3 position;
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    cIVQMCity* city = WL::spCity;
    if (GetActivePosition(position) && neighbors && city && mpActiveAutomaton)
    {
        int cx = 0;
        int cz = 0;
        city->PositionToCell(position.x, position.z, cx, cz);
        const bool nearBorder = cx < kBorderCells || cx >= city->CellCountX() - kBorderCells ||
                                cz < kBorderCells || cz >= city->CellCountZ() - kBorderCells;
        float heading[3] = {};
        mpActiveAutomaton->GetOrientation(heading);
        // At x 20 with a heading of -1 along x the point ahead is -12, so the vehicle is leaving.
        // Driving along z from the same spot leaves aheadX at 20.
        const float aheadX = position.x + kLookAheadMetres * heading[0];
        const float aheadZ = position.z + kLookAheadMetres * heading[2];
        const bool headingOut = aheadZ > float(city->CellCountZ()) * kCellMetres ||
                                aheadX > float(city->CellCountX()) * kCellMetres || aheadX < 0.0f ||
                                aheadZ < 0.0f;
        // The connection list is fetched last, only for a vehicle that is about to leave and lacks
        // the flag.
        if (nearBorder && headingOut &&
            (mpActiveAutomaton->CheckAutomataFlag(kAutomatonMayLeaveCity) ||
             NearConnection(*neighbors, cx, cz)))
            result = kResultSuccess;
    }
    HandleStatusChanged(result);
    return result;
}

// Fails the mission once a pursuer has stayed close for the evade timeout. It never reports
// success on its own; it only passes on what mStatus holds.
cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::CheckEvadeList(float ms)
{
    eSuccessResult result = mStatus;
    if (!mpActiveSituation || !mpActiveAutomaton)
        return result;
    const cQ3DVector3 position = position_of(*mpActiveAutomaton->AsOccupant());
    tTrackedSet set;
    GetInstancesOfGroup(mpActiveSituation->GetEvadeList(), set);
    const float reach = mpActiveSituation->GetEvadeDistance();
    bool pursued = false;
    for (cIVQMAutomaton* automaton : set)
    {
        if (automaton->GetBehavior() != kBehaviorChase)
            continue;
        // Chase behaviour alone is not enough: the state must be a chase whose target is the
        // player's vehicle, so a pursuit of somebody else does not count.
        const auto* chase = dynamic_cast<const tAutomataStateChase*>(automaton->GetState());
        if (!chase || chase->target != mpActiveAutomaton)
            continue;
        const cQ3DVector3 at = position_of(*automaton->AsOccupant());
        const float dx = at.x - position.x;
        const float dz = at.z - position.z;
        // Comparing squares avoids a square root for each pursuer.
        if (dx * dx + dz * dz > reach * reach)
            continue;
        pursued = true;
        mEvadeMs += ms;
        if (mpActiveSituation->GetEvadeTimeout() <= mEvadeMs * 0.001f)
            result = kResultFailure;
        // One pursuer in reach is enough. Stopping here adds ms once per call, so three pursuers
        // do not use up the time three times as fast. A break rather than a return also lets the
        // set reach release_set.
        break;
    }
    if (!pursued)
        mEvadeMs = 0.0f;
    release_set(set);
    HandleStatusChanged(result);
    return result;
}

// Needs an active situation. Without a city or a player position it returns the old status and
// covers nothing.
cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::CheckCellCoverage(float)
{
    eSuccessResult result = mStatus;
    flash_target_indicator(GetDistanceToTarget(false));
    const float radius = UsableRadius(mpActiveSituation->GetActiveRadius());
    cQ3DVector3 position;
    cIVQMCity* city = WL::spCity;
    if (!city || !GetActivePosition(position))
        return result;
    // Only the cells of the city can hold a marker.
    const VQMRect<int> area = cells_around(position, radius);
    // Loops over coordinates rather than over mRemainingCells, because cover_cell erases from that
    // container. A covered cell is no longer in it, so driving over it again adds nothing to the
    // count.
    for (int z = area.z1; z <= area.z2; ++z)
        for (int x = area.x1; x <= area.x2; ++x)
            if (const tCell cell{uint16(x), uint16(z)}; mRemainingCells.count(cell) != 0)
                cover_cell(cell);
    const uint32 wanted = mpActiveSituation->GetCoverageSuccessCount();
    // A success count of 0 asks for the whole area: with 40 cells, 0 needs all 40 and 10 ends the
    // mission at the tenth.
    const uint32 needed = wanted != 0 ? wanted : mTotalCells;
    if (mCoveredCount >= needed)
        result = kResultSuccess;
    else
        UpdateCoverageTarget();
    HandleStatusChanged(result);
    return result;
}
