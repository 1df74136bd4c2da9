#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMNetworks/Underground/cIVQMUndergroundOccupant.h"

#include <array>
#include <vector>

class cIKZResExemplar;

// A network piece below the ground: a pipe or a subway tube. Instead of a
// surface quad it draws a trench floor at its corner heights, walls down
// from the terrain on the edges where the network stops, and a body made
// from the kind's cross-section templates, bent at the cell edges to meet
// its neighbours (or a prebuilt model for kinds without a template). The
// body is rebuilt lazily at the next draw after a change; a change reaches
// the connected neighbours one cell deep.
class cVQMUndergroundOccupant : public cVQMNetworkOccupant, public cIVQMUndergroundOccupant
{
public:
    static constexpr uint32 kIID = VQMUnderground::kIIDUndergroundPiece;
    static constexpr uint16 kUndergroundRecordVersion = 3;

    // Posted on message server 2 when a piece enters or leaves the city.
    static constexpr uint32 kMsgUndergroundPieceInserted = 0x8B87A974;
    static constexpr uint32 kMsgUndergroundPieceRemoved = 0x8B87A975;

    // Piece IDs with a generated body.
    static constexpr uint32 kPieceDiagonalCap = 0x200;
    static constexpr uint32 kPieceStraightCap = 0x300;
    static constexpr uint32 kPieceStraight = 0x4B00;
    static constexpr uint32 kPieceDiagonalA = 0x800;
    static constexpr uint32 kPieceDiagonalB = 0xA00;
    static constexpr uint32 kPieceDiagonalC = 0x1400;
    static constexpr uint32 kPieceDoubleDiagonal = 0x14E00;

    // Texture keys: bodies from the network texture group, trench and walls
    // from their own.
    static constexpr uint32 kBodyTextureGroup = 0x1ABE787D;
    static constexpr uint32 kTrenchTextureGroup = 0x891B0E1A;

    // Texture table entries of a kind.
    enum eTextureEntry
    {
        kTexWalls = 0,
        kTexTrench = 1,
        kTexStraight = 2,
        kTexZipperMiddle = 5,
        kTexZipperEndTop = 8,
        kTexZipperEndBottom = 11,
        kTexDiagonal = 14,
        kTextureEntryCount = 17
    };

    // One kind's cross-section templates, with counts, and its textures.
    // The two diagonal percentage lists are filled once per kind.
    struct tCustomGeometryInfo
    {
        const sVF_V3F_C4UB_T2F* straightPieceVerts = nullptr;
        const sVF_V3F_C4UB_T2F* straightZipperTopVerts = nullptr;
        const sVF_V3F_C4UB_T2F* straightZipperBottomVerts = nullptr;
        const int* straightEdge0Indices = nullptr;
        const int* straightEdge1Indices = nullptr;
        const float* straightEdgePercentages = nullptr;
        const sVF_V3F_C4UB_T2F* straightCapTopVerts = nullptr;
        const sVF_V3F_C4UB_T2F* straightCapEndVerts = nullptr;
        const int* straightCapHingeIndices = nullptr;
        int straightPieceVertCount = 0;
        int straightEdgeIndexCount = 0;
        int straightCapTopVertCount = 0;
        int straightCapEndVertCount = 0;
        int straightCapHingeIndexCount = 0;

        const sVF_V3F_C4UB_T2F* diagonalPieceVerts = nullptr;
        const int* diagonalEdge0Indices = nullptr;
        const int* diagonalEdge1Indices = nullptr;
        const int* diagonalHingeIndices = nullptr;
        float* diagonalEdgePercentages = nullptr;
        const sVF_V3F_C4UB_T2F* diagonalCapTopVerts = nullptr;
        const sVF_V3F_C4UB_T2F* diagonalCapEndVerts = nullptr;
        const int* diagonalCapEdge0Indices = nullptr;
        const int* diagonalCapHingeIndices = nullptr;
        float* diagonalCapEdgePercentages = nullptr;
        int diagonalPieceVertCount = 0;
        int diagonalEdgeIndexCount = 0;
        int diagonalCapTopVertCount = 0;
        int diagonalCapEndVertCount = 0;
        int diagonalCapEdgeIndexCount = 0;
        int diagonalCapHingeIndexCount = 0;

        std::array<uint32, kTextureEntryCount> textures = {};
    };

    // One generated body: a template bent at two cell edges.
    struct tBodyTemplate
    {
        const sVF_V3F_C4UB_T2F* vertices = nullptr;
        int vertexCount = 0;
        const int* edge0Indices = nullptr;
        int edge0Count = 0;
        int edge0Side = -1;
        const int* edge1Indices = nullptr;
        int edge1Count = 0;
        int edge1Side = -1;
        const float* percentages = nullptr;
    };

