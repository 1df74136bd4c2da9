// The simulator following the city: network pieces placed and removed, with
// their counts, road and rail cells and tunnels, and the graph rebuilt around
// each change; tuning and transit funding changes.
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkTunnelOccupant.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <cmath>
#include <initializer_list>

namespace
{
using PieceType = cIVQMNetworkManager::eNetworkType;
// A subway piece with this flag is not counted as the city's own.
constexpr uint32 kSubwayUncountedFlag = 0x80000000;
// Rail crossing a road or a street keeps no rail cell of its own.
constexpr uint32 kRailWithoutCellFlags =
    (1u << cIVQMNetworkManager::kRoad) | (1u << cIVQMNetworkManager::kStreet);
// Bits 1 to 8 are set and bit 0 is clear. DoTunnelChanged gives this same mask to each tunnel
// record, whatever the network type.
constexpr uint16 kTunnelTravelTypes = 0x1FE;
// A tunnel's cost per metre of its length, against the surface's per cell.
constexpr float kTunnelCostPerMetre = 0.0625f;

// The first of the types the piece is, or kNetworkTypeCount.
PieceType FirstTypeOf(cIVQMNetworkOccupant* piece, std::initializer_list<PieceType> types)
{
    // The order of the list decides for a piece of several types: the earliest match wins.
    for (PieceType type : types)
        if (piece->IsOfType(type))
            return type;
    return cIVQMNetworkManager::kNetworkTypeCount;
}

// The counts are unsigned, so taking one from 0 would wrap round to the largest value. Removing a
// piece that was never counted leaves 0.
void DecreaseNotBelowZero(uint32& count)
{
    if (count > 0)
        --count;
}

float Distance(const float a[3], const float b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}
} // namespace

// The cast is unchecked: the message must already be known to be a cIHBMessage2Standard. Both the
// group and the instance have to match.
bool cVQMTrafficSimulator::IsTuningExemplar(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    return uint32(standard->GetData1()) == kTuningGroup && uint32(standard->GetData2()) == kTuningInstance;
}

bool cVQMTrafficSimulator::IsMassTransitFunding(cIHBMessage2* message)
{
    return uint32(static_cast<cIHBMessage2Standard*>(message)->GetData2()) == kMassTransitDepartment;
}

// Void1 is taken as an occupant only after data 3 has named a network piece. The network is marked
// as changed in either case.
void cVQMTrafficSimulator::DoNetworkPieceMessage(cIHBMessage2* message, bool inserted)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    if (uint32(standard->GetData3()) == cIVQMOccupant::kTypeNetwork)
        DoNetworkPieceChanged(static_cast<cIVQMOccupant*>(standard->GetVoid1()), inserted);
    mbNetworkChanged = true;
}

// A piece can be of several types at once, so the road, rail and subway steps are tested
// independently and may all run for one piece. Counts and budgets are brought up to date before
// the graph is rebuilt.
void cVQMTrafficSimulator::DoNetworkPieceChanged(cIVQMOccupant* occupant, bool inserted)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (!occupant || !occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) || !piece)
        return;
    CountRoadPiece(piece, occupant, inserted);
    if (piece->IsOfType(cIVQMNetworkManager::kRail))
        DoRailChanged(piece, inserted);
    if (piece->IsOfType(cIVQMNetworkManager::kSubway) && !piece->HasNetworkFlag(kSubwayUncountedFlag))
    {
        if (inserted)
            ++mPieceCounts[cIVQMNetworkManager::kSubway];
        else
            DecreaseNotBelowZero(mPieceCounts[cIVQMNetworkManager::kSubway]);
        UpdateMassTransitBudget();
    }
    // (1 << n) - 1 sets the n lowest bits, for n = 4 the value 0xF, so the mask starts with one
    // bit per network type and then loses pipes and power lines. A piece with only those flags
    // leaves the graph alone.
    constexpr uint32 kRoutedTypes =
        ((1u << cIVQMNetworkManager::kNetworkTypeCount) - 1) &
        ~((1u << cIVQMNetworkManager::kPipe) | (1u << cIVQMNetworkManager::kPowerLine));
    if (piece->HasAnyNetworkFlag(kRoutedTypes))
        RebuildAroundPiece(piece, occupant, inserted);
}

