/*
 * Decides where a lot lands on the cell grid, which way it should face and whether it may be
 * placed there, and at what price. GetLotCenterAndCellCoverage turns a position into a centre and
 * a cell rectangle, on which the other checks build. GetAutomaticFacingAndCellCoverage tries all
 * four facings and weighs them by the streets in front, while CanPlaceLot tests a single facing
 * and reports cost and refusal message. Both ask the lot manager first and then CanDemolishLot,
 * whose flags depend on mDataView.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <cmath>

namespace
{
constexpr uint32 kPlaceLotSiteTestFlags = 0x2800;
constexpr uint32 kPlaceLotUtilitySiteTestFlags = 0x800;
// Below any street score, which is at least 0, and further below 0 than the tolerance. A player's
// facing that does not fit thus loses even to a fitting one without a street: -8 < 0 - 4.
constexpr int kPlaceLotUnfitScore = -8;
// A player facing this far below the best one gives way to it.
constexpr int kPlaceLotFacingTolerance = 4;

// One axis of a lot: its first and last cell and its centre in metres.
// Odd sizes centre on a cell, even ones on a cell corner.
void PlaceLotAxisCells(float position, int size, float cellWidth, int& first, int& last, float& centre)
{
    // With 16 m cells, position 40 and size 3 give cell 2, centre 40 and cells 1 to 3. The integer
    // division drops the half, leaving the same number of cells on either side.
    if (size % 2 != 0)
    {
        const int cell = int(std::floor(position / cellWidth));
        centre = (float(cell) + 0.5f) * cellWidth;
        first = cell - size / 2;
        last = cell + size / 2;
        return;
    }
    // Adding half a cell rounds to the nearest corner. With 16 m cells and size 2, position 40
    // gives corner 3, centre 48 and cells 2 to 3, while position 39 gives corner 2, centre 32 and
    // cells 1 to 2.
    const int corner = int(std::floor((position + cellWidth / 2) / cellWidth));
    centre = float(corner) * cellWidth;
    first = corner - size / 2;
    last = corner + size / 2 - 1;
}

// The cells just in front of a lot, in the direction it faces.
VQMRect<int> PlaceLotFrontCells(const VQMRect<int>& cells, int facing)
{
    // The strip is one cell deep and as long as the lot's side, without the diagonal corners. It
    // may lie off the map, so GetLotFacingStreetCount tests each cell.
    switch (facing)
    {
    case 0:
        return {cells.x1, cells.z1 - 1, cells.x2, cells.z1 - 1};
    case 1:
        return {cells.x2 + 1, cells.z1, cells.x2 + 1, cells.z2};
    case 2:
        return {cells.x1, cells.z2 + 1, cells.x2, cells.z2 + 1};
    default:
        return {cells.x1 - 1, cells.z1, cells.x1 - 1, cells.z2};
    }
}

// Tested from the highest weight down, so a piece that answers to several types counts as the best
// of them. A cell without a piece scores 0.
int PlaceLotStreetScore(cIVQMNetworkOccupant* piece)
{
    using tType = cIVQMNetworkManager::eNetworkType;
    if (!piece)
        return 0;
    if (piece->IsOfType(tType::kAvenue))
        return 4;
    if (piece->IsOfType(tType::kRoad))
        return 2;
    return piece->IsOfType(tType::kStreet) || piece->IsOfType(tType::kOneWayRoad) ? 1 : 0;
}
} // namespace

// Returns whether the whole lot lies on the map. The centre and cells are filled in even when it
// does not; without a configuration they are left untouched.
bool cVQMViewInputControlPlaceLot::GetLotCenterAndCellCoverage(int facing, float x, float z, float& centreX,
                                                               float& centreZ, VQMRect<int>& cells)
{
    cIVQMLotConfiguration* configuration = GetLotConfiguration();
    if (!configuration)
        return false;
    uint32 width = 0;
    uint32 depth = 0;
    configuration->GetSize(width, depth);
    // Facings 1 and 3 lie across, so a 2 by 3 lot covers 3 cells in x and 2 in z.
    if (facing % 2 != 0)
        std::swap(width, depth);
    PlaceLotAxisCells(x, int(width), kCellWidth, cells.x1, cells.x2, centreX);
    PlaceLotAxisCells(z, int(depth), kCellWidth, cells.z1, cells.z2, centreZ);
    const cIVQMCity* city = WL::City();
    return city && cells.x1 >= 0 && cells.z1 >= 0 && cells.x2 < city->CellCountX() &&
           cells.z2 < city->CellCountZ();
}

int cVQMViewInputControlPlaceLot::GetLotFacingStreetCount(const VQMRect<int>& cells, int facing)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    const cIVQMCity* city = WL::City();
    if (!map || !city)
        return 0;
    const VQMRect<int> front = PlaceLotFrontCells(cells, facing);
    int score = 0;
    // The score is a sum over cells, so longer frontage counts: three road cells give 6, more than
    // one avenue cell with 4.
    for (int x = front.x1; x <= front.x2; ++x)
        for (int z = front.z1; z <= front.z2; ++z)
            if (x >= 0 && z >= 0 && x < city->CellCountX() && z < city->CellCountZ())
                score += PlaceLotStreetScore(map->FindNetworkOccupant(x, z, kFrontStreetMask, false));
    return score;
}

// Keeps the player's facing unless another is clearly better, then writes back the facing, the
// snapped centre and the cells. The facing passed in has to be 0 to 3, since it indexes the
// arrays. When no facing fits, the outputs still describe the player's own one and the result is
// false.
bool cVQMViewInputControlPlaceLot::GetAutomaticFacingAndCellCoverage(cIVQMLotConfiguration* configuration,
                                                                     cQ3DVector3& position, int& facing,
                                                                     VQMRect<int>& cells)
{
    cIVQMLotManager* lots = WL::spLotManager;
    std::array<int, 4> scores{};
    std::array<VQMRect<int>, 4> rects{};
    std::array<cQ3DVector3, 4> centres{position, position, position, position};
    int best = 0;
    bool anyFits = false;
    for (int f = 0; f < 4; ++f)
    {
        // The coverage call comes first because it fills rects[f] for the two tests after it. A
        // missing lot manager makes all four facings unfit.
        const bool fits =
            GetLotCenterAndCellCoverage(f, position.x, position.z, centres[f].x, centres[f].z, rects[f]) &&
            lots &&
            lots->CanCreatePloppedLot(rects[f], f, configuration) == cIVQMLotManager::kLotCanBeCreated &&
            CanDemolishLot(rects[f], nullptr);
        scores[f] = fits ? GetLotFacingStreetCount(rects[f], f) : kPlaceLotUnfitScore;
        // Only a strictly higher score wins, so a tie goes to the lower facing.
        if (scores[f] > scores[best])
            best = f;
        anyFits = anyFits || fits;
    }
    const int own = scores[size_t(facing)];
    // With a best score of 8, an own score of 4 is kept and 3 gives way. The second test covers
    // small scores: a facing with no street yields to any that has one, even at 1 against 0.
    if (own < scores[best] - kPlaceLotFacingTolerance || (scores[best] > 0 && own == 0))
        facing = best;
    position = centres[size_t(facing)];
    cells = rects[size_t(facing)];
    return anyFits;
}

bool cVQMViewInputControlPlaceLot::IsInsideNoPlacementRect(float x, float z) const
{
    // Fractions are dropped and the bounds are inclusive, so with x2 = 100 a point at 100.9 still
    // counts as inside.
    const int wholeX = int(x);
    const int wholeZ = int(z);
    return wholeX >= mNoPlacementRect.x1 && wholeX <= mNoPlacementRect.x2 && wholeZ >= mNoPlacementRect.z1 &&
           wholeZ <= mNoPlacementRect.z2;
}

void cVQMViewInputControlPlaceLot::SetRefusal(uint32 instance, cJXString& message)
{
    message = cJXString();
    VQMLoadString(message, kMessageGroup, instance, nullptr);
    // Records which message belongs to the last check. CanPlaceLot resets it to 0, so a refusal
    // without a message leaves 0 here.
    mCheckedMessageInstance = instance;
}

// Resets all outputs, then tests from the map edge to the demolition and stops at the first
// refusal. Some refusals, such as a spot off the map or in the no placement rectangle, carry no
// message.
bool cVQMViewInputControlPlaceLot::CanPlaceLot(const cQ3DVector3& position, int facing, VQMRect<int>& cells,
                                               bool& onMap, int64& cost, int& result, cJXString& message)
{
    cells = {-1, -1, -1, -1};
    onMap = false;
    cost = 0;
    result = -1;
    message = cJXString();
    mCheckedMessageInstance = 0;
    cIVQMLotConfiguration* configuration = GetLotConfiguration();
    if (!configuration)
        return false;
    float centreX = 0;
    float centreZ = 0;
    onMap = GetLotCenterAndCellCoverage(facing, position.x, position.z, centreX, centreZ, cells);
    if (!onMap || IsInsideNoPlacementRect(centreX, centreZ))
        return false;
    const int64 plopCost = mPlopCost == kNoCost ? 0 : mPlopCost;
    cIVQMLotDeveloper* developer = WL::spLotDeveloper;
    // A lot with no price of its own is not charged for development either. The sum is set before
    // the lot manager is asked, so a refused spot can still report a cost, though without
    // demolition.
    cost = plopCost != 0 ? plopCost + (developer ? developer->GetLotDevelopmentCost(cells) : 0) : 0;
    cIVQMLotManager* lots = WL::spLotManager;
    result = lots ? lots->CanCreatePloppedLot(cells, facing, configuration) : -1;
    // Results with an entry in the message table are refused with that text; any other result
    // except kLotCanBeCreated is refused silently.
    if (result >= 0 && result < int(kResultMessage.size()))
    {
        SetRefusal(kResultMessage[size_t(result)], message);
        return false;
    }
    if (result != cIVQMLotManager::kLotCanBeCreated)
        return false;
    int64 demolition = 0;
    if (!CanDemolishLot(cells, &demolition))
    {
        SetRefusal(kSiteNotClearableMessage, message);
        return false;
    }
    cost += demolition;
    return true;
}

// Tells whether the cells can be cleared for the lot. The price is added to *cost rather than
// stored, so the caller has to initialise it; a null cost skips it. Without a demolition service
// the answer is false and *cost is unchanged.
bool cVQMViewInputControlPlaceLot::CanDemolishLot(const VQMRect<int>& cells, int64* cost)
{
    cIVQMDemolition* demolition = WL::spDemolition;
    if (!demolition)
        return false;
    VQMCellRegion<int> region(cells);
    region.SetRectInclusion(cells, true);
    const uint32 flags =
        mDataView == kUtilityDataView ? kPlaceLotUtilitySiteTestFlags : kPlaceLotSiteTestFlags;
    int64 price = 0;
    const bool clearable = demolition->DemolishRegion(false, region, cIVQMDemolition::kPrivilegePlayer, flags,
                                                      true, nullptr, &price, nullptr, nullptr, 0, 0);
    // The price is added even when the site can't be cleared. CanPlaceLot therefore collects it in
    // a separate variable and adds it to the total only on success.
    if (cost)
        *cost += price;
    return clearable;
}
