/*
 * A cell record is turned into a network occupant here, and the occupant then replaces what the
 * cell held. CreatePiece makes the object through CreateNetworkOccupant, which sets corners, flags
 * and edges; the caller then adds models and files the piece, for which InsertPieceIntoCell clears
 * the cell first. mbPlaceForReal decides how much of the record is carried over: a real piece
 * takes the full flags, edges and one-way directions, a preview only the bridge and tunnel flags.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <array>
#include <limits>

// Making the piece of one cell: its class, corners, flags and edges, its
// models, and its place in the occupant manager.

namespace
{
// The only record flags that a preview piece takes over.
constexpr uint32 kRecordStepFlags = kNetworkFlagBridge | kNetworkFlagTunnel;
constexpr float kOnTheGround = 0.01f;
// While one of these types is being drawn, power poles in the cell are not demolished.
constexpr uint32 kPowerPolesLeftAlone = kFlagForNetworkType[cIVQMNetworkManager::kPipe] |
                                        kFlagForNetworkType[cIVQMNetworkManager::kPowerLine] |
                                        kFlagForNetworkType[cIVQMNetworkManager::kSubway];

// Edge words of a piece with support structures, by the triangles of its
// quad that stay visible.
struct tTriangleChoice
{
    std::array<uint32, 5> mWords;
    uint32 mSet;
    uint32 mClear;
};
// No word stands in two rows, so the order of the rows does not matter. Each row sets one triangle
// flag and clears the other.
constexpr std::array<tTriangleChoice, 4> kTriangleChoices = {{
    {{0x9, 0x301, 0x309, 0xB00, 0xB01},
     kNetworkFlagQuadFlipped | kNetworkFlagDrawFirstTriangle,
     kNetworkFlagDrawSecondTriangle},
    {{0xB, 0x01000003, 0x0100000B, 0x09000000, 0x09000003},
     kNetworkFlagDrawFirstTriangle,
     kNetworkFlagDrawSecondTriangle},
    {{0x90000, 0x03010000, 0x03090000, 0x0B000000, 0x0B010000},
     kNetworkFlagQuadFlipped | kNetworkFlagDrawSecondTriangle,
     kNetworkFlagDrawFirstTriangle},
    {{0x900, 0x30100, 0x30900, 0xB0000, 0xB0100},
     kNetworkFlagDrawSecondTriangle,
     kNetworkFlagDrawFirstTriangle},
}};

bool IsPowerPoleOfCell(cIVQMOccupant* occupant, uint32 x, uint32 z)
{
    if (occupant->GetType() != cIVQMOccupant::kTypePowerPole ||
        !occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
        return false;
    cJXAutoRefCount<cIVQMPowerPoleOccupant> pole;
    if (!occupant->QueryInterface(cIVQMPowerPoleOccupant::kIID, pole.AsPPVoidParam()))
        return false;
    // The pole's own cell is compared, so a pole that the search returns but that belongs to
    // another cell is not taken.
    int poleX = 0, poleZ = 0;
    pole->GetCell(poleX, poleZ);
    return poleX == int(x) && poleZ == int(z);
}
} // namespace

// Returns the piece with one reference that the caller must release, or null. The explicit AddRef
// gives a new plain piece the same ownership as one from the registry.
cIVQMNetworkOccupant* cVQMNetworkTool::MakeNetworkPiece(uint32 classId) const
{
    // The plain piece is this library's own; the others come from the
    // registry, and until a class is registered its cells get no piece.
    if (classId == kPlainPieceClassId)
    {
        cIVQMNetworkOccupant* piece = new cVQMNetworkOccupant;
        piece->AddRef();
        return piece;
    }
    cIVQMNetworkOccupant* piece = nullptr;
    cIHBCOM* registry = ZADID();
    if (!registry ||
        !registry->GetClassObject(classId, cIVQMNetworkOccupant::kIID, reinterpret_cast<void**>(&piece)))
        return nullptr;
    return piece;
}

// Corners run around the cell: (0,0), (0,1), (1,1), (1,0). For cell (3, 5) and a cell size of 16,
// corner 2 lies at x 64, z 96. Corners 0 and 2, like 1 and 3, are therefore diagonal opposites,
// which the hanger sides and the quad split rely on.
void cVQMNetworkTool::FillPieceCorners(const cVQMNetworkCellInfo& record, float (*corners)[3]) const
{
    static constexpr int kCornerDx[4] = {0, 0, 1, 1};
    static constexpr int kCornerDz[4] = {0, 1, 1, 0};
    for (int corner = 0; corner < 4; ++corner)
    {
        corners[corner][0] = float(record.mX + kCornerDx[corner]) * mCellSize;
        corners[corner][1] = record.mHeights[corner];
        corners[corner][2] = float(record.mZ + kCornerDz[corner]) * mCellSize;
    }
}

// On success the caller owns the reference in out; on failure out is null. The corners are filled
// for any non-null cell, even if no piece can be made.
bool cVQMNetworkTool::CreateNetworkOccupant(cVQMNetworkCellInfo* cell, cIVQMNetworkOccupant** out,
                                            float (*corners)[3], uint32 classId)
{
    *out = nullptr;
    if (!cell)
        return false;
    FillPieceCorners(*cell, corners);
    cIVQMNetworkOccupant* piece = MakeNetworkPiece(classId);
    if (!piece)
        return false;
    *out = piece;
    if (mbPlaceForReal)
    {
        cell->mpOccupant = piece;
        piece->SetNetworkFlag(cell->mNetworkFlags);
    }
    else
        piece->SetNetworkFlag(cell->mNetworkFlags & kRecordStepFlags);
    // The record's flags are set before Init and the preview flag is settled after it, so keep
    // this order when adding flags.
    piece->Init(corners);
    if (mbPlaceForReal)
        piece->ClearNetworkFlag(kNetworkFlagPreview);
    else
        piece->SetNetworkFlag(kNetworkFlagPreview);

    // Pieces without a prebuilt model do not offer this interface and skip the step.
    cJXAutoRefCount<cIVQMNetworkOccupantWithPreBuiltModel> prebuilt;
    if (piece->QueryInterface(cIVQMNetworkOccupantWithPreBuiltModel::kIID, prebuilt.AsPPVoidParam()))
        prebuilt->RecomputeShearTransform();
    if (classId == kTunnelPieceClassId)
    {
        piece->SetNetworkFlag(kNetworkFlagUsable);
        piece->ClearNetworkFlag(kNetworkFlagTranslucent);
    }
    else
        piece->SetNetworkFlag(kNetworkFlagTranslucent);

    if (mbPlaceForReal)
    {
        // Edge words are passed only for the network types the record's flags name.
        for (int type = 0; type < kNetworkTypeCount; ++type)
            if (cell->mNetworkFlags & kFlagForNetworkType[type])
                piece->SetEdgeTypesFlag(eNetworkType(type), cell->mEdges[type].GetWord());
        piece->SetOneWayDirections(cell->mOneWayDirections);
    }
    piece->SetCostOfDemolition(int64(uint32(mPlacementParams.mDemolitionCost)));
    return true;
}

// The smart pointer takes over the reference, and the success flag is dropped because a null piece
// already reports failure.
cJXAutoRefCount<cIVQMNetworkOccupant> cVQMNetworkTool::CreatePiece(cVQMNetworkCellInfo& record,
                                                                   uint32 classId)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    float corners[4][3];
    CreateNetworkOccupant(&record, reinterpret_cast<cIVQMNetworkOccupant**>(piece.AsPPVoidParam()), corners,
                          classId);
    return piece;
}

// Does nothing for a null piece, for one without the prebuilt interface, or when no exemplar is
// found. A piece can thus end up without a model and without any error.
void cVQMNetworkTool::SetExemplarForOccupant(cIVQMNetworkOccupant* piece, uint32 instance,
                                             const float offset[3], uint8 rotationFlip, uint32 group)
{
    cJXAutoRefCount<cIVQMNetworkOccupantWithPreBuiltModel> prebuilt;
    if (!piece ||
        !piece->QueryInterface(cIVQMNetworkOccupantWithPreBuiltModel::kIID, prebuilt.AsPPVoidParam()))
        return;
    if (cIKZResExemplar* exemplar = GetOccupantExemplar(instance, group))
    {
        prebuilt->AddModel(exemplar, offset, rotationFlip);
        exemplar->Release();
    }
}

// The highest corner decides: 0 for no support, 1 for short, 2 for tall. With a tall limit of 10,
// corners 0, 0.005, 4 and 12 above ground give 2. Corners below ground count as none.
int cVQMNetworkTool::DetermineSupportType(const cVQMNetworkCellInfo& record) const
{
    int kind = 0;
    for (int corner = 0; corner < 4; ++corner)
    {
        const float ground = mpTerrain ? mpTerrain->GetAltitude(int(record.mVertexIndices[corner])) : 0.0f;
        const float above = record.mHeights[corner] - ground;
        if (above > kOnTheGround)
            kind = std::max(kind, above < mPlacementParams.mTallSupportHeight ? 1 : 2);
    }
    return kind;
}

void cVQMNetworkTool::SetQuadTrianglesToDraw(cIVQMNetworkOccupant* piece,
                                             const cVQMTileNeighborhoodCompact& edges)
{
    // A word must match exactly; without support structures, or with a word in no row, both
    // triangles are drawn.
    if (piece->HasNetworkFlag(kNetworkFlagSupportStructure))
        for (const tTriangleChoice& choice : kTriangleChoices)
            if (std::find(choice.mWords.begin(), choice.mWords.end(), edges.GetWord()) != choice.mWords.end())
            {
                piece->SetNetworkFlag(choice.mSet);
                piece->ClearNetworkFlag(choice.mClear);
                return;
            }
    piece->SetNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle);
}

// False means that no search was possible for lack of a filter or manager; true says nothing about
// whether something was removed.
bool cVQMNetworkTool::ClearNetworkOccsFromCell(uint32 x, uint32 z, cIVQMOccupantFilter* filter)
{
    if (!filter || !mpOccupantManager)
        return false;
    ilist<cIVQMOccupant*> occupants;
    const int cell[2] = {int(x), int(z)};
    mpOccupantManager->GetOccupantsByStandardCityCells(occupants, cell, cell, uint32(0),
                                                       std::numeric_limits<uint32>::max());
    const bool keepPoles = (kFlagForNetworkType[mNetworkType] & kPowerPolesLeftAlone) != 0;
    // Walks a list gathered beforehand, so removing occupants does not disturb the loop. A pole
    // that the filter includes is removed here like the rest, without going through demolition.
    for (cIVQMOccupant* occupant : occupants)
    {
        if (filter->IsOccupantIncluded(occupant))
            mpOccupantManager->RemoveOccupant(occupant, true, 0);
        else if (!keepPoles && WL::spDemolition && IsPowerPoleOfCell(occupant, x, z))
            WL::spDemolition->DemolishOccupant(true, occupant, cIVQMDemolition::kPrivilegePlayer,
                                               cVQMNetworkRoutines::kDemolitionFlags, nullptr, false,
                                               nullptr);
    }
    mpOccupantManager->ReleaseOccupantList(occupants);
    return true;
}

// Clearing must come first, since the filter may match the new piece too. It happens whatever
// mbPlaceForReal says, so the caller decides whether the cell may be emptied.
void cVQMNetworkTool::InsertPieceIntoCell(cIVQMNetworkOccupant* piece, cVQMNetworkCellInfo& record)
{
    ClearNetworkOccsFromCell(record.mX, record.mZ, mpNetworkFilter);
    if (mpOccupantManager)
        record.mbInserted = mpOccupantManager->InsertOccupant(piece->AsOccupant(), mInsertFlags);
}