// Avenue and road are tested separately, so a piece that is both raises both type counts and adds
// two to mRoadPieceCount. Of the remaining four types only the first match counts. Removal takes
// the same path, which keeps the counts balanced.
void cVQMTrafficSimulator::CountRoadPiece(cIVQMNetworkOccupant* piece, cIVQMOccupant* occupant, bool inserted)
{
    if (piece->IsOfType(cIVQMNetworkManager::kAvenue))
        DoRoadChanged(occupant, inserted, cIVQMNetworkManager::kAvenue);
    if (piece->IsOfType(cIVQMNetworkManager::kRoad))
        DoRoadChanged(occupant, inserted, cIVQMNetworkManager::kRoad);
    const PieceType other =
        FirstTypeOf(piece, {cIVQMNetworkManager::kOneWayRoad, cIVQMNetworkManager::kStreet,
                            cIVQMNetworkManager::kHighway, cIVQMNetworkManager::kGroundHighway});
    if (other != cIVQMNetworkManager::kNetworkTypeCount)
        DoRoadChanged(occupant, inserted, int(other));
}

// The tunnel record and the cell's old densities are dealt with first, so DoConnectionsChanged
// runs when both already match the change. The rectangle passed to it is the single cell of the
// piece.
void cVQMTrafficSimulator::RebuildAroundPiece(cIVQMNetworkOccupant* piece, cIVQMOccupant* occupant,
                                              bool inserted)
{
    cJXAutoRefCount<cIVQMNetworkTunnelOccupant> tunnel;
    if (piece->QueryInterface(cIVQMNetworkTunnelOccupant::kIID, tunnel.AsPPVoidParam()) && tunnel)
        DoTunnelChanged(tunnel, piece, inserted);
    int x = 0;
    int z = 0;
    if (!PieceCell(occupant, x, z))
        return;
    if (!inserted)
        EraseEdgeDensities(x, z);
    DoConnectionsChanged(x, z, x, z);
}

// On false, x and z may already hold a cell outside the city, so callers must not use them without
// checking the result.
bool cVQMTrafficSimulator::PieceCell(cIVQMOccupant* occupant, int& x, int& z) const
{
    if (!mpCity)
        return false;
    float position[3] = {};
    occupant->GetPosition(position);
    mpCity->PositionToCell(position[0], position[2], x, z);
    return IsInCity(x, z);
}

// A density key holds the cell in bits 0 to 15, the travel type from bit 16 and, in bit 24, which
// of the two densities of that type it is. For type 3 the keys are the cell key with 0x30000 and
// with 0x1030000 added.
void cVQMTrafficSimulator::EraseEdgeDensities(int x, int z)
{
    const uint32 cellKey = CellKey(x, z);
    for (uint32 travelType = 0; travelType < kTravelTypes; ++travelType)
    {
        mEdgeDensities.erase(cellKey | travelType << 16);
        mEdgeDensities.erase(cellKey | travelType << 16 | 1u << 24);
    }
}

void cVQMTrafficSimulator::DoRoadChanged(cIVQMOccupant* piece, bool inserted, int networkType)
{
    if (networkType < 0 || networkType >= int(kNetworkTypes))
        return;
    uint32& count = mPieceCounts[networkType];
    if (inserted)
        ++count;
    else
        DecreaseNotBelowZero(count);
    UpdateRoadsBudget();
    // Highways count towards the roads budget but have no entry in the road cell sets, so the cell
    // bookkeeping is skipped for them.
    if (networkType == cIVQMNetworkManager::kHighway || networkType == cIVQMNetworkManager::kGroundHighway)
        return;
    int x = 0;
    int z = 0;
    if (PieceCell(piece, x, z))
        ChangeCellOfPiece(mRoadCells, mDamagedRoadCells, mRoadPieceCount, mDamagedRoadCount, x, z, inserted);
}

