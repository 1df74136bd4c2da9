#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Renderer/cIVQMNetworkDrawContext.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cVQMEdgeConnectionStore.h"

#include <array>
#include <cstddef>
#include <set>
#include <unordered_map>
#include <vector>

class cIQ3DTextureBindingFactory;
class cIVQMLightingManager;
class cQ3DTextureBinding;

// One cell of one or more transport or utility networks: its four corners
// as drawable vertices, the piece the rule solver chose, its edge words by
// type, extra textured triangles and its network-flag word. Values that few
// pieces need live as properties of the occupant, so that they are saved
// with it and cost nothing elsewhere. The renderer draws the piece as its
// own model instance.
class cVQMNetworkOccupant : public cIVQMNetworkOccupant, public cVQMOccupant, public cQ3DModelInstanceBasic
{
public:
    static constexpr uint32 kCLSID = 0xC9C05C6E;
    static constexpr uint16 kRecordVersion = 8;
    static constexpr uint16 kOldestRecordVersion = 4;

    static constexpr uint32 kMsgNetworkUsableChanged = 0x89D3E9F3;
    static constexpr uint32 kMsgLitChanged = 0x09D8E0B6;

    static constexpr uint32 kConnectionNodeEdgeTypesProperty = 0x4835C6A7;
    static constexpr uint32 kPassageCeilingProperty = 0x4835C6A8;
    static constexpr uint32 kConnectionPathIDOverrideProperty = 0x4835C6A9;
    static constexpr uint32 kOneWayDirectionsProperty = 0x4835C6AA;
    static constexpr uint32 kComplexPieceOriginProperty = 0x4835C6AB;
    // Resource groups of the path templates: by piece ID, and by a
    // structure's path override.
    static constexpr uint32 kPathGroup = 0x69668828;
    static constexpr uint32 kPathOverrideGroup = 0xA966883F;
    static constexpr uint32 kRetrofitProperty = 0x4835C6AC;

    // The model-instance properties word of a network piece.
    static constexpr int kModelInstanceProperties = 0x1A;
    // Every network piece has it; other IDs are the property holder's.
    static constexpr uint32 kNetworkPieceProperty = 0x88696402;
    // The sort value of a piece that draws neither a quad nor a part.
    static constexpr uint32 kDefaultSortValue = 0xA821EF94;

    // The pieces of avenue intersections.
    static constexpr std::array<uint32, 13> kAvenueIntersections = {
        0x04003500, 0x04003600, 0x04005200, 0x04005300, 0x04005400, 0x04006900, 0x04007100,
        0x04007400, 0x04007500, 0x04008500, 0x04009000, 0x04009300, 0x04009400};

    struct tAddOnPart
    {
        uint32 textureId = 0;
        sVF_V3F_C4UB_T2F vertices[3] = {};
    };

