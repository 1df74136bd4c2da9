#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <deque>
#include <list>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

class cVQMNetworkTool;

// One bulldozing through a tool: takes the pieces out together with what
// cannot stand without them, cuts the neighbours' edges that faced them and
// solves the cells around every changed neighbour again, pass by pass,
// until a pass neither removes nor changes anything. Holds a reference to
// every piece it keeps.
class cVQMNetworkPieceRemoval
{
public:
    // Sent on message server 2 just before a piece is taken out.
    static constexpr uint32 kMsgPieceDemolished = 0xAA7A014D;

    cVQMNetworkPieceRemoval(cVQMNetworkTool& tool, const std::vector<cIVQMNetworkOccupant*>& pieces);
    void Run();

private:
    using eNetworkType = cIVQMNetworkManager::eNetworkType;
    using tPiece = cJXAutoRefCount<cIVQMNetworkOccupant>;
    using tCellKeys = std::unordered_set<uint32>;
    // Ascending cell key, so that the order of removal does not hang on
    // where the pieces happen to lie in memory.
    using tPieceSet = std::map<std::pair<uint32, cIVQMNetworkOccupant*>, tPiece>;

    static uint32 CellKeyOf(cIVQMNetworkOccupant* piece);
    tPiece PieceAt(int x, int z);
    tPiece PieceAcross(cIVQMNetworkOccupant* piece, int edge);
    void Queue(cIVQMNetworkOccupant* piece);
    void MarkForRemoval(cIVQMNetworkOccupant* piece);
    void MarkIntersectionForRemoval(cIVQMNetworkOccupant* piece);

    void Examine();
    void ExamineEdge(cIVQMNetworkOccupant* piece, int edge);
    // Clears the neighbour's edge of the type facing back across edge; it
    // loses the type when no edge of it is left and it has another.
    static void CutFacingEdge(cIVQMNetworkOccupant* neighbour, eNetworkType type, int edge);
    void RespondToCutEdge(cIVQMNetworkOccupant* neighbour);
    void QueueOtherTunnelEnd(cIVQMNetworkOccupant* piece);

    void RemoveMarkedPieces();
    void RemovePiece(cIVQMNetworkOccupant* piece);

    void PrepareSolving();
    void CollectCellsToSolve();
    void CollectAroundCell(uint32 key);
    void FixCorners(cIVQMNetworkOccupant* piece, int x, int z);
    void Solve();
    void HandleUnsolvedCells();
    void HandleUnsolvedPiece(cIVQMNetworkOccupant* piece);
    // The type of fewer connected edges when the piece holds exactly two
    // that differ; false otherwise.
    static bool FindWeakerOfTwoTypes(cIVQMNetworkOccupant* piece, eNetworkType& weaker);
    void StripType(cIVQMNetworkOccupant* piece, eNetworkType type);
    void MarkRebuiltUsable();

    cVQMNetworkTool& mTool;
    std::deque<tPiece> mDestroyQueue;
    tCellKeys mRemovedCells;
    tCellKeys mResolveCells;
    // Pieces of the pass's examined set are held by mToRemove as well.
    std::unordered_set<cIVQMNetworkOccupant*> mExamined;
    tPieceSet mToRemove;
    std::list<cIVQMNetworkOccupant*> mRebuilt;
};
