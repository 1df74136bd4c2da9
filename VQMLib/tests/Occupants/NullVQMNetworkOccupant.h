/*
 * Answers as a network piece from a handful of public fields, with fixed, inert values for the
 * rest of the interface. A test writes the fields, directly or through the setters that store, and
 * the code under test reads them back through the interface. The flag word decides what types the
 * piece is of, and that answer together with the edge mask decides whether it connects to a
 * neighbour. Connections the code under test adds pile up in a list for the test to inspect. The
 * occupant and path pointers are handed out as they were set, with no reference taken here.
 */
#pragma once
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <functional>
#include <tuple>
#include <vector>

// A network piece that answers nothing, keeping only its flag word, edges,
// usability and passage ceiling, for tests of code that reads pieces. What a
// path set asks of its piece (turn, mirror, ground, one-way bits, cell, the
// connections reported) is set in the fields below; by default a plain
// unturned piece at the origin on level ground.
// QueryInterface, AddRef and Release are the test double's own.
class cNullVQMNetworkOccupant : public cIVQMNetworkOccupant
{
public:
    // With the default word 0 the piece is of no network type, since IsOfType looks for a set bit.
    explicit cNullVQMNetworkOccupant(uint32 networkFlag = 0) : mNetworkFlag(networkFlag) {}

