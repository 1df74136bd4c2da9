#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

#include <array>
#include <vector>

class cIHBMessage2Standard;
class cVQMUndergroundOccupant;

// Joins a building on the surface to the underground network of its kind
// below the centre cell of its lot: a shaft from the building down to the
// piece in the cell, models at its top and bottom and, while no piece of the
// kind stands in the cell, a trench with walls. It lays runs to the pieces
// beside it when first made, follows the pieces inserted into and removed
// from its cell, and removes itself when its building goes.
class cVQMUndergroundConnectionOccupant : public cVQMOccupant,
                                          public cIHBMessageTarget2,
                                          public cQ3DModelInstanceBasic
{
public:
    static constexpr uint32 kCLSID = VQMUnderground::kIIDUndergroundConnection;
    static constexpr uint16 kRecordVersion = 2;

    static constexpr uint32 kMsgUndergroundPieceInserted = 0x8B87A974;
    static constexpr uint32 kMsgUndergroundPieceRemoved = 0x8B87A975;
    static constexpr uint32 kMsgBuildingRemoved = 0x8B8B2CEE;
    static constexpr uint32 kMsgViewChanged = 0xA6B79602;
    // The trench floor and the bottom of a lone shaft, below the surface.
    static constexpr float kTrenchDepth = 15.0f;

    // A point of a shaft template: on the ground plane, no colour or texture.
    static constexpr sVF_V3F_C4UB_T2F ShaftPoint(float x, float z) { return {x, 0, z, {}, 0, 0}; }

    // One kind's shaft template, textures and models.
    struct tCustomGeometryInfo
    {
        uint32 mWallTextureId = 0;
        uint32 mTrenchTextureId = 0;
        uint32 mPieceTextureId = 0;
        uint32 mTopModelId = 0;
        uint32 mBottomModelId = 0;
        // Each outline point twice in a row: top vertex, then bottom vertex.
        const sVF_V3F_C4UB_T2F* mpVerticalPieceVerts = nullptr;
        uint32 mVerticalPieceVertCount = 0;
        const int32* mpTopVertIndices = nullptr;
        const int32* mpBottomVertIndices = nullptr;
        uint32 mIndexCount = 0;
        // The shaft turns to face the camera.
        bool mbBillboard = false;
        // The texture runs once per face and each face is lit by its normal.
        bool mbTexturePerSide = false;
        // Metres the shaft reaches below its bottom height.
        float mDepthOffset = 0;
    };

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    // Answers its own ID, the kind's and the network-part ID with itself.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // What sets one kind of connection apart.
    struct tKind
    {
        uint32 mOccupantType;
        uint32 mClassId;
        // The interface ID of the underground pieces it joins.
        uint32 mPieceKindIID;
        cIVQMNetworkManager::eNetworkType mNetworkType;
        tCustomGeometryInfo* mpInfo;
    };

    // Init(classId, info) with the kind's.
    bool Init() override;
    // First initialisation: the cell, the trench corners, the piece held and,
    // unless loaded, the runs to the pieces beside it.
    virtual bool Init(uint32 classId, tCustomGeometryInfo* info);
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    virtual bool HasViewDependentModel();
    virtual bool GetModelInstances(int zoom, int rotation, cIQ3DModelInstance** out, int capacity,
                                   int& count);

    // cIQ3DModelInstance
    void GetBounds(cQ3DBoundingBox& out) override;
    void GetWorldBounds(cQ3DBoundingBox& out) override;
    void GetTransform(cQ3DTransform& out) const override;
    void SetTransform(const cQ3DTransform& transform) override;
    // Pass 0 draws trench and walls and asks for pass 1, which draws the shaft
    // and its models.
    int32 Draw(cIQ3DModelRenderer* context, bool highlight) override;
    uint32 GetSortValue(uint32& out) const override;
    cIQ3DResModel* GetResModel() const override;

    virtual uint32 GetHBIID() const;
    // The interface ID of the underground pieces it joins.
    virtual uint32 GetNetworkOccupantHBIID() const;
    virtual cIVQMNetworkManager::eNetworkType GetNetworkType() const;
    // Holds the building; null also takes the connection out of the city.
    virtual void SetBuildingOccupant(cIVQMOccupant* building);
    virtual void ChangeZoomLevel(cIQ3DModelRenderer* context);
    virtual void ComputeBoundingBox(float min[3], float max[3]);
    // The held piece and its neighbours rebuild.
    virtual void UpdateNetworkOccupant();
    // The occupant as an underground piece of the kind, with a reference.
    virtual bool QueryOccupantInterface(cIVQMOccupant* occupant, cVQMUndergroundOccupant** piece);

    void GetPosition(float pos[3]) override;
    void SetPosition(const float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;
    void SetHighlight(int highlight, bool asChange) override;
    // Both terrain triangles of the cell are hidden, unflipped.
    virtual void GetHiddenTriangles(bool& quadFlipped, bool& hideFirst, bool& hideSecond);
    // Insertion and removal are also announced as an underground piece's.
    void PostOccupantMessage(uint32 type, uint32 data) override;

    // Version 2 only; vertex lists longer than the bytes left fail the record.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    void CreateGeometry();
    void CreatePieceModel();
    void CreateWalls();
    void CreateFloor();
    void CreateHighlight();
    // Nothing happens while a rebuild is pending.
    void ModelStateChanged();
    // The last building of the cell, without a reference.
    static bool FindBuildingOccupant(int x, int z, cIVQMOccupant*& building);

    // What tests and the renderer's neighbours look at.
    uint32 GetWallCount() const { return mWallCount; }
    const std::vector<sVF_V3F_C4UB_T2F>& GetWallList(int which) const { return mWalls[size_t(which & 3)]; }
    const std::vector<sVF_V3F_C4UB_T2F>& GetTrenchList() const { return mTrench; }
    const std::vector<sVF_V3F_C4UB_T2F>& GetHighlightList() const { return mHighlightList; }
    const std::vector<sVF_V3F_C4UB_T2F>& GetPieceList() const { return mPiece; }
    cVQMUndergroundOccupant* GetHeldPiece() const { return mpPiece; }
    cIVQMOccupant* GetBuilding() const { return mpBuilding; }
    float GetTopHeight() const { return mTopHeight; }
    float GetBottomHeight() const { return mBottomHeight; }
    int32 GetShadeIndex() const { return mShadeIndex; }
    bool IsRebuildPending() const { return mbRebuildPending; }
    int32 GetCellX() const { return mCellX; }
    int32 GetCellZ() const { return mCellZ; }

    // The two shades of the shaft, by shade index.
    static const cQ3DVector3 sWateredStateRGBs[2];

protected:
    explicit cVQMUndergroundConnectionOccupant(const tKind& kind);
    ~cVQMUndergroundConnectionOccupant() override;

private:
    using tVertexList = std::vector<sVF_V3F_C4UB_T2F>;

    // The record's fields before and after the two references, in order,
    // for the reader and the writer alike.
    template <class tTransfer, class tSelf>
    static void TransferGeometryFields(tTransfer& transfer, tSelf& self);
    template <class tTransfer, class tSelf>
    static void TransferClosingFields(tTransfer& transfer, tSelf& self);

    void ReadCellAndCorners();
    void LayRunsToNeighbours();
    void AddWallQuad(uint32 a, uint32 b, tVertexList& list);
    void BindTextures();
    void FetchModels();
    void FillPieceMatrices();
    float ViewAngleOfShaft() const;
    void PlacePieceVertices();
    void OnPieceInserted(cIHBMessage2Standard& message);
    void OnPieceRemoved(cIHBMessage2Standard& message);
    void OnBuildingRemoved(cIHBMessage2Standard& message);
    void OnViewChanged(cIHBMessage2Standard& message);
    void SetSubscribed(bool subscribed);
    void DrawTrenchAndWalls(cIQ3DModelRenderer* context);
    void DrawShaftAndModels(cIQ3DModelRenderer* context);
    // The top model's turn, standing at the position at that height.
    cQ3DMatrix4 ModelMatrixAt(float height) const;

    cJXAutoRefCount<cQ3DTextureBinding> mpWallTexture;
    uint32 mWallCount = 0;
    std::array<tVertexList, 4> mWalls;
    cJXAutoRefCount<cQ3DTextureBinding> mpTrenchTexture;
    tVertexList mTrench;
    tVertexList mHighlightList;
    cJXAutoRefCount<cQ3DTextureBinding> mpPieceTexture;
    tVertexList mPiece;
    cJXAutoRefCount<cVQMUndergroundOccupant> mpPiece;
    cJXAutoRefCount<cIVQMOccupant> mpBuilding;
    cQ3DMatrix4 mTopModelMatrix;
    cQ3DMatrix4 mPieceMatrix;
    int32 mCellX = 0;
    int32 mCellZ = 0;
    cJXAutoRefCount<cIQ3DModelInstance> mpTopModel;
    cJXAutoRefCount<cIQ3DModelInstance> mpBottomModel;
    std::array<float, 4> mTerrainHeights = {};
    float mTopHeight = 0;
    float mBottomHeight = 0;
    int32 mShadeIndex = 0;
    bool mbRebuildPending = false;
    float mBBoxMin[3] = {};
    float mBBoxMax[3] = {};
    cQ3DTransform mTransform;
    std::array<sVF_V3F_C4UB_T2F, 4> mCorners = {};
    float mPosition[3] = {};
    const tKind& mKind;
    tCustomGeometryInfo* mpInfo = nullptr;
    uint32 mClassId = 0;
    bool mbLoaded = false;
};