void cVQMTrafficSimulator::DoRailChanged(cIVQMNetworkOccupant* piece, bool inserted)
{
    uint32& count = mPieceCounts[cIVQMNetworkManager::kRail];
    if (inserted)
        ++count;
    else
        DecreaseNotBelowZero(count);
    // A crossing with a road or street still raises the rail count above; just its cell and
    // mRailPieceCount are left out.
    if (!piece->HasAnyNetworkFlag(kRailWithoutCellFlags))
    {
        uint32 x = 0;
        uint32 z = 0;
        piece->GetOccupiedCell(x, z);
        ChangeCellOfPiece(mRailCells, mDamagedRailCells, mRailPieceCount, mDamagedRailCount, int(x), int(z),
                          inserted);
    }
    UpdateMassTransitBudget();
}

// Serves road and rail alike through the sets and counts passed in. The set holds a cell once,
// while pieceCount counts calls: inserting two pieces on one cell leaves one key and a count of 2.
void cVQMTrafficSimulator::ChangeCellOfPiece(std::unordered_set<uint16>& cells,
                                             std::unordered_set<uint16>& damagedCells, uint32& pieceCount,
                                             uint32& damagedCount, int x, int z, bool inserted)
{
    const uint16 key = CellKey(x, z);
    if (inserted)
    {
        cells.insert(key);
        ++pieceCount;
        return;
    }
    // The damaged set is searched only when the key was not among the undamaged cells. Losing a
    // damaged cell also lowers the damage counts and announces that the cell is no longer damaged.
    if (cells.erase(key) == 0 && damagedCells.erase(key) != 0)
    {
        DecreaseNotBelowZero(damagedCount);
        uint16& published = mTrafficStats[0].mDamagedRoads;
        if (published > 0)
            --published;
        PostCellDamageChanged(x, z, false);
    }
    DecreaseNotBelowZero(pieceCount);
}

void cVQMTrafficSimulator::PostCellDamageChanged(int x, int z, bool damaged)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMessageCellDamageChanged);
    message->SetData1(x);
    message->SetData2(z);
    message->SetData3(damaged ? 1 : 0);
    server->MessagePost(message, false);
}

// Writes or erases the record of this end alone, keyed by its own cell and pointing at the far
// one. An insertion without a far end, a known type or a far cell inside the city makes no record.
void cVQMTrafficSimulator::DoTunnelChanged(cIVQMNetworkTunnelOccupant* tunnel, cIVQMNetworkOccupant* piece,
                                           bool inserted)
{
    int x = 0;
    int z = 0;
    if (!PieceCell(piece->AsOccupant(), x, z))
        return;
    const uint16 key = CellKey(x, z);
    if (!inserted)
    {
        mTunnels.erase(key);
        return;
    }
    cIVQMNetworkOccupant* farEnd = tunnel->GetOtherEndOccupant();
    // A piece that is both road and rail is recorded as road, since road stands earlier in this
    // list. The type chosen sets the speeds used for the costs below.
    const PieceType type = FirstTypeOf(
        piece, {cIVQMNetworkManager::kHighway, cIVQMNetworkManager::kAvenue, cIVQMNetworkManager::kRoad,
                cIVQMNetworkManager::kRail, cIVQMNetworkManager::kOneWayRoad,
                cIVQMNetworkManager::kGroundHighway, cIVQMNetworkManager::kMonorail});
    int farX = 0;
    int farZ = 0;
    // The record keeps the far cell in a byte each way.
    if (!farEnd || type == cIVQMNetworkManager::kNetworkTypeCount ||
        !PieceCell(farEnd->AsOccupant(), farX, farZ) || !IsInCity(farX, farZ))
        return;
    float near[3] = {};
    float far[3] = {};
    piece->AsOccupant()->GetPosition(near);
    farEnd->AsOccupant()->GetPosition(far);
    TunnelInfo record;
    record.mFarX = uint8(farX);
    record.mFarZ = uint8(farZ);
    record.mTravelTypes = kTunnelTravelTypes;
    record.mNetworkType = uint16(type);
    // The length is the straight line between the two ends, height included. A length of 320
    // becomes 20, which is then multiplied by the inverse maximum speed of each travel type.
    const float scaledLength = Distance(near, far) * kTunnelCostPerMetre;
    for (uint32 travelType = 0; travelType < kTravelTypes; ++travelType)
        record.mCost[travelType] = GetInverseMaximumSpeed(travelType, type) * scaledLength;
    mTunnels[key] = record;
}