    bool Init(const float (*)[3]) override { return true; }
    bool Shutdown() override { return true; }
    bool IsManagedGlobally() override { return false; }
    bool CheckForRetrofit() override { return false; }
    void SetRetrofitFlag(bool) override {}
    // Needs all the asked bits: with a word of 0x5, asking 0x4 is true and 0x6 is false. Asking 0
    // is true, as no bit is missing.
    bool HasNetworkFlag(uint32 flags) override { return (mNetworkFlag & flags) == flags; }
    // One shared bit is enough: with a word of 0x5, asking 0x6 is true here. Asking 0 is false,
    // the opposite of HasNetworkFlag.
    bool HasAnyNetworkFlag(uint32 flags) override { return (mNetworkFlag & flags) != 0; }
    // Adds to the word rather than replacing it, so flags from earlier calls stay until they are
    // cleared.
    void SetNetworkFlag(uint32 flags) override { mNetworkFlag |= flags; }
    void ClearNetworkFlag(uint32 flags) override { mNetworkFlag &= ~flags; }
    uint32 GetNetworkFlag() override { return mNetworkFlag; }
    bool GetConnectionNodeEdgeTypes(uint32&, uint32&) override { return false; }
    void SetConnectionNodeEdgeTypes(uint32, uint32) override {}
    uint32 GetConnectionPathIDOverride() override { return 0; }
    void SetConnectionPathIDOverride(uint32) override {}
    bool IsImmovable() override { return false; }
    void SetImmovable(bool) override {}
    bool IsUsable() override { return mbUsable; }
    void SetUsable(bool usable) override { mbUsable = usable; }
    bool IsPlaced() override { return true; }
    // The type is a bit number, so type 3 is tested as 0x8 and one piece can be of several types.
    // It must be below 32 for the shift to be defined.
    bool IsOfType(eNetworkType type) override { return HasNetworkFlag(1u << type); }
    uint32 PieceId() override { return 0; }
    uint8 GetRotation() override { return mPieceRotation; }
    bool GetFlip() override { return mbPieceFlip; }
    uint8 GetRotationAndFlip() override { return 0; }
    void SetVariation(uint8) override {}
    uint8 GetVariation() override { return 0; }
    void SetUnderTexture(uint32) override {}
    void SetQuadDraw(uint32, uint8) override {}
    void AddPart(const float (*)[3], const float (*)[2], const uint32*, uint32) override {}
    bool HasViewDependentModel() override { return false; }
    // The count is zeroed besides the false answer, so a caller that loops on the count alone
    // visits nothing.
    bool GetModelInstances(int, int, cIQ3DModelInstance**, int, int& count) override
    {
        count = 0;
        return false;
    }
    // Writes four floats, so the array passed in must have room for them.
    void GetVertexHeights(float* heights) override { heights[0] = heights[1] = heights[2] = heights[3] = 0; }
    float GetVertexHeight(int) override { return 0; }
    void SetVertexHeights(const float*) override {}
    void SetEdgeTypesFlag(eNetworkType, uint32) override {}
    uint32 GetEdgeTypesFlag(eNetworkType) override { return 0; }
    void SetEdgeType(eNetworkType, int, uint8) override {}
    uint32 GetActiveEdges() override { return mActiveEdges; }
    uint32 GetActiveEdgesForType(eNetworkType type) override
    {
        // With mActiveEdges 0x5 and mTypesWithActiveEdges 0x2, type 1 gets 0x5 and type 0 gets 0.
        return (mTypesWithActiveEdges >> type) & 1 ? mActiveEdges : 0;
    }
    uint32 GetActiveEdgesForTypeNoGroup(eNetworkType type) override { return GetActiveEdgesForType(type); }
    uint32 GetGroupedEdges() override { return 0; }
    void SetEdgeStore(const cVQMEdgeConnectionStore&) override {}
    const cVQMEdgeConnectionStore* GetEdgeStore() override { return nullptr; }
    void MarkLightingUpdateNeeded() override {}
    // Reads the type from the flag word and not from mTypesWithActiveEdges, so a test that narrows
    // one must set the other to match.
    bool ConnectsToNeighbor(int edge, eNetworkType type) override
    {
        return IsOfType(type) && (mActiveEdges & (1u << edge));
    }
    cIVQMOccupant* AsOccupant() override { return mpPieceOccupant; }
    cIVQMPathInfo* GetPathInfo() override { return mpPiecePaths; }
    void ReleasePathInfo() override {}
    void SetPathIDOverride(uint32) override {}
    uint32 GetPathIDOverride() override { return 0; }
    uint8 PathConnectionExists(int, uint8, uint8) override { return 0; }
    // Keeps calls in order, duplicates included. PathConnectionExists does not look at this list.
    void AddPathConnection(int type, uint8 from, uint8 to) override
    {
        mPieceConnections.emplace_back(type, from, to);
    }
    bool IsIntersection() override { return false; }
    // The test for an empty function comes first because calling an empty std::function throws.
    float GetAltitude(float x, float z) override { return mPieceGround ? mPieceGround(x, z) : 0.0f; }
    // Points straight up with length 16 whatever mPieceGround returns, so a caller that wants a
    // unit vector has to normalise it.
    cQ3DVector3 GetNormal(float, float) override { return {0, 16, 0}; }
    void SetTranslucency(bool, uint8) override {}
    void GetOccupiedCell(uint32& x, uint32& z) override
    {
        x = mPieceCellX;
        z = mPieceCellZ;
    }
    bool IsLit() override { return false; }
    void SetLit(bool) override {}
    bool CanBeLit() override { return false; }
    int64 GetCostOfDemolition() override { return 0; }
    void SetCostOfDemolition(int64) override {}
    void TransformNode(cQ3DVector3&) override {}
    bool IsPartOfTheSameStructure(cIVQMNetworkOccupant*) override { return false; }
    // The ceiling is written even when there is none, so the result, not the value, says whether
    // it counts.
    bool GetPassageCeiling(float& ceiling) override
    {
        ceiling = mCeiling;
        return mbHasCeiling;
    }
    // Any value marks the ceiling as present, 0 included.
    void SetPassageCeiling(float ceiling) override
    {
        mCeiling = ceiling;
        mbHasCeiling = true;
    }
    // A test sets this through mPieceOneWayDirections, because SetOneWayDirections stores nothing.
    uint8 GetOneWayDirections() override { return mPieceOneWayDirections; }
    void SetOneWayDirections(uint8) override {}
    bool GetComplexPieceOrigin(int&, int&) override { return false; }
    void SetComplexPieceOrigin(int, int) override {}
    bool IsSupportPylonPresent() override { return false; }

    uint32 mNetworkFlag;
    // Bit e stands for edge e, as ConnectsToNeighbor reads it.
    uint32 mActiveEdges = 0;
    bool mbUsable = true;
    bool mbHasCeiling = false;
    float mCeiling = 0.0f;
    // Bit t: the network type t has the active edges.
    uint32 mTypesWithActiveEdges = 0xFFFFFFFF;
    uint8 mPieceRotation = 0;
    bool mbPieceFlip = false;
    uint8 mPieceOneWayDirections = 0;
    std::function<float(float, float)> mPieceGround;
    uint32 mPieceCellX = 0;
    uint32 mPieceCellZ = 0;
    // Not counted here, so the test must keep the occupant alive for as long as the piece is read.
    cIVQMOccupant* mpPieceOccupant = nullptr;
    cIVQMPathInfo* mpPiecePaths = nullptr;
    // Each entry holds type, from and to, in the order AddPathConnection was called.
    std::vector<std::tuple<int, uint8, uint8>> mPieceConnections;
};
