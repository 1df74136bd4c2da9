#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"

#include <array>
#include <vector>

class cIVQMNetworkOccupant;
class cQ3DTextureBinding;

// Over every rail junction in view, flat arrows for the routes a train can
// take from the junction's edge, the route set highlighted, and a 3D arrow
// marking the junction. The junction under the pointer and the one clicked
// show more strongly. The player-drive control owns it while installed.
class VQMTrainJunctionView : public cVQMViewObject3D
{
public:
    static constexpr uint32 kTextureType = 0x7AB50E44;
    static constexpr uint32 kTextureGroup = 0x1ABE787D;
    // Normal and highlighted images of each kind of route.
    static constexpr uint32 kRightTurnTextures[2] = {0x6BE09921, 0x6BE09922};
    static constexpr uint32 kLeftTurnTextures[2] = {0x6BE09923, 0x6BE09924};
    static constexpr uint32 kStraightTextures[2] = {0x6BE09925, 0x6BE09926};
    static constexpr uint32 kModelType = 0x5AD0E817;
    static constexpr uint32 kModelGroup = 0xBADB57F1;
    static constexpr uint32 kJunctionModel = 0x8BB70000;
    static constexpr uint32 kClickedJunctionModel = 0x8BB80000;

    static constexpr int32 kNoCell = -1;
    static constexpr uint32 kEdgeCount = 4;
    // Routes of this path type run 3 m higher (elevated rail).
    static constexpr uint32 kRaisedPathType = 7;
    static constexpr float kRaisedHeight = 3.0f;
    static constexpr float kStartHeightOffset = 0.1f;
    static constexpr float kHeightStep = 0.01f;
    static constexpr float kModelLift = 0.2f;
    static constexpr float kArrowLength = 12.0f;
    // Sideways bends within this much of straight draw the straight arrow;
    // stretches shorter than it give no direction.
    static constexpr float kBendThreshold = 0.25f;

    // One corner of an arrow: position, then texture coordinates.
    struct cQuadVertex
    {
        float x = 0, y = 0, z = 0, u = 0, v = 0;
    };
    using tQuad = std::array<cQuadVertex, 4>;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewObject3D::AddRef(); }
    uint32 Release() override { return cVQMViewObject3D::Release(); }
    bool Update(VQMDrawContext* context) override;
    bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext* context,
              float* hit) override
    {
        return cVQMViewObject3D::Pick(origin, direction, context, hit);
    }

    bool Init();
    bool Shutdown();
    bool IsInitialized() const { return mbInitialized; }

    // The routes of one junction edge of the piece, with keys[current] set.
    void DrawTrainJunction(VQMDrawContext* context, int32 cellX, int32 cellZ, cIVQMNetworkOccupant* piece,
                           uint32 count, const uint32* keys, uint32 current);
    // The image of the route's arrow; null when it was not loaded.
    cQ3DTextureBinding* GetPathBitmap(uint32 fromEdge, uint32 toEdge, cIVQMPathInfo* pathInfo,
                                      const cIVQMPathInfo::Points& points, bool highlighted) const;
    // The 12 m arrow from the entry point along the route; false for an edge
    // that is none of the cell's four.
    bool GetArrowBitmapQuad(tQuad& quad, const cQ3DVector3& entry, uint32 fromEdge, uint32 toEdge,
                            cIVQMPathInfo* pathInfo, const cIVQMPathInfo::Points& points, uint32 key) const;

    void SetHoverCell(int32 x, int32 z) { mHoverCell = {x, z}; }
    void SetClickedCell(int32 x, int32 z) { mClickedCell = {x, z}; }
    std::array<int32, 2> GetHoverCell() const { return mHoverCell; }
    std::array<int32, 2> GetClickedCell() const { return mClickedCell; }
    float GetHeightOffset() const { return mfHeightOffset; }

    // The unit vector between two edge midpoints of a cell; zero for the
    // same edge or an edge that is none of the four.
    static cQ3DVector3 CellVector(uint32 fromEdge, uint32 toEdge);

protected:
    ~VQMTrainJunctionView() override;

private:
    struct cOpacities
    {
        float routes;
        float current;
    };

    static void FillCellVectors();
    cOpacities OpacitiesAt(int32 cellX, int32 cellZ) const;
    void DrawRoute(VQMDrawContext* context, cIVQMPathInfo* pathInfo, const cQ3DVector3& entry, uint32 key,
                   bool highlighted);
    void DrawJunctionModel(VQMDrawContext* context, cIQ3DModelInstanceAnimated* model,
                           const cQ3DVector3& entry, const cQ3DVector3& direction, uint32 currentKey,
                           float opacity) const;
    void LoadTextures();
    void ReleaseTextures();

    static cQ3DVector3 skfCellVectors[kEdgeCount][kEdgeCount];

    bool mbInitialized = false;
    cVQMPackedRenderState mRenderState;
    float mfHeightOffset = kStartHeightOffset;
    std::array<int32, 2> mHoverCell{kNoCell, kNoCell};
    std::array<int32, 2> mClickedCell{kNoCell, kNoCell};
    // Right, left and straight, each normal then highlighted.
    std::array<cQ3DTextureBinding*, 6> mTextures{};
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> mpJunctionModel;
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> mpClickedJunctionModel;
};
