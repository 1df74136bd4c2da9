/*
 * Decides where a ground label lies and how it looks: open ground, water and networks each have
 * their colour, and on a network the label is also turned and moved to fit the piece under it.
 * UpdateTextDecal starts from open-ground values in a tLaid, LayOnNetwork lets the road or avenue
 * routine change them, and the result is then written to the label in one go. Both routines reduce
 * the piece's four edge codes to a tLabelTurn, which MoveLabelToCellCentre applies to the
 * position.
 */
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlLabelTool.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMTextDecalOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <array>

namespace
{
using tLabelNetwork = cIVQMNetworkManager::eNetworkType;

// Turns a network type into its flag bit, so types can be combined into one mask; the type must be
// below 32.
constexpr uint32 LabelNetworkBit(tLabelNetwork type)
{
    return 1u << type;
}

// Road, rail, street, avenue and one-way road: what a label lines up with.
constexpr uint32 kLabelNetworks =
    LabelNetworkBit(cIVQMNetworkManager::kRoad) | LabelNetworkBit(cIVQMNetworkManager::kRail) |
    LabelNetworkBit(cIVQMNetworkManager::kStreet) | LabelNetworkBit(cIVQMNetworkManager::kAvenue) |
    LabelNetworkBit(cIVQMNetworkManager::kOneWayRoad);
constexpr uint32 kLabelAvenue = LabelNetworkBit(cIVQMNetworkManager::kAvenue);
constexpr uint32 kLabelRoadLike = kLabelNetworks & ~kLabelAvenue;
// Road, rail and one-way road take the larger of the two road sizes.
constexpr uint32 kLabelWideRoads = LabelNetworkBit(cIVQMNetworkManager::kRoad) |
                                   LabelNetworkBit(cIVQMNetworkManager::kRail) |
                                   LabelNetworkBit(cIVQMNetworkManager::kOneWayRoad);
constexpr float kLabelHalfCell = 4.0f;
constexpr float kLabelAvenueShift = 8.0f;
const cQ3DVector3 kLabelWaterColour{0.5f, 0.5f, 1.0f};
const cQ3DVector3 kLabelRoadColour{1.0f, 0.902f, 0.0f};
const cQ3DVector3 kLabelGroundColour{0.5f, 1.0f, 0.5f};

// Unpacks one byte per side, side 0 from the lowest byte: 0x02000103 gives {3, 1, 0, 2}.
std::array<uint8, 4> LabelEdgeCodes(cIVQMNetworkOccupant* piece, tLabelNetwork type)
{
    const uint32 word = piece->GetEdgeTypesFlag(type);
    return {uint8(word), uint8(word >> 8), uint8(word >> 16), uint8(word >> 24)};
}

// The order matters for a piece that carries several networks: one with both rail and road is read
// by its rail edges. Street is the answer when none of the three matches.
tLabelNetwork LabelRoadKind(cIVQMNetworkOccupant* piece)
{
    for (tLabelNetwork kind :
         {cIVQMNetworkManager::kRail, cIVQMNetworkManager::kOneWayRoad, cIVQMNetworkManager::kRoad})
        if (piece->HasAnyNetworkFlag(LabelNetworkBit(kind)))
            return kind;
    return cIVQMNetworkManager::kStreet;
}

// An orientation and the offset from the cell centre along x and z that goes with it.
struct tLabelTurn
{
    int32 orientation;
    float dx, dz;
};

// Along a piece of two or three connected sides: the first matching corner
// or straight decides.
tLabelTurn LabelTurnOnRoad(const std::array<bool, 4>& connected, const std::array<bool, 4>& straight)
{
    // Sides 0 and 2 face each other, as do 1 and 3, so these two tests find a run straight
    // through, which needs no offset.
    if (connected[0] && connected[2] && !straight[2])
        return {1, 0, 0};
    if (connected[1] && connected[3] && !straight[1])
        return {0, 0, 0};
    // A corner shifts the label half a cell towards its two sides. Codes {1, 3, 0, 0} connect
    // sides 0 and 1 with side 1 straight, giving orientation 2 and an offset of (-4, -4).
    if (connected[1] && connected[0] && straight[1])
        return {2, -kLabelHalfCell, -kLabelHalfCell};
    if (connected[2] && connected[3] && straight[3])
        return {2, kLabelHalfCell, kLabelHalfCell};
    if (connected[0] && connected[3] && straight[3])
        return {3, -kLabelHalfCell, kLabelHalfCell};
    if (connected[1] && connected[2] && straight[2])
        return {3, kLabelHalfCell, -kLabelHalfCell};
    return {1, 0, 0};
}

// Here k counts the odd codes and m the non-zero ones, and comparing them picks one of three
// cases. Codes are already masked to 0..3 by the caller.
tLabelTurn LabelTurnOnAvenue(const std::array<uint8, 4>& codes, const std::array<bool, 4>& half)
{
    int k = 0;
    int m = 0;
    for (uint8 code : codes)
    {
        k += (code & 1) != 0;
        m += code != 0;
    }
    const float s = kLabelAvenueShift;
    // Every connected side has an odd code. Codes {3, 1, 0, 0} give k = m = 2, so the label takes
    // orientation 3 and moves by (-8, 8). With no connected side k and m are both 0 and the final
    // return applies.
    if (k == m)
    {
        if (k == 4)
            return {codes[0] == 1 ? 2 : 3, 0, 0};
        if (codes[0] == 1)
            return {2, -s, -s};
        if (codes[0] == 3)
            return {3, -s, s};
        if (codes[2] == 3)
            return {3, s, -s};
        if (codes[2] == 1)
            return {2, s, s};
        return {1, 0, 0};
    }
    // All four sides are connected, two with odd codes and two with code 2; which sides hold the 2
    // selects the diagonal and the offset.
    if (m == 4 && k == 2)
    {
        if (codes[0] == 2)
            return codes[3] == 2 ? tLabelTurn{2, -s, s} : tLabelTurn{3, -s, -s};
        if (codes[2] == 2)
            return codes[3] == 2 ? tLabelTurn{3, s, s} : tLabelTurn{2, s, -s};
        return {1, 0, 0};
    }
    // Side 0 points to -x, 1 to -z, 2 to +x and 3 to +z. Bytes {2, 4, 2, 0} give orientation 1
    // and, from the half flag on side 1, an offset of -8 in z. Flags on opposite sides cancel out.
    constexpr float kSideShift[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    tLabelTurn turn{codes[0] == 2 || codes[2] == 2 ? 1 : 0, 0, 0};
    for (int side = 0; side < 4; ++side)
        if (half[size_t(side)])
        {
            turn.dx += s * kSideShift[side][0];
            turn.dz += s * kSideShift[side][1];
        }
    return turn;
}

// Snaps to the centre before adding the offset, so the result is the same wherever in the cell the
// point was. Without a city neither step happens.
void MoveLabelToCellCentre(float& x, float& z, const tLabelTurn& turn)
{
    cIVQMCity* city = WL::City();
    if (!city)
        return;
    int cellX = 0;
    int cellZ = 0;
    city->PositionToCell(x, z, cellX, cellZ);
    city->CellCenterToPosition(cellX, cellZ, x, z);
    x += turn.dx;
    z += turn.dz;
}
} // namespace

void cVQMViewInputControlLabelTool::UpdateTextDecal(const float* point, cIVQMTextDecalOccupant* label)
{
    if (!label)
        return;
    tLaid laid{point[0], point[2], mOrientation, kOpenGroundHeight};
    cQ3DVector3 colour = kLabelGroundColour;
    int cellX = 0;
    int cellZ = 0;
    if (cIVQMCity* city = WL::City())
        city->PositionToCell(point[0], point[2], cellX, cellZ);
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    cIVQMTrafficNetworkMap* networks = WL::spTrafficNetworkMap;
    cIVQMNetworkOccupant* piece =
        networks ? networks->FindNetworkOccupant(cellX, cellZ, kLabelNetworks, false) : nullptr;
    // Water is tested before the network, so a label over a bridge cell with water keeps its
    // open-ground placement. The sign checks keep a negative cell from wrapping to a huge unsigned
    // index.
    if (terrain && cellX >= 0 && cellZ >= 0 && terrain->CellHasWater(uint32(cellX), uint32(cellZ)))
        colour = kLabelWaterColour;
    else if (piece)
    {
        LayOnNetwork(piece, laid);
        colour = kLabelRoadColour;
    }
    label->SetTextColor(colour);
    label->SetTextHeight(laid.height);
    const float position[3] = {laid.x, point[1], laid.z};
    label->AsOccupant()->SetPosition(position);
    label->SetOrientation(cIVQMTextDecalOccupant::TextDecalOrientation(laid.orientation));
}

void cVQMViewInputControlLabelTool::LayOnNetwork(cIVQMNetworkOccupant* piece, tLaid& laid)
{
    // An avenue flag wins over other networks on the piece. This branch leaves laid.height as the
    // caller set it.
    if (piece->HasAnyNetworkFlag(kLabelAvenue))
    {
        FindAvenueCenterAndOrientation(piece, laid);
        return;
    }
    laid.height = piece->HasAnyNetworkFlag(kLabelWideRoads) ? kRoadHeight : kStreetHeight;
    FindRoadCenterAndOrientation(piece, laid);
}

void cVQMViewInputControlLabelTool::FindRoadCenterAndOrientation(cIVQMNetworkOccupant*, tLaid& laid)
{
    // Used as it stands when no road is found or when none or all four sides are connected; the
    // label still moves to the cell centre.
    tLabelTurn turn{1, 0, 0};
    cIVQMCity* city = WL::City();
    cIVQMTrafficNetworkMap* networks = WL::spTrafficNetworkMap;
    int cellX = 0;
    int cellZ = 0;
    if (city)
        city->PositionToCell(laid.x, laid.z, cellX, cellZ);
    if (cIVQMNetworkOccupant* road =
            networks ? networks->FindNetworkOccupant(cellX, cellZ, kLabelRoadLike, false) : nullptr)
    {
        const std::array<uint8, 4> codes = LabelEdgeCodes(road, LabelRoadKind(road));
        std::array<bool, 4> connected{};
        std::array<bool, 4> straight{};
        int count = 0;
        for (size_t side = 0; side < 4; ++side)
        {
            // Only the low three bits count: any non-zero value connects the side, and 1 or 3 also
            // marks it straight.
            const uint8 low = codes[side] & 7;
            connected[side] = low != 0;
            straight[side] = low == 1 || low == 3;
            count += connected[side];
        }
        // A dead end lies along its single side: 0 for sides 1 and 3, 1 for sides 0 and 2.
        if (count == 1)
            turn.orientation = connected[1] || connected[3] ? 0 : 1;
        else if (count == 2 || count == 3)
            turn = LabelTurnOnRoad(connected, straight);
    }
    MoveLabelToCellCentre(laid.x, laid.z, turn);
    laid.orientation = turn.orientation;
}

void cVQMViewInputControlLabelTool::FindAvenueCenterAndOrientation(cIVQMNetworkOccupant*, tLaid& laid)
{
    cIVQMTrafficNetworkMap* networks = WL::spTrafficNetworkMap;
    const float position[3] = {laid.x, 0, laid.z};
    cIVQMNetworkOccupant* avenue =
        networks ? networks->FindNetworkOccupant(position, kLabelAvenue, true) : nullptr;
    // Without an avenue the position and orientation in laid stay untouched.
    if (!avenue)
        return;
    const std::array<uint8, 4> bytes = LabelEdgeCodes(avenue, cIVQMNetworkManager::kAvenue);
    std::array<uint8, 4> codes{};
    std::array<bool, 4> half{};
    for (size_t side = 0; side < 4; ++side)
    {
        // The low two bits are the edge code and the next one is the half flag, so a byte of 6
        // gives code 2 with the flag set.
        codes[side] = bytes[side] & 3;
        half[side] = (bytes[side] & 4) != 0;
    }
    const tLabelTurn turn = LabelTurnOnAvenue(codes, half);
    MoveLabelToCellCentre(laid.x, laid.z, turn);
    laid.orientation = turn.orientation;
}
