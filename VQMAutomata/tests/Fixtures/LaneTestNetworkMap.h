#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

using cLaneTestPiece = cUncounted<cNullVQMNetworkOccupant>;

// A traffic network map over pieces a test lays out: one tile per piece,
// neighbours linked across edges, the automata on each piece latest first,
// and one answer for every intersection asked about.
class cLaneTestNetworkMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    static constexpr float kCellSide = 16.0f;

    // A new piece on the cell, with its tile.
    cLaneTestPiece* AddPiece(int x, int z, cIVQMPathInfo* paths = nullptr)
    {
        mPieces.push_back(std::make_unique<cLaneTestPiece>());
        cLaneTestPiece* piece = mPieces.back().get();
        piece->mpPiecePaths = paths;
        piece->mPieceCellX = uint32(x);
        piece->mPieceCellZ = uint32(z);
        mTiles[piece].piece = piece;
        mCells[{x, z}] = piece;
        return piece;
    }
    // A square of pieces, side by side, each reaching its four neighbours.
    void AddGrid(int side, cIVQMPathInfo* paths = nullptr)
    {
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x)
                AddPiece(x, z, paths);
        for (auto& [cell, piece] : mCells)
        {
            static constexpr int kStepX[4] = {-1, 0, 1, 0};
            static constexpr int kStepZ[4] = {0, -1, 0, 1};
            for (int edge = 0; edge < 4; ++edge)
                if (cLaneTestPiece* next = PieceAt(cell.first + kStepX[edge], cell.second + kStepZ[edge]))
                    mNeighbors[{piece, edge}] = next;
        }
    }
    // The second piece lies across the first's edge, and back.
    void Link(cIVQMNetworkOccupant* from, int edge, cIVQMNetworkOccupant* to)
    {
        mNeighbors[{from, edge}] = to;
        mNeighbors[{to, (edge + 2) % 4}] = from;
    }
    cLaneTestPiece* PieceAt(int x, int z)
    {
        auto found = mCells.find({x, z});
        return found == mCells.end() ? nullptr : found->second;
    }
    std::list<cVQMTrafficAutomaton*>& AutomataOn(cIVQMNetworkOccupant* piece)
    {
        return mTiles[piece].automata;
    }

    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z) override { return PieceAt(x, z); }
    cIVQMNetworkOccupant* FindNetworkOccupant(const float* position) override
    {
        return position ? PieceAt(int(std::floor(position[0] / kCellSide)),
                                  int(std::floor(position[2] / kCellSide)))
                        : nullptr;
    }
    tVQMTrafficTileInfo* GetTileInfoAtNeighborEdge(cIVQMNetworkOccupant* piece, int edge, bool,
                                                   uint32) override
    {
        auto found = mNeighbors.find({piece, edge});
        return found == mNeighbors.end() ? nullptr : &mTiles[found->second];
    }
    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int x, int z) override
    {
        cLaneTestPiece* piece = PieceAt(x, z);
        return piece ? TileOf(piece) : nullptr;
    }
    tVQMTrafficTileInfo* GetTileInfoByNetwork(cIVQMNetworkOccupant* piece) override
    {
        if (mbCountTileLookups)
            ++mTileLookups[piece];
        return TileOf(piece);
    }
    bool EnterNetwork(cVQMTrafficAutomaton* automaton, cIVQMNetworkOccupant* piece) override
    {
        tVQMTrafficTileInfo* tile = TileOf(piece);
        if (!tile)
            return false;
        tile->automata.push_front(automaton);
        return true;
    }
    bool ExitNetwork(cVQMTrafficAutomaton* automaton, cIVQMNetworkOccupant* piece, uint32) override
    {
        tVQMTrafficTileInfo* tile = TileOf(piece);
        if (!tile)
            return false;
        auto found = std::find(tile->automata.begin(), tile->automata.end(), automaton);
        if (found == tile->automata.end())
            return false;
        tile->automata.erase(found);
        return true;
    }
    uint32 CheckIntersection(cIVQMNetworkOccupant*, cVQMTrafficAutomaton*, uint32, float& seconds) override
    {
        ++mIntersectionChecks;
        seconds = mSecondsInPhase;
        return mIntersectionAnswer;
    }

    uint32 mIntersectionAnswer = 0;
    float mSecondsInPhase = FLT_MAX;
    int mIntersectionChecks = 0;
    // Asked for by the automata, not by the map itself; counted only when a
    // test asks, as the game's map counts nothing.
    bool mbCountTileLookups = false;
    std::unordered_map<cIVQMNetworkOccupant*, int> mTileLookups;

private:
    tVQMTrafficTileInfo* TileOf(cIVQMNetworkOccupant* piece)
    {
        auto found = mTiles.find(piece);
        return found == mTiles.end() ? nullptr : &found->second;
    }

    std::vector<std::unique_ptr<cLaneTestPiece>> mPieces;
    // Tiles keep their addresses as others are added.
    std::unordered_map<cIVQMNetworkOccupant*, tVQMTrafficTileInfo> mTiles;
    std::map<std::pair<int, int>, cLaneTestPiece*> mCells;
    std::map<std::pair<cIVQMNetworkOccupant*, int>, cIVQMNetworkOccupant*> mNeighbors;
};
