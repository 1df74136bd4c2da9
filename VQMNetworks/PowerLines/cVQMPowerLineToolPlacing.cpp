/*
 * Carries out the pole plan held in mPoleInfos and mLineInfos. Poles are created or found, crossed
 * connections are split, planned neighbours are joined, and only then are new poles inserted and
 * the crossings rebuilt. The flag mbPlaceForReal selects between lasting wires and a preview,
 * which inserts its new poles too but shows the wire path as terrain colours. A preview leaves its
 * traces in three lists of poles and hidden connections, and ClearCellPreviews uses them to undo
 * it. The plan is shared state that PlaceLineBetween replaces, so nothing may still be walking it
 * when a junction is rebuilt.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkRoutines.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineTool.h"
#include "VQMNetworks/Tool/cIVQMNetworkPreview.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>

// Turning the pole plan into poles and wire cells, for real or as a preview.

namespace
{
// Poles and wire cells come from the class registry, so that whichever class
// is registered under the ID serves.
template <class tClass, class tFace> cJXAutoRefCount<tClass> MakeRegisteredPowerOccupant()
{
    cIHBCOM* registry = ZADID();
    tFace* face = nullptr;
    if (!registry ||
        !registry->GetClassObject(tClass::kCLSID, tFace::kIID, reinterpret_cast<void**>(&face)) || !face)
        return {};
    // The smart pointer takes its own reference, so the one from the registry is released next. If
    // the registered class is not a tClass the cast gives null, and the caller gets an empty
    // pointer.
    cJXAutoRefCount<tClass> object(dynamic_cast<tClass*>(face));
    face->Release();
    return object;
}
} // namespace

// A new pole of the crossing and one pole of the connection it splits.
struct cVQMPowerLineTool::tJunctionPair
{
    cJXAutoRefCount<cVQMPowerPoleOccupant> mpOldPole;
    cJXAutoRefCount<cVQMPowerPoleOccupant> mpJunctionPole;
};

cVQMPowerPoleOccupant* cVQMPowerLineTool::AsPowerPole(cIVQMPowerPoleOccupant* pole)
{
    return dynamic_cast<cVQMPowerPoleOccupant*>(pole);
}

bool cVQMPowerLineTool::DoNetworkSpecificPlacement(bool snap, bool connectNeighbors)
{
    mWireCellCount = 0;
    mPoleCount = 0;
    ReleasePoleInfos();
    mLineInfos.clear();
    // Planning starts from the whole drag and may shorten it. A drag of a single step is not
    // planned at all, ends with no poles, and so has its valid count set to 0 below.
    mValidStepCount = mTotalStepCount;
    if (mTotalStepCount >= 2)
    {
        DeterminePolePositions();
        PlacePoles(true);
    }
    if (mPoleInfos.empty())
        mValidStepCount = 0;
    // Neighbour connections need the whole drag to be valid. AttemptNeighborConnections stands
    // before the mbPlaceForReal test, so it runs for a preview as well, and only the placing is
    // kept for the real case.
    if (connectNeighbors && mValidStepCount >= mTotalStepCount && mAnchorPoints.size() >= 2 &&
        mFailureReason == kNoFailure && AttemptNeighborConnections(snap, mNetworkType) && mbPlaceForReal)
        PlaceNeighborConnections();
    // The highlight leaves out cells that have a planned pole, so it must run before the pole
    // infos are released.
    if (!mbPlaceForReal)
        SetTerrainHilight(0);
    ReleasePoleInfos();
    return true;
}

cJXAutoRefCount<cIKZResExemplar> cVQMPowerLineTool::PoleExemplar(uint32 directionsMask)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    if (directionsMask < sPowerPoleForDirectionsFlag.size())
        if (cIKZResExemplar* found = GetOccupantExemplar(sPowerPoleForDirectionsFlag[directionsMask], 0))
        {
            exemplar = found;
            found->Release();
        }
    return exemplar;
}

cJXAutoRefCount<cVQMPowerPoleOccupant> cVQMPowerLineTool::MakePowerPole()
{
    return MakeRegisteredPowerOccupant<cVQMPowerPoleOccupant, cIVQMPowerPoleOccupant>();
}

// A pole already in the cell is reused and keeps its wires' directions: a mask of 1 there and 2 in
// the plan give 3, which also picks the exemplar. The flag mbCreated remembers the case, because a
// found pole must be neither inserted again nor removed with the preview.
void cVQMPowerLineTool::CreatePowerPole(tPoleInfo& entry)
{
    uint32 mask = entry.mDirectionsMask;
    cIVQMPowerPoleOccupant* found = nullptr;
    if (FindPoleOccupant(int(entry.mCellX), int(entry.mCellZ), found))
    {
        entry.mpPole = AsPowerPole(found);
        found->Release();
        entry.mbCreated = false;
        if (!entry.mpPole)
            return;
        mask |= entry.mpPole->GetDirectionsMask();
        if (const cJXAutoRefCount<cIKZResExemplar> exemplar = PoleExemplar(mask))
            entry.mpPole->SetDefaultExemplar(exemplar);
    }
    else
    {
        entry.mpPole = MakePowerPole();
        entry.mbCreated = true;
        if (!entry.mpPole)
            return;
        if (const cJXAutoRefCount<cIKZResExemplar> exemplar = PoleExemplar(mask))
            entry.mpPole->Init(exemplar, int(mask));
    }
    entry.mpPole->SetDirectionsMask(mask);
    float position[3];
    ComputePolePosition(int(entry.mCellX), int(entry.mCellZ), position);
    entry.mpPole->SetPosition(position);
    entry.mpPole->SetPreview(!mbPlaceForReal);
}

void cVQMPowerLineTool::PlacePoles(bool rebuildJunctions)
{
    // All poles must exist before the first is connected, since ConnectEntry skips a neighbour
    // whose pole is still null.
    for (tPoleInfo& entry : mPoleInfos)
        CreatePowerPole(entry);
    std::vector<tJunctionPair> junctions;
    for (tPoleInfo& entry : mPoleInfos)
    {
        SplitCrossing(entry, junctions);
        ConnectEntry(entry);
    }
    // The drawing poles hold the wire cells now.
    if (mbPlaceForReal)
        for (tLineInfos& infos : mLineInfos)
            for (tLineInfo& info : infos)
                info.occupant = nullptr;
    // Wires are joined by now, so a real pole can insert its wire cells along with itself. Each
    // entry gives up its pole here but keeps its cell, which the highlight still reads.
    for (tPoleInfo& entry : mPoleInfos)
        InsertOrShowPole(entry);
    // Junctions come last because rebuilding one for real clears mPoleInfos and plans another
    // line. The pairs hold their own references to the poles and outlast that.
    for (tJunctionPair& pair : junctions)
        BuildJunction(pair, rebuildJunctions);
}

// The connection the entry stands on stops being drawn (preview) or goes
// (for real); its poles are to be joined to the entry's.
void cVQMPowerLineTool::SplitCrossing(tPoleInfo& entry, std::vector<tJunctionPair>& junctions)
{
    tIntersectionInfo& crossing = entry.mCrossing;
    cVQMPowerPoleOccupant* a = AsPowerPole(crossing.mpPoleA);
    cVQMPowerPoleOccupant* b = AsPowerPole(crossing.mpPoleB);
    if (a && b)
    {
        if (mbPlaceForReal)
        {
            a->RemoveConnection(b, false);
            b->RemoveConnection(a, false);
        }
        else
        {
            a->DrawConnection(b, false);
            b->DrawConnection(a, false);
        }
    }
    if (a && crossing.mbConnectA)
        junctions.push_back({a, entry.mpPole});
    if (b && crossing.mbConnectB)
        junctions.push_back({b, entry.mpPole});
    // The crossing is copied before it is cleared, so that ClearCellPreviews can draw the
    // connection again.
    if (!mbPlaceForReal && crossing.mpPoleA && crossing.mpPoleB)
        mHiddenConnections.push_back(crossing);
    crossing.Clear();
}

// The two poles must come in the order ConnectEntry settles on, so that all wire cells of a
// connection name them alike.
cJXAutoRefCount<cVQMPowerLineOccupant> cVQMPowerLineTool::MakeWireCell(const tLineInfo& info,
                                                                       cVQMPowerPoleOccupant* first,
                                                                       cVQMPowerPoleOccupant* second)
{
    cJXAutoRefCount<cVQMPowerLineOccupant> wireCell =
        MakeRegisteredPowerOccupant<cVQMPowerLineOccupant, cIVQMPowerLineOccupant>();
    if (!wireCell)
        return wireCell;
    wireCell->Init();
    wireCell->SetPreview(false);
    wireCell->SetConnectedPoles(first, second, info.primary);
    float position[3];
    ComputePolePosition(int(info.x), int(info.z), position);
    wireCell->SetPosition(position);
    return wireCell;
}

// Joins the entry's pole to the planned neighbours it is not joined to yet.
// A preview joins nothing: the terrain highlight shows the wire path.
void cVQMPowerLineTool::ConnectEntry(tPoleInfo& entry)
{
    cVQMPowerPoleOccupant* pole = entry.mpPole;
    if (!pole || !mbPlaceForReal)
        return;
    const int existing = pole->GetNumberOfConnections();
    for (const tConnectionInfo& connection : entry.mConnections)
    {
        if (connection.mOther < 0 || size_t(connection.mOther) >= mPoleInfos.size())
            continue;
        tPoleInfo& other = mPoleInfos[connection.mOther];
        cVQMPowerPoleOccupant* otherPole = other.mpPole;
        if (!otherPole)
            continue;
        bool joined = false;
        // A planned connection is noted in both entries, so the second one to be visited finds the
        // pair already joined and skips it. The same test keeps an older connection between two
        // reused poles from being doubled.
        for (int index = 0; index < existing && !joined; ++index)
            joined = pole->GetConnectionOccupant(index) == otherPole->AsOccupant();
        if (joined)
            continue;
        // The pole with the smaller z, or the smaller x when z is equal, comes first and receives
        // the wire cells; the other gets null. For poles at (5, 2) and (1, 4) the first is (5, 2),
        // whichever entry is visited first, so the cells have one drawing pole.
        const bool entryFirst =
            entry.mCellZ < other.mCellZ || (entry.mCellZ == other.mCellZ && entry.mCellX < other.mCellX);
        cVQMPowerPoleOccupant* first = entryFirst ? pole : otherPole;
        cVQMPowerPoleOccupant* second = entryFirst ? otherPole : pole;
        tLineInfos* cells =
            connection.mLineInfoIndex >= 0 && size_t(connection.mLineInfoIndex) < mLineInfos.size()
                ? &mLineInfos[connection.mLineInfoIndex]
                : nullptr;
        if (cells)
            for (tLineInfo& info : *cells)
                if (!info.occupant)
                    info.occupant = MakeWireCell(info, first, second);
        pole->AddConnection(otherPole, entryFirst ? cells : nullptr);
        otherPole->AddConnection(pole, entryFirst ? nullptr : cells);
    }
}

void cVQMPowerLineTool::InsertOrShowPole(tPoleInfo& entry)
{
    // The pole moves out of the entry. In a preview one of the two lists below keeps it: created
    // poles are taken away again later, found ones only lose their highlight.
    cJXAutoRefCount<cVQMPowerPoleOccupant> pole = std::move(entry.mpPole);
    entry.mpPole = nullptr;
    if (!pole)
        return;
    if (entry.mbCreated && mpOccupantManager)
        mpOccupantManager->InsertOccupant(pole->AsOccupant(), 0);
    if (mbPlaceForReal)
    {
        pole->InsertAllPowerLineOccupants();
        return;
    }
    pole->SetHighlight(kPreviewPoleHighlight, false);
    (entry.mbCreated ? mPreviewPoles : mHighlightedPoles).push_back(pole);
}

void cVQMPowerLineTool::BuildJunction(tJunctionPair& pair, bool rebuildJunctions)
{
    cVQMPowerPoleOccupant* oldPole = pair.mpOldPole;
    cVQMPowerPoleOccupant* junctionPole = pair.mpJunctionPole;
    if (!oldPole || !junctionPole)
        return;
    // A preview links the poles without wire cells. For real, a complete line is planned from the
    // old pole to the junction, and passing false keeps that line from rebuilding junctions of its
    // own, which ends the recursion after one level.
    if (!mbPlaceForReal)
    {
        oldPole->AddConnection(junctionPole, nullptr);
        junctionPole->AddConnection(oldPole, nullptr);
    }
    else if (rebuildJunctions)
    {
        int fromX = 0, fromZ = 0, toX = 0, toZ = 0;
        oldPole->GetCell(fromX, fromZ);
        junctionPole->GetCell(toX, toZ);
        PlaceLineBetween({uint32(fromX), uint32(fromZ)}, {uint32(toX), uint32(toZ)}, false);
    }
    pair.mpOldPole = nullptr;
    pair.mpJunctionPole = nullptr;
}

// A line of its own between two cells, placed whole.
void cVQMPowerLineTool::PlaceLineBetween(const VQMPoint<uint32>& from, const VQMPoint<uint32>& to,
                                         bool rebuildJunctions)
{
    // The current plan is thrown away, so callers must be finished with mPoleInfos and mLineInfos.
    ReleasePoleInfos();
    mLineInfos.clear();
    VQMPoint<uint32> start = from;
    VQMPoint<uint32> end = to;
    DrawNetworkLine(start, end, false, mNetworkType);
    // DeterminePolePositions walks only mValidStepCount steps and lowers the count itself, so it
    // is set to the new line's full length first.
    mValidStepCount = mTotalStepCount;
    DeterminePolePositions();
    PlacePoles(rebuildJunctions);
}

void cVQMPowerLineTool::SetTerrainHilight(int firstStep)
{
    if (!mpPreview)
        return;
    const auto hasPole = [this](const VQMPoint<uint32>& cell)
    {
        return std::any_of(mPoleInfos.begin(), mPoleInfos.end(),
                           [&cell](const tPoleInfo& entry)
                           { return entry.mCellX == cell.x && entry.mCellZ == cell.z; });
    };
    const auto mark = [this](const VQMPoint<uint32>& cell, uint32 colour) {
        mpPreview->AddUntexturedSelection({int(cell.x), int(cell.z)}, colour, nullptr, 0.0f, false);
    };
    // With 6 valid steps out of 9, steps 0 to 5 get the buildable colour except under poles, and
    // steps 6 to 8 get the other colour throughout.
    for (int32 step = std::max(firstStep, 0); step < mValidStepCount; ++step)
        ForEachStepCell(step,
                        [&](const VQMPoint<uint32>& cell)
                        {
                            if (!hasPole(cell))
                                mark(cell, kBuildableWireColour);
                        });
    for (int32 step = std::max(mValidStepCount, 0); step < mTotalStepCount; ++step)
        ForEachStepCell(step, [&](const VQMPoint<uint32>& cell) { mark(cell, kUnbuildableWireColour); });
}

void cVQMPowerLineTool::ClearCellPreviews()
{
    // Temporary poles go first, so that their junction wires are gone before the split connections
    // are drawn again further down.
    for (const cJXAutoRefCount<cVQMPowerPoleOccupant>& pole : mPreviewPoles)
    {
        pole->SetHighlight(0, false);
        // Shutting the pole down breaks its junction wires on both sides.
        if (mpOccupantManager)
            mpOccupantManager->RemoveOccupant(pole->AsOccupant(), true, 0);
    }
    mPreviewPoles.clear();
    for (const cJXAutoRefCount<cVQMPowerPoleOccupant>& pole : mHighlightedPoles)
    {
        pole->SetHighlight(0, false);
        pole->SetPreview(false);
    }
    mHighlightedPoles.clear();
    for (const tIntersectionInfo& hidden : mHiddenConnections)
    {
        cVQMPowerPoleOccupant* a = AsPowerPole(hidden.mpPoleA);
        cVQMPowerPoleOccupant* b = AsPowerPole(hidden.mpPoleB);
        if (a && b)
        {
            a->DrawConnection(b, true);
            b->DrawConnection(a, true);
        }
    }
    mHiddenConnections.clear();
    cVQMNetworkTool::ClearCellPreviews();
}