    cVQMUndergroundOccupant();

    // Counts by hand: its identity and count build on its base cVQMNetworkOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    // The piece behind what its query for kIID gave.
    static cVQMUndergroundOccupant* FromQueried(void* found);

    // Tuning every underground piece of every kind shares; the tools set it
    // on each piece they create, so the last tool used sets it for all.
    static void SetTuningParams(float depth, bool useDepth, float intersectionHeight);
    static float GetPieceDepth() { return kPieceDepth; }
    static bool GetUsePieceDepth() { return kUsePieceDepth; }
    static float GetPieceIntersectionHeight() { return kPieceIntersectionHeight; }

    using cVQMNetworkOccupant::Init;
    bool Init() override;
    // First initialisation with the corners; nothing changes on a piece
    // already initialised.
    virtual bool Init(const float (*corners)[3], uint32 kindIID, tCustomGeometryInfo* info);
    bool Shutdown() override;

    // The kind's interface ID, by which pieces of one kind find each other.
    virtual uint32 GetHBIID() const;
    virtual void AddModel(cIKZResExemplar* exemplar, const float* offset, uint8 rotationFlip);
    // Also rebuilds walls and floor, telling the neighbours.
    void SetVertexHeights(const float* heights) override;
    virtual void CreateTransformationMatrix();
    // The full rebuild: height, matrix, body, walls and floor.
    virtual void CreateGeometry(bool notify);
    virtual void CreateUndergroundModel(int rotation, bool flip, bool notify);
    virtual void SetQuadFlipAndTriHide();
    virtual void CreateWalls(bool notify);
    virtual void CreateFloor(bool notify);
    virtual void CreateHighlight(bool notify);
    virtual void GetHiddenTriangles(bool& quadFlipped, bool& hideFirst, bool& hideSecond);
    // What a neighbour meeting this piece across edge must meet it at; a
    // partial height is scaled by each vertex's percentage.
    virtual void GetHookupData(float& height, bool& partial, int edge);
    virtual void GetTerrainHeights(float* out);
    virtual void SetTerrainHeights(const float* heights);
    virtual void GetQueryData(uint32& pieceId, int& queryWord, float* cornerHeights, float& modelHeight);
    // Straight pieces in a row from piece across edge, at most depth + 1.
    virtual int GetZipperCandidateCount(cVQMUndergroundOccupant* piece, int edge, int depth);
    eZipperType GetZipperPieceType(bool& reversed) override;
    // Marks the piece for a rebuild at its next draw; with propagate, its
    // connected neighbours too (not further).
    virtual void ModelStateChanged(bool propagate);
    // Insertion and removal are also announced as underground piece messages.
    void PostOccupantMessage(uint32 type, uint32 data) override;
    virtual tCustomGeometryInfo* GetCustomGeometryInfo() = 0;
    virtual eNetworkType GetNetworkType() const = 0;
    // The body's shade; white unless a kind says otherwise.
    virtual cQ3DVector3 GetDrawColor() const;
    virtual void GetCurrentTextureBindings(cQ3DTextureBinding*& first, cQ3DTextureBinding*& second);
    virtual uint32 GetModelInstanceOffset() const = 0;

    // The body's height: a depth under the terrain or a height over the corners.
    void ComputeModelYPosition();
    float GetModelHeight() const { return mModelHeight; }
    const cQ3DMatrix4& GetPieceMatrix() const { return mPieceMatrix; }

