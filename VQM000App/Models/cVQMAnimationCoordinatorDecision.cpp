/*
 * Decides which tracked occupants animate and keeps their registration with the tick manager in
 * step with that decision. Occupants sit in a grid of sets by map square. One is registered only
 * while animation is enabled, the zoom is close enough, its square lies in the visible rectangle
 * and its own power and funding demands are met. Changes of view, preference or membership lead to
 * DecideAgain, which compares the new decision with the occupant's animated flag and calls the
 * tick manager only when they differ.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Models/cVQMAnimatableOccupantFilter.h"
#include "VQM000App/Models/cVQMAnimationCoordinator.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A funding fraction read back as a percentage may land a hair below the
// whole number it was set from (0.6 is 59.99999 %).
constexpr float kAnimationFundingTolerancePercent = 0.001f;

// Rounds down rather than toward zero, so a position just off the low edge becomes -1, not 0;
// GetOccupantSetCell then clamps it.
int32 SquareOfMetres(float metres)
{
    return int32(std::floor(metres / cVQMAnimationCoordinator::kSquareMetres));
}
} // namespace

// An occupant beyond the map edge is filed in the nearest border square. The upper bound is kept
// at 0 or more because std::clamp needs its bounds in order even when the grid has no squares.
void cVQMAnimationCoordinator::GetOccupantSetCell(const float* position, int32& x, int32& z) const
{
    const int32 last = mGridSide - 1;
    x = std::clamp(SquareOfMetres(position[0]), 0, std::max(0, last));
    z = std::clamp(SquareOfMetres(position[2]), 0, std::max(0, last));
}

// Both edges are inclusive. A rectangle wholly outside the grid comes out inverted, which the
// loops over squares treat as empty: with 64 squares a side, x 70..80 becomes 70..63.
VQMRect<int> cVQMAnimationCoordinator::ClampToGrid(VQMRect<int> squares) const
{
    const int last = mGridSide - 1;
    squares.x1 = std::max(squares.x1, 0);
    squares.z1 = std::max(squares.z1, 0);
    squares.x2 = std::min(squares.x2, last);
    squares.z2 = std::min(squares.z2, last);
    return squares;
}

VQMRect<int> cVQMAnimationCoordinator::RectToOccupantSetRect(const VQMRect<float>& metres) const
{
    // Truncation toward zero, with each float clamped first so that no
    // position far outside the city overflows the conversion.
    const auto square = [](float value)
    { return int(std::clamp(value / kSquareMetres, -65536.0f, 65536.0f)); };
    return ClampToGrid({square(metres.x1), square(metres.z1), square(metres.x2), square(metres.z2)});
}

// Dividing the inclusive far edge gives the square that contains the last cell, so partly covered
// squares count. If a square were 4 cells wide, cells 3..9 would give squares 0..2.
VQMRect<int> cVQMAnimationCoordinator::CityCellRectToOccupantSetRect(const VQMRect<int>& cells) const
{
    return ClampToGrid({cells.x1 / kCellsPerSquare, cells.z1 / kCellsPerSquare, cells.x2 / kCellsPerSquare,
                        cells.z2 / kCellsPerSquare});
}

int32 cVQMAnimationCoordinator::ReadViewZoom() const
{
    // Without view utilities the last stored zoom is returned unchanged.
    int zoom = mZoom, rotation = 0;
    if (WL::spViewUtilities)
        WL::spViewUtilities->GetZoomAndRotation(zoom, rotation);
    return zoom;
}

VQMRect<int> cVQMAnimationCoordinator::ComputeVisibleOccupantSetRect() const
{
    auto* utilities = static_cast<VQMViewUtilities*>(WL::spViewUtilities);
    if (!utilities)
        return {};
    float areaMin[3] = {}, areaMax[3] = {};
    utilities->GetGroundPlaneVisibleAreaRectangle(nullptr, nullptr, areaMin, areaMax);
    // Elements 0 and 2 are the ground axes x and z; the height in element 1 is not used.
    return RectToOccupantSetRect({areaMin[0], areaMin[2], areaMax[0], areaMax[2]});
}

// The cheap view tests come first, so the property lookups and simulator calls in ShouldAnimate
// are made only for occupants in visible squares.
bool cVQMAnimationCoordinator::Animate(cIVQMOccupant* occupant, int32 x, int32 z)
{
    const VQMRect<int>& shown = mVisibleRect;
    if (!mbAnimationEnabled || mZoom < kMinimumZoom || x < shown.x1 || x > shown.x2 || z < shown.z1 ||
        z > shown.z2)
        return false;
    return ShouldAnimate(occupant);
}

bool cVQMAnimationCoordinator::ShouldAnimate(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    if (!holder)
        return true;
    // Without a power simulator nothing is powered.
    if (holder->HasProperty(kNeedsPowerToAnimateProperty) &&
        !(mpPowerSimulator && mpPowerSimulator->IsOccupantPowered(occupant)))
        return false;
    uint32 purpose = 0, minimumPercent = 0;
    // A minimum of 0 passes even when GetActualFundingForOccupant finds no budget and returns 0,
    // since 0 is below the tolerance.
    if (RequiresFundingToAnimate(occupant, purpose, minimumPercent))
        return float(minimumPercent) <=
               GetActualFundingForOccupant(occupant, purpose) * 100.0f + kAnimationFundingTolerancePercent;
    return true;
}

// The property needs two values, the purpose and then the minimum percentage. With fewer, the
// occupant counts as having no funding demand and the outputs are left as they were.
bool cVQMAnimationCoordinator::RequiresFundingToAnimate(cIVQMOccupant* occupant, uint32& purpose,
                                                        uint32& minimumPercent) const
{
    std::vector<uint32> values;
    if (!cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kFundingToAnimateProperty, values) ||
        values.size() < 2)
        return false;
    purpose = values[0];
    minimumPercent = values[1];
    return true;
}

// The funding is that of the building on the occupant's lot, not of the occupant itself. A missing
// lot, building or budget item counts as unfunded, so any minimum above the tolerance stops the
// animation.
float cVQMAnimationCoordinator::GetActualFundingForOccupant(cIVQMOccupant* occupant, uint32 purpose)
{
    if (!mpLotManager || !mpBudgetSimulator)
        return 0.0f;
    cIVQMLot* lot = mpLotManager->GetOccupantLot(occupant);
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    cIKZPropertyHolder* holder = building ? building->AsOccupant()->AsPropertyHolder() : nullptr;
    cIVQMBudgetSimulator::BudgetItem item;
    if (!holder || !mpBudgetSimulator->GetBudgetItemForPurpose(holder, purpose, item))
        return 0.0f;
    return item.localFunding.GetFraction();
}

// The flag changes only after the message target is found, so it stays as it was for an occupant
// that cannot be ticked. Adding and removing use the same priority, so the removal looks first in
// the band the target was added to.
void cVQMAnimationCoordinator::AddToTickManager(cIVQMOccupant* occupant, bool on)
{
    cJXAutoRefCount<cIHBMessageTarget2> target;
    if (!mpTickManager || !occupant->QueryInterface(cIHBMessageTarget2::kIID, target.AsPPVoidParam()))
        return;
    if (on)
    {
        mpTickManager->AddTickableObject(target, kTickPriority);
        occupant->SetFlag(cIVQMOccupant::kFlagAnimated);
    }
    else
    {
        mpTickManager->RemoveTickableObject(target, kTickPriority);
        occupant->ClearFlag(cIVQMOccupant::kFlagAnimated);
    }
}

void cVQMAnimationCoordinator::DecideAgain(cIVQMOccupant* occupant, bool decision)
{
    if (decision != occupant->IsFlagSet(cIVQMOccupant::kFlagAnimated))
        AddToTickManager(occupant, decision);
}

// The square comes from the occupant's present position, so an occupant must be taken out before
// it moves to another square; otherwise the erase looks in the wrong set and the old entry stays.
void cVQMAnimationCoordinator::SetOccupantAnimation(cIVQMOccupant* occupant, bool include)
{
    if (!mbInitialized || !occupant || !mpAnimatableFilter->IsOccupantIncluded(occupant))
        return;
    float position[3] = {};
    occupant->GetPosition(position);
    int32 x = 0, z = 0;
    GetOccupantSetCell(position, x, z);
    OccupantSet& set = SetAt(x, z);
    // Counting by the change in size keeps mTrackedCount right when an occupant is added twice or
    // removed without being present: the difference is then 0.
    const size_t before = set.size();
    if (include)
        set.try_emplace(occupant, occupant);
    else
        set.erase(occupant);
    mTrackedCount += int32(set.size()) - int32(before);
    // Taking an occupant out always decides against animation, which unregisters it if it was
    // ticking.
    DecideAgain(occupant, include && Animate(occupant, x, z));
}

void cVQMAnimationCoordinator::UpdateSquare(int32 x, int32 z)
{
    // A decision may call out to the tick manager and the simulators: walk
    // a copy so that nothing they do to the set can upset the walk.
    std::vector<cJXAutoRefCount<cIVQMOccupant>> members;
    for (const auto& member : SetAt(x, z))
        members.push_back(member.second);
    for (cIVQMOccupant* occupant : members)
        DecideAgain(occupant, Animate(occupant, x, z));
}

// Expects a rectangle already within the grid, because SetAt is called for every square in it. An
// inverted rectangle visits nothing.
void cVQMAnimationCoordinator::UpdateAnimatableOccupants(const VQMRect<int>& squares)
{
    if (mTrackedCount == 0)
        return;
    for (int32 z = squares.z1; z <= squares.z2; ++z)
        for (int32 x = squares.x1; x <= squares.x2; ++x)
            if (!SetAt(x, z).empty())
                UpdateSquare(x, z);
}

void cVQMAnimationCoordinator::UpdateAllAnimatableOccupants()
{
    UpdateAnimatableOccupants({0, 0, mGridSide - 1, mGridSide - 1});
}

// Only squares that enter or leave the view are decided again. If x 10..20 becomes 12..22 with z
// unchanged, the first listing finds columns 21 and 22, the second finds 10 and 11, and columns
// 12..20 are left alone.
void cVQMAnimationCoordinator::UpdateVisibleOccupantSetRect()
{
    const VQMRect<int> next = ComputeVisibleOccupantSetRect();
    const VQMRect<int> previous = mVisibleRect;
    if (next == previous)
        return;
    // Stored before any square is updated, because Animate reads mVisibleRect to decide.
    mVisibleRect = next;
    // Below the minimum zoom Animate refuses whatever the rectangle, so moving it cannot change a
    // decision.
    if (mTrackedCount == 0 || mZoom < kMinimumZoom)
        return;
    const auto inside = [](const VQMRect<int>& r, int32 x, int32 z)
    { return x >= r.x1 && x <= r.x2 && z >= r.z1 && z <= r.z2; };
    std::vector<std::pair<int32, int32>> changed;
    const auto listOutside = [&](const VQMRect<int>& from, const VQMRect<int>& other)
    {
        for (int32 z = from.z1; z <= from.z2; ++z)
            for (int32 x = from.x1; x <= from.x2; ++x)
                if (!inside(other, x, z))
                    changed.emplace_back(x, z);
    };
    listOutside(next, previous);
    listOutside(previous, next);
    for (const auto& [x, z] : changed)
        if (!SetAt(x, z).empty())
            UpdateSquare(x, z);
}

// Detail levels 0 and 1 turn animation off, as does having no preferences object. Before
// initialization the result is only stored, for later decisions to use.
void cVQMAnimationCoordinator::EvaluatePreferences()
{
    const bool enabled = WL::spPreferences && WL::spPreferences->mVideo.mGraphicDetail > 1;
    if (enabled == mbAnimationEnabled)
        return;
    mbAnimationEnabled = enabled;
    if (mbInitialized)
        UpdateAllAnimatableOccupants();
}

// Occupants stay in their sets and in mTrackedCount. With the flag cleared, a later DecideAgain
// can register them anew.
void cVQMAnimationCoordinator::UnregisterAll()
{
    for (const OccupantSet& set : mGrid)
        for (const auto& member : set)
            if (member.first->IsFlagSet(cIVQMOccupant::kFlagAnimated))
                AddToTickManager(member.first, false);
}
