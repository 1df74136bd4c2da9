#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

class cIQ3DModelInstance;
class cIVQMOccupant;
class cIVQMPathInfo;
class cVQMEdgeConnectionStore;

// A piece of a transport network standing in a city cell: one cell of one
// or more networks, with its corners, its piece and its edge words. Corners
// 0 to 3 lie at (0, 0), (0, 1), (1, 1), (1, 0) of the cell; edge 0 faces -x,
// 1 -z, 2 +x, 3 +z.
class cIVQMNetworkOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA821EF94;
    using eNetworkType = cIVQMNetworkManager::eNetworkType;

    // Sets up a new piece for the four corner positions, in corner order.
    virtual bool Init(const float (*corners)[3]) = 0;
    virtual bool Shutdown() = 0;
    // Prebuilt-model pieces are kept by the network manager.
    virtual bool IsManagedGlobally() = 0;
    // An old intersection piece that the network manager converts after loading.
    virtual bool CheckForRetrofit() = 0;
    virtual void SetRetrofitFlag(bool retrofit) = 0;

    // The network-flag word: bit (1 << network type) for each network the
    // piece carries, and the piece's state bits above them.
    // True when every bit of flags is set.
    virtual bool HasNetworkFlag(uint32 flags) = 0;
    // True when any bit of flags is set.
    virtual bool HasAnyNetworkFlag(uint32 flags) = 0;
    virtual void SetNetworkFlag(uint32 flags) = 0;
    virtual void ClearNetworkFlag(uint32 flags) = 0;
    virtual uint32 GetNetworkFlag() = 0;

    // The two edge words a lot's connection node asks for; false when unset.
    virtual bool GetConnectionNodeEdgeTypes(uint32& first, uint32& second) = 0;
    virtual void SetConnectionNodeEdgeTypes(uint32 first, uint32 second) = 0;
    // The path a connection node takes its traffic paths from; 0 for none.
    virtual uint32 GetConnectionPathIDOverride() = 0;
    virtual void SetConnectionPathIDOverride(uint32 id) = 0;

    virtual bool IsImmovable() = 0;
    virtual void SetImmovable(bool immovable) = 0;
    // Finished and open to traffic or service.
    virtual bool IsUsable() = 0;
    virtual void SetUsable(bool usable) = 0;
    // In the occupant manager.
    virtual bool IsPlaced() = 0;
    virtual bool IsOfType(eNetworkType type) = 0;

    // The tile the rule solver chose.
    virtual uint32 PieceId() = 0;
    // Quarter turns, 0 to 3.
    virtual uint8 GetRotation() = 0;
    // Mirrored.
    virtual bool GetFlip() = 0;
    // Rotation in bits 0 to 6, mirror in bit 7.
    virtual uint8 GetRotationAndFlip() = 0;
    virtual void SetVariation(uint8 variation) = 0;
    virtual uint8 GetVariation() = 0;
    // The texture drawn under the piece; 0 for none.
    virtual void SetUnderTexture(uint32 textureId) = 0;
    virtual void SetQuadDraw(uint32 pieceId, uint8 rotationFlip) = 0;
    // One textured triangle of positions[indices[k]], uvs[indices[k]], k = 0 to 2.
    virtual void AddPart(const float (*positions)[3], const float (*uvs)[2], const uint32* indices,
                         uint32 textureId) = 0;
    virtual bool HasViewDependentModel() = 0;
    // The instances the renderer draws for the piece, each with a reference added.
    virtual bool GetModelInstances(int zoom, int rotation, cIQ3DModelInstance** out, int capacity,
                                   int& count) = 0;

    // The heights of the four corners, in corner order.
    virtual void GetVertexHeights(float* heights) = 0;
    virtual float GetVertexHeight(int corner) = 0;
    virtual void SetVertexHeights(const float* heights) = 0;

    // The edge word of a type: byte e describes edge e; 0 when the piece
    // lacks the type.
    virtual void SetEdgeTypesFlag(eNetworkType type, uint32 edgeWord) = 0;
    virtual uint32 GetEdgeTypesFlag(eNetworkType type) = 0;
    virtual void SetEdgeType(eNetworkType type, int edge, uint8 value) = 0;
    // 4-bit edge masks, bit e for edge e.
    virtual uint32 GetActiveEdges() = 0;
    virtual uint32 GetActiveEdgesForType(eNetworkType type) = 0;
    virtual uint32 GetActiveEdgesForTypeNoGroup(eNetworkType type) = 0;
    virtual uint32 GetGroupedEdges() = 0;
    // Copied in; the piece's own store out, never null.
    virtual void SetEdgeStore(const cVQMEdgeConnectionStore& store) = 0;
    virtual const cVQMEdgeConnectionStore* GetEdgeStore() = 0;
    virtual void MarkLightingUpdateNeeded() = 0;
    // The piece is of the type and the type's edge word connects on the edge.
    virtual bool ConnectsToNeighbor(int edge, eNetworkType type) = 0;
    // No reference added.
    virtual cIVQMOccupant* AsOccupant() = 0;

    // The piece's traffic paths, made on first demand; null when it has none.
    virtual cIVQMPathInfo* GetPathInfo() = 0;
    virtual void ReleasePathInfo() = 0;
    virtual void SetPathIDOverride(uint32 id) = 0;
    virtual uint32 GetPathIDOverride() = 0;
    // How many paths of the type run from edge from to edge to; 255 for
    // either edge counts every edge.
    virtual uint8 PathConnectionExists(int pathType, uint8 from, uint8 to) = 0;
    virtual void AddPathConnection(int pathType, uint8 from, uint8 to) = 0;

    // One cell of an avenue intersection.
    virtual bool IsIntersection() = 0;
    // The height of the piece's surface under a point in metres.
    virtual float GetAltitude(float x, float z) = 0;
    // Unnormalised.
    virtual cQ3DVector3 GetNormal(float x, float z) = 0;
    virtual void SetTranslucency(bool on, uint8 alpha) = 0;
    virtual void GetOccupiedCell(uint32& x, uint32& z) = 0;
    virtual bool IsLit() = 0;
    virtual void SetLit(bool lit) = 0;
    virtual bool CanBeLit() = 0;
    virtual int64 GetCostOfDemolition() = 0;
    virtual void SetCostOfDemolition(int64 cost) = 0;
    // Carries a point of the flat cell onto the piece's surface.
    virtual void TransformNode(cQ3DVector3& point) = 0;
    // Cells of one multi-cell intersection share a complex-piece origin.
    virtual bool IsPartOfTheSameStructure(cIVQMNetworkOccupant* other) = 0;
    // The clearance under the piece in metres; false when it has none.
    virtual bool GetPassageCeiling(float& ceiling) = 0;
    virtual void SetPassageCeiling(float ceiling) = 0;
    // Two bits per edge e at bits 2e and 2e + 1: 1 traffic toward increasing
    // x or z, 2 toward decreasing.
    virtual uint8 GetOneWayDirections() = 0;
    virtual void SetOneWayDirections(uint8 directions) = 0;
    // The cell of the intersection's origin; false when the piece has none.
    virtual bool GetComplexPieceOrigin(int& x, int& z) = 0;
    virtual void SetComplexPieceOrigin(int x, int z) = 0;
    virtual bool IsSupportPylonPresent() = 0;
};
