/*
 * Behaves as a network in which every lookup fails: searches for occupants and tiles return null,
 * connection tests return false, and ticks and updates do nothing. The counters need more care,
 * since the interface hands them out as writable references. They share two scratch fields, one
 * float and one uint16, that are set back to zero on each call, so two references of the same type
 * always name the same variable.
 */
#pragma once
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"

// A traffic network map without pieces.
class cNullVQMTrafficNetworkMap : public cIVQMTrafficNetworkMap
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool HandleTuningParametersChanged() override { return true; }
    // Reads no weights and writes no byte, so both pointers may be null.
    int ChooseWeightedEdge(const float*, uint8*) override { return 0; }
    cIVQMNetworkOccupant* FindNetworkOccupant(int, int) override { return nullptr; }
    cIVQMNetworkOccupant* FindNetworkOccupant(int, int, float, float) override { return nullptr; }
    cIVQMNetworkOccupant* FindNetworkOccupant(const float*) override { return nullptr; }
    cIVQMNetworkOccupant* FindNetworkOccupant(int, int, uint32, bool) override { return nullptr; }
    cIVQMNetworkOccupant* FindNetworkOccupant(const float*, uint32, bool) override { return nullptr; }
    tVQMTrafficTileInfo* FindNetworkTile(int, int, float, float) override { return nullptr; }
    tVQMTrafficTileInfo* GetTileInfoAtCell(int, int) override { return nullptr; }
    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int, int) override { return nullptr; }
    tVQMTrafficTileInfo* GetTileInfoAtNeighborEdge(cIVQMNetworkOccupant*, int, bool, uint32) override
    {
        return nullptr;
    }
    tVQMTrafficTileInfo* GetTileInfoByNetwork(cIVQMNetworkOccupant*) override { return nullptr; }
    const VQMRect<int>& GetVisibleCellRect() override { return mVisibleCells; }
    float GetRoadAltitude(float, float) override { return 0.0f; }
    // Resets the shared field and returns it, so each call starts at 0. If a caller writes 5
    // through the reference, the next GetLaneTick or GetAutosPerSecond call wipes it, whatever
    // occupant is asked for.
    float& GetLaneTick(cIVQMNetworkOccupant*, uint32, uint32, uint8, uint8) override
    {
        return mScratchFloat = 0;
    }
    float& GetAutosPerSecond(cIVQMNetworkOccupant*, uint32, uint32, uint8, uint8) override
    {
        return mScratchFloat = 0;
    }
    float& GetAutosPerSecond(cIVQMNetworkOccupant*, uint32) override { return mScratchFloat = 0; }
    // Needs a field of its own because a uint16 reference cannot bind to a float. A count written
    // here survives GetLaneTick but not a call to another GetAutomataCount overload.
    uint16& GetAutomataCount(cIVQMNetworkOccupant*, uint32, uint32, uint8, uint8) override
    {
        return mScratchCount = 0;
    }
    uint16& GetAutomataCount(cIVQMNetworkOccupant*, uint32, uint32) override { return mScratchCount = 0; }
    uint16& GetAutomataCount(cIVQMNetworkOccupant*, uint32) override { return mScratchCount = 0; }
    bool GetSurroundingRoads(PieceList&, cIVQMOccupant*, int, int, uint32) override { return false; }
    bool GetSurroundingRoads(PieceList&, const VQMRect<int>&, int, int, uint32) override { return false; }
    uint32 GetAutomataCountForLane(cIVQMNetworkOccupant*, uint32) override { return 0; }
    bool ConnectionExists(int, int, uint8, uint8, uint32) override { return false; }
    bool ConnectionExists(cIVQMNetworkOccupant*, uint8, uint8, uint32) override { return false; }
    bool EnterNetwork(cVQMTrafficAutomaton*, cIVQMNetworkOccupant*) override { return false; }
    bool ExitNetwork(cVQMTrafficAutomaton*, cIVQMNetworkOccupant*, uint32) override { return false; }
    void TickIntersections(uint32) override {}
    // The float is left alone, so the caller's own value stands.
    uint32 CheckIntersection(cIVQMNetworkOccupant*, cVQMTrafficAutomaton*, uint32, float&) override
    {
        return 0;
    }
    bool IsIntersection(cIVQMNetworkOccupant*) override { return false; }
    // Hands out the member itself, so entries that a caller inserts are still there for the next
    // one; nothing in this class clears them.
    IntersectionMap& GetIntersectionMap() override { return mIntersections; }
    void UpdateIntersection(cIVQMNetworkOccupant*) override {}
    void SwitchStoplightStates(cIVQMPropOccupant*) override {}
    void MarkTrainInCell(cVQMTrafficAutomaton*, int, int) override {}
    void UnmarkTrainInCell(cVQMTrafficAutomaton*, int, int) override {}
    uint32 GetTrainJunctionPath(cIVQMNetworkOccupant*, int) override { return 0; }
    uint32 GetTrainJunctionKeys(cIVQMNetworkOccupant*, int, std::vector<uint32>&, uint16&) override
    {
        return 0;
    }
    bool ToggleTrainJunction(cIVQMNetworkOccupant*) override { return false; }
    bool ConstrainPointToNetworkTile(cQ3DVector3&, uint32) override { return false; }
    // Returns true without writing the output vector, so a caller that reads it must have set it
    // beforehand. The point version answers false.
    bool ConstrainVectorToNetworkTile(const cQ3DVector3&, cQ3DVector3&, uint32) override { return true; }

private:
    VQMRect<int> mVisibleCells;
    IntersectionMap mIntersections;
    float mScratchFloat = 0.0f;
    uint16 mScratchCount = 0;
};
