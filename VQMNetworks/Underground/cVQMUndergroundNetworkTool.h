#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <list>
#include <vector>

class cVQMUndergroundConnectionOccupant;
class cVQMUndergroundOccupant;

// The holder's slot as an out-parameter that hands over a reference; what it
// held before is released.
template <class T> T*& VQMAdoptedSlot(cJXAutoRefCount<T>& holder)
{
    return *reinterpret_cast<T**>(holder.AsPPVoidParam());
}

// The placement engine of the networks that lie at a fixed depth under the
// ground: pipes and subway tubes never bridge, tunnel or stop at water, and
// their previews are real pieces at the depth line. The same tool keeps the
// pieces fitted to the terrain when it changes under them.
class cVQMUndergroundNetworkTool : public cVQMNetworkTool
{
public:
    // The placement exemplar's tuning of the kind.
    static constexpr uint32 kNetworkDepthProperty = 0xA96E5641;
    static constexpr uint32 kPieceDepthProperty = 0x496E564C;
    static constexpr uint32 kUsePieceDepthProperty = 0x496E5A36;
    static constexpr uint32 kPieceIntersectionHeightProperty = 0x096E5653;

    explicit cVQMUndergroundNetworkTool(eNetworkType type);

    bool Init() override;
    bool Shutdown() override;
    void ClearCellPreviews() override;
    void ClearOccupantHighlights() override;
    bool StopPickAtWater() override;

    bool CreateNetworkOccupant(cVQMNetworkCellInfo* record, cIVQMNetworkOccupant** out, float (*corners)[3],
                               uint32 classId) override;
    // Existing pieces of the kind are kept and refitted rather than replaced.
    bool InsertOccupantsForSolvedCells(std::vector<tSolvedCell>& cells,
                                       std::list<cIVQMNetworkOccupant*>* inserted, bool previewOnly) override;
    bool CanTilesBeSupportedOnTerrain(eNetworkType type) override;
    void UpdateTerrainHeights(std::vector<uint32>& vertices) override;
    void AddCellPreview(cVQMNetworkCellInfo& record, const tSolvedCell& solved) override;
    int UpdateOccupantHighlights(int steps) override;
    void DestroyHilightedOccupants() override;
    bool AllowBridges() override;
    bool AllowTunnels() override;
    bool IsStoppedByWater() override;
    bool ShouldAutoConnect() override;
    bool TestForAutoConnectOccupant(int x, int z) override;
    using cVQMNetworkTool::CheckForReservedTiles;
    bool CheckForReservedTiles(int& steps, eNetworkType type, bool secondPass) override;
    bool CheckForGoodTerrain(int& steps) override;
    void StartPlacing() override;
    void CreateCellInfosForCurrentPlacementTiles(eNetworkType type) override;
    float GetNetworkVertexHt(int vertex) const override;
    float GetNetworkHeightForTerrainHeight(float height) const override;
    void PropagateSolvedCellsForSmoothing() override;
    void InsertRangeConstraintsForCell(uint32 cellKey) override;
    void ApplyPlaneConstraintToRegularCells(std::vector<tImmovablePortion>& portions) override;
    void InsertNetworkSpecificConstraintsForCell(uint32 cellKey) override;
    void ReloadNetworkSpecificInfo(uint32 placementExemplarId) override;
    void SetQuadTrianglesToDraw(cIVQMNetworkOccupant* piece,
                                const cVQMTileNeighborhoodCompact& edges) override;

    // The interface ID of the kind's pieces.
    virtual uint32 NetworkHBIID() const = 0;
    // A new piece of the kind for the record's cell, held by the record and,
    // with a reference, by the caller; false when none could be made.
    virtual bool CreateNetworkOccupant(cVQMNetworkCellInfo* record, cVQMUndergroundOccupant*& piece,
                                       float (*corners)[3], uint32 classId) = 0;

    // The cell's piece of the kind, or a new one set up for the solved cell;
    // existed tells which. The caller holds a reference.
    bool CreateNewUndergroundOccupant(cVQMNetworkCellInfo& record, const tSolvedCell& solved,
                                      cVQMUndergroundOccupant*& piece, bool& existed);
    // The last piece of the cell answering kindIID, with a reference.
    static bool FindUndergroundOccupant(int x, int z, cVQMUndergroundOccupant*& piece, uint32 kindIID);
    // The last connection piece of the cell joining pieces of kindIID, with a reference.
    static bool FindUndergroundConnectionOccupant(int x, int z, uint32 kindIID,
                                                  cVQMUndergroundConnectionOccupant*& connection);
    // Adds the record's existing connected neighbours to the solved cells,
    // five deep along straight runs and on through anything else.
    void PropagateFromCell(cVQMNetworkCellInfo& record, int depth);
    // Refits the pieces after the terrain changed under them; pieces the
    // ground comes too close to are demolished when the heights cannot be
    // re-solved. Releases the pieces and empties the list.
    void UpdateUndergroundOccupantTerrainHeights(std::vector<VQMPoint<uint32>> cells,
                                                 std::list<cIVQMNetworkOccupant*>& pieces, eNetworkType type);

    float GetNetworkDepth() const { return mNetworkDepth; }

protected:
    ~cVQMUndergroundNetworkTool() override;

    // The kinds' CreateNetworkOccupant: sets up the newly made piece of the
    // kind for the record, which holds it, and hands it out with a reference.
    bool AdoptNewPiece(cVQMNetworkCellInfo* record, cVQMUndergroundOccupant* made,
                       cVQMUndergroundOccupant*& piece, float (*corners)[3]);
    // The record's corners in city metres at its heights.
    void MakeUndergroundCorners(const cVQMNetworkCellInfo& record, float (*corners)[3]) const;
    void ReadTerrainCornerHeights(const cVQMNetworkCellInfo& record, float heights[4]) const;
    // The terrain altitude of a vertex less the network depth.
    float DepthLineAt(int vertex) const;

    bool mbInitialised = false;
    float mNetworkDepth = 0;
    float mPieceDepth = 0;
    bool mbUsePieceDepth = false;
    float mPieceIntersectionHeight = 0;
    std::vector<cJXAutoRefCount<cVQMUndergroundOccupant>> mCreatedPreviewPieces;
    std::vector<cJXAutoRefCount<cVQMUndergroundOccupant>> mExistingPreviewPieces;

private:
    using tPieceList = std::list<cIVQMNetworkOccupant*>;

    void CommitUndergroundCell(cVQMNetworkCellInfo& record, const tSolvedCell& solved);
    void AddRefitRecord(cIVQMNetworkOccupant& piece, eNetworkType type);
    void TakeSolvedHeights(tPieceList& pieces, eNetworkType type);
    void DemolishPiecesTooCloseToTerrain(tPieceList& pieces);
    static void FinishRefit(cIVQMNetworkOccupant& piece);
    // Moves the piece's entry from the list to refitted, keeping its reference.
    static void TakeOutOfList(tPieceList& pieces, cIVQMNetworkOccupant* piece, tPieceList& refitted);
};
