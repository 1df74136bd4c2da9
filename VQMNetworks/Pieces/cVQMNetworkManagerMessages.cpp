/*
 * Handles the city messages that touch network pieces. DoMessage picks the handler; insertion and
 * removal keep mManagedPieces up to date, and the day, night and city start handlers light those
 * pieces. A terrain change goes to OnTerrainChanged, which removes pieces that no longer fit the
 * ground and records the area, and then to FinishTerrainChange, which refits the underground
 * pieces in that area and clears it. Between the began and ended messages of a long operation the
 * removal still happens at each change, while the refit waits for the end.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace
{
constexpr uint32 kNoCountLimit = 0xFFFFFFFF;
constexpr float kCellSize = 16.0f;

// The view rotation: the second 32-bit value of a view state.
bool ReadViewRotation(uint64 state, uint32& rotation)
{
    // Zero stands for no state. Otherwise the message carries the state's address as a number, and
    // memcpy reads the value without needing an aligned or typed object.
    if (state == 0)
        return false;
    std::memcpy(&rotation, reinterpret_cast<const uint8*>(uintptr_t(state)) + sizeof(uint32),
                sizeof(rotation));
    return true;
}

// The network pieces of the cells, one reference each in the list.
void GetNetworkPieces(ilist<cIVQMOccupant*>& list, const cVQMNetworkManager::tCellRect& cells, uint32 mask)
{
    cIVQMOccupantManager* manager = WL::OccupantManager();
    // An empty rectangle leaves the list as it was, so a refit with no pending area gets no
    // pieces.
    if (!manager || cells.IsEmpty())
        return;
    cJXAutoRefCount<cIVQMOccupantFilter> filter(new cVQMNetworkOccupantFilter(mask));
    const int min[2] = {cells.mXMin, cells.mZMin};
    const int max[2] = {cells.mXMax, cells.mZMax};
    manager->GetOccupantsByStandardCityCells(list, min, max, filter, kNoCountLimit);
}

bool PostChangedForShownBridge(cIVQMOccupant* occupant, void*)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
    if (piece && piece->HasNetworkFlag(kNetworkFlagBridge) &&
        occupant->IsFlagSet(cIVQMOccupant::kFlagVisible))
        occupant->PostOccupantMessage(cIVQMOccupant::kMsgChanged, 0);
    return true;
}
} // namespace

// Returns true on every path, including null messages and ones without the standard interface,
// which are dropped before the switch.
bool cVQMNetworkManager::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    switch (message->GetType())
    {
    case kMsgCityInitialized:
        OnCityInitialized();
        break;
    case kMsgNightBegan:
    case kMsgDayBegan:
        SetManagedPiecesLit(message->GetType() == kMsgNightBegan);
        break;
    case kMsgCityClosing:
        OnCityClosing();
        break;
    case kMsgOccupantInserted:
        OnOccupantInserted(*standard);
        break;
    case kMsgOccupantRemoved:
        OnOccupantRemoved(*standard);
        break;
    case kMsgViewChanged:
        OnViewChanged(*standard);
        break;
    case kMsgWaterSurfaceDisplayChanged:
        OnWaterSurfaceDisplayChanged();
        break;
    case kMsgLongTerrainOperationBegan:
        OnLongTerrainOperationBegan();
        break;
    case kMsgTerrainChanged:
        OnTerrainChanged(*standard);
        break;
    case kMsgLongTerrainOperationEnded:
        FinishTerrainChange();
        break;
    default:
        break;
    }
    return true;
}

void cVQMNetworkManager::OnCityInitialized()
{
    Retrofit();
    const cIVQMCity* city = WL::City();
    const cIVQM24HourClock* clock = city ? city->Get24HourClock() : nullptr;
    // The night message lights pieces only at the moment it arrives, so a city that starts at
    // night is lit from the clock here. By day nothing is switched off.
    if (clock && clock->IsNight())
        SetManagedPiecesLit(true);
}

void cVQMNetworkManager::SetManagedPiecesLit(bool lit)
{
    for (cIVQMNetworkOccupant* piece : mManagedPieces)
        if (piece->CanBeLit())
            piece->SetLit(lit);
}

void cVQMNetworkManager::OnCityClosing()
{
    ShutdownConstructionCrews();
    ReleaseTools();
}

void cVQMNetworkManager::OnOccupantInserted(cIHBMessage2Standard& message)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(message.GetIHBUnknown());
    if (!piece || !piece->IsManagedGlobally())
        return;
    // The vector holds raw pointers and `piece` drops its reference on return, so the entry needs
    // one of its own. Repeats are not looked for: a second insertion makes a second entry.
    piece->AddRef();
    mManagedPieces.push_back(piece);
}

void cVQMNetworkManager::OnOccupantRemoved(cIHBMessage2Standard& message)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(message.GetIHBUnknown());
    if (!piece || !piece->IsManagedGlobally())
        return;
    // Drops the entry's reference, then fills the gap with the last entry and shortens the vector,
    // so nothing shifts but the order changes: A B C D without B becomes A D C. A piece that is
    // not in the vector is ignored.
    const auto found = std::find(mManagedPieces.begin(), mManagedPieces.end(), piece.operator->());
    if (found == mManagedPieces.end())
        return;
    (*found)->Release();
    *found = mManagedPieces.back();
    mManagedPieces.pop_back();
}

void cVQMNetworkManager::OnViewChanged(cIHBMessage2Standard& message)
{
    uint32 oldRotation = 0, newRotation = 0;
    // Goes on only when both states are there and their rotations differ, so other view changes
    // cost no search.
    if (!ReadViewRotation(message.GetData1(), oldRotation) ||
        !ReadViewRotation(message.GetData2(), newRotation) || oldRotation == newRotation)
        return;
    cIVQMOccupantManager* manager = WL::OccupantManager();
    if (!manager)
        return;
    ilist<cIVQMOccupant*> occupants;
    manager->GetOccupantsByBBox(occupants, nullptr, nullptr, cIVQMOccupant::kTypeNetwork, kNoCountLimit);
    for (cIVQMOccupant* occupant : occupants)
        if (cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant))
            piece->MarkLightingUpdateNeeded();
    VQMReleaseOccupants(occupants);
}

void cVQMNetworkManager::OnWaterSurfaceDisplayChanged()
{
    if (cIVQMOccupantManager* manager = WL::OccupantManager())
        manager->IterateOccupants(&PostChangedForShownBridge, nullptr, nullptr, nullptr,
                                  cIVQMOccupant::kTypeNetwork);
}

void cVQMNetworkManager::OnLongTerrainOperationBegan()
{
    mbLongTerrainOperation = true;
    mPendingRect = tCellRect();
}

void cVQMNetworkManager::OnTerrainChanged(cIHBMessage2Standard& message)
{
    const cIVQMCity* city = WL::City();
    if (!city)
        return;
    const uint64 xs = message.GetData1(), zs = message.GetData2(), reason = message.GetData4();
    // Pieces of the cells before the area stand on its first vertices too.
    tCellRect area;
    // Each word packs the first position in bits 16 to 31 and the last in bits 0 to 15. With xs =
    // 0x00050008 the cells run from 4 to 8; a first position of 0 stays 0 instead of becoming -1,
    // and a last one past the city is cut to the last cell.
    area.mXMin = std::max(int32((xs >> 16) & 0xFFFF) - 1, 0);
    area.mZMin = std::max(int32((zs >> 16) & 0xFFFF) - 1, 0);
    area.mXMax = std::min(int32(xs & 0xFFFF), city->CellCountX() - 1);
    area.mZMax = std::min(int32(zs & 0xFFFF), city->CellCountZ() - 1);
    // Outside a long operation each change stands alone: its area replaces the pending one and is
    // refitted below.
    if (mbLongTerrainOperation)
        mPendingRect.Unite(area);
    else
        mPendingRect = area;
    if (reason != kTerrainReasonNoCheck)
        RemovePiecesOffTheTerrain(area, reason);
    if (!mbLongTerrainOperation)
        FinishTerrainChange();
}

void cVQMNetworkManager::RemovePiecesOffTheTerrain(const tCellRect& area, uint64 reason)
{
    if (reason == kTerrainReasonKeepAll)
        return;
    const uint32 undergroundFlags = kFlagForNetworkType[kPipe] | kFlagForNetworkType[kSubway];
    ilist<cIVQMOccupant*> pieces;
    GetNetworkPieces(pieces, area, kAllNetworksMask);
    ilist<cIVQMOccupant*> doomed;
    for (cIVQMOccupant* occupant : pieces)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
        // Pipe and subway pieces are checked only for kTerrainReasonCheckAll; for other reasons
        // they stay and are left to the refit.
        if (!piece || (reason != kTerrainReasonCheckAll && piece->HasAnyNetworkFlag(undergroundFlags)))
            continue;
        if (FitsTheTerrain(*piece))
            continue;
        if (reason == kTerrainReasonKeepTunnels && piece->HasNetworkFlag(kNetworkFlagTunnel))
            continue;
        // No reference is added: `doomed` borrows those of `pieces`, so `pieces` has to be
        // released after the destruction.
        doomed.push_back(occupant);
    }
    if (!doomed.empty())
        DestroyNetworkOccupants(doomed);
    VQMReleaseOccupants(pieces);
}

bool cVQMNetworkManager::FitsTheTerrain(cIVQMNetworkOccupant& piece)
{
    cITRNTerrain* terrain = WL::Terrain();
    if (!terrain)
        return true;
    uint32 x = 0, z = 0;
    piece.GetOccupiedCell(x, z);
    const float x0 = float(x) * kCellSize, z0 = float(z) * kCellSize;
    const std::array<std::pair<float, float>, 4> corners = {
        {{x0, z0}, {x0 + kCellSize, z0}, {x0, z0 + kCellSize}, {x0 + kCellSize, z0 + kCellSize}}};
    for (const auto& [px, pz] : corners)
    {
        // Every corner must lie from 0 to 0.01 above the ground. Ground at 270 accepts 270.005 but
        // not 270.02, and a corner below the ground fails by any amount.
        const float above = piece.GetAltitude(px, pz) - terrain->GetAltitude(px, pz);
        if (above < 0.0f || above > kTerrainFitTolerance)
            return false;
    }
    return true;
}

void cVQMNetworkManager::FinishTerrainChange()
{
    // The refit reads mPendingRect, so it must run before the rectangle is cleared.
    RefitUndergroundPieces();
    mPendingRect = tCellRect();
    mbLongTerrainOperation = false;
}

void cVQMNetworkManager::RefitUndergroundPieces()
{
    ilist<cIVQMOccupant*> pieces;
    GetNetworkPieces(pieces, mPendingRect, kUndergroundNetworkMask);
    HandUndergroundPiecesToTools(pieces);
    VQMReleaseOccupants(pieces);
}