    void SetNetworkFlag(uint32 flags) override;
    void ClearNetworkFlag(uint32 flags) override;
    void SetQuadDraw(uint32 pieceId, uint8 rotationFlip) override;
    void GetPosition(float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;
    void ComputeBoundingBox(float min[3], float max[3]) override;
    uint32 GetSortValue(uint32& out) const override;
    bool IsPlaced() override;
    bool HasViewDependentModel() override;
    void SetHighlight(int highlight, bool notify) override;
    bool GetModelInstances(int zoom, int rotation, cIQ3DModelInstance** out, int capacity,
                           int& count) override;
    // Pass 0 draws trench and walls and asks for pass 1, which draws the body.
    int32 Draw(cIQ3DModelRenderer* context, bool highlight) override;

    // The underground record follows the network piece record; version 3 only.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // Generated geometry, for tests and the connection pieces.
    const std::vector<sVF_V3F_C4UB_T2F>& GetBodyList(int which) const { return which ? mPieceB : mPieceA; }
    const std::vector<sVF_V3F_C4UB_T2F>& GetTrenchList() const { return mTrench; }
    const std::vector<sVF_V3F_C4UB_T2F>& GetWallList(int which) const { return mWalls[which & 3]; }
    uint32 GetWallCount() const { return mWallCount; }
    int GetCellX() const { return mCellX; }
    int GetCellZ() const { return mCellZ; }
    bool IsRedrawPending() const { return mbRedrawPending; }
    bool IsRebuildPending() const { return mbRebuildPending; }
    bool IsGeometryBuilt() const { return mbGeometryBuilt; }
    // The zipper type the last body build chose.
    eZipperType GetBuiltZipperType() const { return mBuiltZipperType; }

    // Computes a kind's two diagonal percentage lists from its templates.
    static void ComputeDiagonalPercentages(tCustomGeometryInfo& info);

protected:
    ~cVQMUndergroundOccupant() override;

    // The class's one-time set-up, shared by every kind.
    static void StaticInitUnderground();

    // Fills out from a template, bending it to the neighbours' hookups.
    void MakeCustomUndergroundPiece(bool mirrorU, bool mirrorV, std::vector<sVF_V3F_C4UB_T2F>& out,
                                    const tBodyTemplate& body);
    // A corner-to-corner wall quad from the terrain down to the corners.
    void AddWallQuad(uint32 a, uint32 b, std::vector<sVF_V3F_C4UB_T2F>& list);
    // Into the next free wall list.
    void AddWall(uint32 a, uint32 b);
    // A preview next to a committed piece keeps its wall on that edge.
    bool IsImaginaryConnection(int edge);

    void MarkRedrawPending() { mbRedrawPending = true; }
    float GetTerrainHeight(int corner) const { return mTerrainHeights[size_t(corner & 3)]; }
    // The piece ID while the piece draws a surface triangle, else the given value.
    uint32 SortValueOr(uint32& out, uint32 withoutTriangles) const;
    static cQ3DMatrix4 IdentityMatrix();

private:
    bool CellInCity() const;
    void BindTrenchAndWalls();
    void ReleaseBodyBindings();
    void BindBodyTextures(int normalFirst, int distressedFirst, int burstFirst);
    void BindSecondTextures(int normalSecond, int distressedSecond, int burstSecond);
    void FetchPrebuiltModel();
    void ReleasePrebuiltModel();
    // A binding of the texture with a reference; null for instance 0 or a
    // missing texture.
    static cJXAutoRefCount<cQ3DTextureBinding> BindTexture(uint32 group, uint32 instance);
    uint32 TextureEntry(int entry) const;
    void BuildCapBodies(bool diagonal, int side);
    void BuildStraightBody(int rotation, bool flip);
    tBodyTemplate DiagonalBody(int rotation, bool flip) const;
    void BuildDiagonalBody(int rotation, bool flip, bool doubleDiagonal);
    void DrawTrenchAndWalls(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context);
    void DrawBody(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context);
    bool HasConnectionInCell();
    // The same-kind piece in the cell across edge, with a reference.
    cJXAutoRefCount<cVQMUndergroundOccupant> NeighbourAcross(int edge);
    void NotifyRenderer();

    static float kPieceDepth;
    static bool kUsePieceDepth;
    static float kPieceIntersectionHeight;
    static bool sbPiecesInited;

    cJXAutoRefCount<cQ3DTextureBinding> mpWallTexture;
    uint32 mWallCount = 0;
    std::array<std::vector<sVF_V3F_C4UB_T2F>, 4> mWalls;
    cJXAutoRefCount<cQ3DTextureBinding> mpTrenchTexture;
    std::vector<sVF_V3F_C4UB_T2F> mTrench;
    std::vector<sVF_V3F_C4UB_T2F> mHighlight;
    // Normal, distressed and burst pairs: first and second body list.
    std::array<cJXAutoRefCount<cQ3DTextureBinding>, 6> mPieceTextures;
    std::vector<sVF_V3F_C4UB_T2F> mPieceA;
    std::vector<sVF_V3F_C4UB_T2F> mPieceB;
    cQ3DMatrix4 mPieceMatrix;
    int32 mCellX = 0;
    int32 mCellZ = 0;
    cJXAutoRefCount<cIQ3DModelInstance> mpPrebuiltModel;
    bool mbQuadFlipped = false;
    bool mbHideFirstTriangle = false;
    bool mbHideSecondTriangle = false;
    std::array<float, 4> mTerrainHeights = {};
    float mModelHeight = 0;
    bool mbRedrawPending = false;
    bool mbRebuildPending = false;
    bool mbGeometryBuilt = false;
    uint32 mKindIID = 0;
    uint32 mQueryWord = 0;
    tCustomGeometryInfo* mpCustomGeometryInfo = nullptr;
    eZipperType mBuiltZipperType = kZipperNone;
};