    cVQMNetworkOccupant();
    cVQMNetworkOccupant(const cVQMNetworkOccupant&) = delete;
    cVQMNetworkOccupant& operator=(const cVQMNetworkOccupant&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init(const float (*corners)[3]) override;
    // The occupant's own initialisation; a second call re-announces the
    // usable state.
    bool Init() override;
    bool Shutdown() override;
    bool IsManagedGlobally() override;
    bool CheckForRetrofit() override;
    void SetRetrofitFlag(bool retrofit) override;

    bool HasNetworkFlag(uint32 flags) override;
    bool HasAnyNetworkFlag(uint32 flags) override;
    // Making a placed piece usable is announced (posted, never sent), as is
    // taking usability away from any piece.
    void SetNetworkFlag(uint32 flags) override;
    void ClearNetworkFlag(uint32 flags) override;
    uint32 GetNetworkFlag() override;

    bool GetConnectionNodeEdgeTypes(uint32& first, uint32& second) override;
    void SetConnectionNodeEdgeTypes(uint32 first, uint32 second) override;
    uint32 GetConnectionPathIDOverride() override;
    void SetConnectionPathIDOverride(uint32 id) override;

    bool IsImmovable() override;
    void SetImmovable(bool immovable) override;
    bool IsUsable() override;
    void SetUsable(bool usable) override;
    bool IsPlaced() override;
    bool IsOfType(eNetworkType type) override;

    uint32 PieceId() override;
    uint8 GetRotation() override;
    bool GetFlip() override;
    uint8 GetRotationAndFlip() override;
    virtual void SetRotationAndFlip(uint8 rotationFlip);
    void SetVariation(uint8 variation) override;
    uint8 GetVariation() override;
    void SetUnderTexture(uint32 textureId) override;
    void SetQuadDraw(uint32 pieceId, uint8 rotationFlip) override;
    void AddPart(const float (*positions)[3], const float (*uvs)[2], const uint32* indices,
                 uint32 textureId) override;
    bool HasViewDependentModel() override;
    bool GetModelInstances(int zoom, int rotation, cIQ3DModelInstance** out, int capacity,
                           int& count) override;

    void GetVertexHeights(float* heights) override;
    float GetVertexHeight(int corner) override;
    void SetVertexHeights(const float* heights) override;

    void SetEdgeTypesFlag(eNetworkType type, uint32 edgeWord) override;
    uint32 GetEdgeTypesFlag(eNetworkType type) override;
    void SetEdgeType(eNetworkType type, int edge, uint8 value) override;
    uint32 GetActiveEdges() override;
    uint32 GetActiveEdgesForType(eNetworkType type) override;
    uint32 GetActiveEdgesForTypeNoGroup(eNetworkType type) override;
    uint32 GetGroupedEdges() override;
    void SetEdgeStore(const cVQMEdgeConnectionStore& store) override;
    const cVQMEdgeConnectionStore* GetEdgeStore() override;
    void MarkLightingUpdateNeeded() override;
    bool ConnectsToNeighbor(int edge, eNetworkType type) override;
    cIVQMOccupant* AsOccupant() override;

    cIVQMPathInfo* GetPathInfo() override;
    void ReleasePathInfo() override;
    void SetPathIDOverride(uint32 id) override;
    uint32 GetPathIDOverride() override;
    uint8 PathConnectionExists(int pathType, uint8 from, uint8 to) override;
    void AddPathConnection(int pathType, uint8 from, uint8 to) override;

    bool IsIntersection() override;
    // The quad is split along corners 0 and 2 whatever the quad-flip bit says.
    float GetAltitude(float x, float z) override;
    cQ3DVector3 GetNormal(float x, float z) override;
    void SetTranslucency(bool on, uint8 alpha) override;
    void GetOccupiedCell(uint32& x, uint32& z) override;
    bool IsLit() override;
    void SetLit(bool lit) override;
    bool CanBeLit() override;
    int64 GetCostOfDemolition() override;
    void SetCostOfDemolition(int64 cost) override;
    void TransformNode(cQ3DVector3& point) override;
    // A piece without an origin counts as origin (0, 0).
    bool IsPartOfTheSameStructure(cIVQMNetworkOccupant* other) override;
    bool GetPassageCeiling(float& ceiling) override;
    void SetPassageCeiling(float ceiling) override;
    uint8 GetOneWayDirections() override;
    // Creates the property only for a non-zero value.
    void SetOneWayDirections(uint8 directions) override;
    bool GetComplexPieceOrigin(int& x, int& z) override;
    void SetComplexPieceOrigin(int x, int z) override;
    bool IsSupportPylonPresent() override;

    bool HasProperty(uint32 id) const override;

    // The model instance: the stored box, the piece's own transform.
    void GetWorldBounds(cQ3DBoundingBox& out) override;
    void GetTransform(cQ3DTransform& out) const override;
    void SetTransform(const cQ3DTransform& transform) override;
    // The owner set, else the piece's own occupant.
    cIHBUnknown* GetOwner() const override;
    // The piece when it draws a quad, else its first part's texture.
    uint32 GetSortValue(uint32& out) const override;
    cIQ3DResModel* GetResModel() const override;

    // Mean x and z of the corners, the highest corner's y.
    void GetPosition(float pos[3]) override;
    // A piece's position follows its corners.
    void SetPosition(const float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;
    // The box of the position, the corners and every add-on vertex.
    virtual void ComputeBoundingBox(float min[3], float max[3]);

    // Versions 4 to 8 read; 8 written.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    uint32 NetworkFlags() const { return mNetworkFlags; }
    const sVF_V3F_C4UB_T2F& GetCorner(int corner) const { return mCorners[corner]; }
    const std::vector<tAddOnPart>& GetAddOnParts() const { return mAddOnParts; }

    // Drawing, textures and picking.
    static constexpr uint32 kTextureType = 0x7AB50E44;
    static constexpr uint32 kTextureGroup = 0x1ABE787D;
    // A network texture names its zoom (1 to 5) in the low four bits; an
    // instance with 0 there takes the current zoom.
    static constexpr uint32 kTextureZoomBits = 0xF;
    static constexpr int32 kNearestTextureZoom = 5;
    static constexpr uint32 kStraightArrowTexture = 0x0BE35EB0;
    static constexpr uint32 kDiagonalArrowTexture = 0x0BE35EC0;
    // The pick box reaches this far above the piece.
    static constexpr float kPickHeightMargin = 0.1f;

    // The stored box in the piece's own frame.
    void GetBounds(cQ3DBoundingBox& out) override;
    bool Pick(cVQMPickContext* context) override;
    // The under texture, the quad, a one-way arrow and the add-on parts;
    // a highlighted draw tints only a highlighted piece.
    int32 Draw(cIQ3DModelRenderer* context, bool highlight) override;
    // Adopts the context's zoom and forgets every cached texture.
    virtual void ChangeZoomLevel(cIQ3DModelRenderer* context);
    // The binding of the instance, else of the fallback, each completed with
    // the zoom; null when neither loads. The cache keeps the reference, and a
    // texture that failed is not asked for again until the zoom changes.
    virtual cQ3DTextureBinding* GetTexture(uint32 instance, uint32 fallback);
    // Corner colours from the ground's light, add-on parts' from their
    // triangles' facing.
    virtual void UpdateLighting(cIVQMLightingManager* lighting);
    // The arrow of a one-way piece: straight or diagonal texture and the
    // rotation-and-flip byte that points it, from the one-way edge word and
    // the directions; false for pieces without exactly two connected edges.
    static bool ChooseOneWayArrow(uint32 oneWayWord, uint8 directions, uint32& texture, uint8& rotationFlip);
    // The texture zoom of a draw context's zoom level (0 to 4).
    static int32 TextureZoomOf(const cIQ3DModelRenderer* context);
    // Made through the class registry at first need and shared with power
    // poles; null where no renderer provides one.
    static cIVQMNetworkDrawContext* DrawContext();

protected:
    using eRenderState = cIVQMNetworkDrawContext::eRenderState;
    using tTextureCache = std::unordered_map<uint32, cJXAutoRefCount<cQ3DTextureBinding>>;

    virtual void DrawOneWayArrow(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context, bool highlight,
                                 eRenderState state, uint8 directions);
    // Blended, except that the solid middle of a tunnel or raised piece is
    // drawn without blending.
    eRenderState ChooseRenderState();
    bool DrawsQuad() const;
    void DrawQuad(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context, bool highlight,
                  eRenderState state);
    // The triangles the flags ask for, again in the highlight state when
    // highlighting.
    void DrawQuadTriangles(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context, bool highlight,
                           eRenderState state);
    void DrawFlaggedTriangles(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context);
    // Parts under the shown water are left out.
    void DrawAddOnParts(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context, bool highlight,
                        eRenderState state);
    static cIQ3DTextureBindingFactory* TextureBindingFactory();
    // The cache entry of a completed instance, asking the factory once.
    static cQ3DTextureBinding* CachedTexture(uint32 instance);
    static void ReleaseTextures();
    // Releases the drawing statics; the application calls it at shutdown.
    static bool StaticShutdown(void*);

    static cJXAutoRefCount<cIVQMNetworkDrawContext> spDrawContext;
    static cJXAutoRefCount<cIQ3DTextureBindingFactory> spTextureBindingFactory;
    static tTextureCache sTexResIdToInfoMap;
    static int32 sCurZoom;
    static const uint16 sTriangleIndices[6];
    static const uint16 sFlippedTriangleIndices[6];

protected:
    ~cVQMNetworkOccupant() override;

    // Stores ComputeBoundingBox's box as the piece's.
    void UpdateBoundingBox() { ComputeBoundingBox(mBBoxMin, mBBoxMax); }
    // For pieces that draw their own geometry in place of the quad: the
    // piece ID alone, and the corners to colour and map.
    void StorePieceId(uint32 pieceId) { mPieceId = pieceId; }
    sVF_V3F_C4UB_T2F& CornerToUpdate(int corner) { return mCorners[corner & 3]; }
    void GetPathOffset(float& x, float& z) const
    {
        x = mPathOffsetX;
        z = mPathOffsetZ;
    }

    // Where a piece's path set comes from and which steps its placed copy takes.
    struct tPathTemplate
    {
        uint32 mGroup = kPathGroup;
        // Mapped through the network manager's path remapping.
        uint32 mInstance = 0;
        // Cut to the cell at the piece's place within its structure.
        bool mbOverridden = false;
        bool mbAlwaysElevated = false;
        bool mbOneWayChecked = true;
    };
    // The template placed for the piece and kept as its set; null without one.
    cIVQMPathInfo* BuildPathInfo(const tPathTemplate& source);
    // Keeps the placed set (adding a reference), marks its paths that miss
    // their edges and fills the connection table from it.
    cIVQMPathInfo* KeepPathInfo(cIVQMPathInfo* paths);
    // The set already built or restored, or null.
    cIVQMPathInfo* CachedPathInfo() const { return mpPathInfo; }
    // Holds a set handed over with one reference.
    static cJXAutoRefCount<cIVQMPathInfo> AdoptedPathInfo(cIVQMPathInfo* handed);

private:
    // Runs once per process, at the first Init of any piece.
    static void StaticSetup();

    // SetNetworkFlag or ClearNetworkFlag, with their side effects.
    void ApplyNetworkFlag(uint32 flags, bool on);
    void PostUsableChanged(bool usable);
    void PostChanged();
    void SetModelInstanceProperties();
    // The corners' texture coordinates for a rotation-and-flip byte.
    void SetQuadTexturePositions(uint8 rotationFlip);
    void SetCornerAlphas(uint8 alpha);

    // The whole list or nothing: a count beyond the bytes left is refused
    // before anything is allocated.
    static bool ReadAddOnParts(cIHBIStream& stream, std::vector<tAddOnPart>& parts);
    static uint32 ReadNetworkFlags(cIHBIStream& stream, uint16 version);
    // Older records kept an overridden path's offsets, and their overrides
    // are intersection pieces to retrofit.
    void ReadOldOverride(cIHBIStream& stream, uint16 version);
    void ReadPathInfo(cIHBIStream& stream);
    // A save may hold a piece caught see-through.
    void ResetTranslucencyAfterLoading();

    // The model-instance transform.
    cQ3DTransform mTransform;
    std::array<sVF_V3F_C4UB_T2F, 4> mCorners = {};
    uint32 mPieceId = 0;
    uint32 mUnderTextureId = 0;
    uint8 mRotationFlip = 0;
    uint8 mVariation = 0;
    cVQMEdgeConnectionStore mEdgeStore;
    std::vector<tAddOnPart> mAddOnParts;
    float mBBoxMin[3] = {};
    float mBBoxMax[3] = {};
    uint32 mNetworkFlags;
    cJXAutoRefCount<cIVQMPathInfo> mpPathInfo;
    // By path type (0 collecting every type, 1 to 7) and entry edge.
    static constexpr int kPathTypeCount = 8;
    uint8 mPathConnections[kPathTypeCount][4] = {};
    uint32 mPathIdOverride = 0;
    float mPathOffsetX = 0;
    float mPathOffsetZ = 0;
    int64 mCostOfDemolition = 0;

    static bool sbInited;
    static std::set<uint32> sAvenueIntersectionPieceIds;
};

// The class registry's creator: a piece with no reference.
cIHBUnknown* ZADID_CreatecVQMNetworkOccupant();
