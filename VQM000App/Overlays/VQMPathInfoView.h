#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Overlays/cIVQMPathInfoView.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"

class cIVQMNetworkOccupant;

// Every path of the pieces in the traffic network map's visible cells as a
// coloured line with an arrow at its end, a bar across an end that stops
// inside the cell, and a cross at every stop point. Paths whose ends miss
// their edges flash.
class VQMPathInfoView : public cVQMViewObject3D, public cIVQMPathInfoView
{
public:
    // Vertices drawn of one path at most.
    static constexpr size_t kMaxPathPoints = 25;
    // Lines float this high over what they follow.
    static constexpr float kHeightOffset = 0.5f;
    static constexpr float kArrowLength = 3.0f;
    static constexpr float kBarHalfLength = 3.0f;
    static constexpr float kStopCrossHalfSize = 2.0f;
    // Points closer than this to the last one give the arrow no direction.
    static constexpr float kMinArrowSpan = 0.001f;
    static constexpr uint8 kFlashStep = 5;

    // Made with one reference for the caller.
    static cIVQMPathInfoView* Create();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewObject3D::AddRef(); }
    uint32 Release() override { return cVQMViewObject3D::Release(); }
    bool Update(VQMDrawContext* context) override;
    bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext* context,
              float* hit) override
    {
        return cVQMViewObject3D::Pick(origin, direction, context, hit);
    }

    bool Init() override;
    bool Shutdown() override;
    void SetShouldIgnoreDepthBuffer(bool ignore) override { mbIgnoreDepthBuffer = ignore; }
    void SetLaneFilter(int32 lane) override { mLaneFilter = lane; }

    bool IsInitialized() const { return mbInitialized; }
    int32 GetLaneFilter() const { return mLaneFilter; }
    const cVQMPackedRenderState& GetRenderState() const { return mRenderState; }

    // The colour bytes red, green, blue, alpha as the driver takes them.
    static uint32 PackColor(uint8 red, uint8 green, uint8 blue, uint8 alpha);
    // The colour of a record of the key; flags bit 1 flashes.
    static uint32 RecordColor(uint32 key, uint8 flags, uint8 flash);

    // One line vertex as the driver takes it: position, then colour bytes.
    struct cVertex
    {
        float x, y, z;
        uint32 color;
    };

protected:
    ~VQMPathInfoView() override = default;

private:
    // The set's vertices are drawn at their own height or on the piece.
    struct cPieceSurface
    {
        cIVQMNetworkOccupant* piece;
        bool useElevation;
        float HeightAt(const cQ3DVector3& point) const;
    };

    static uint8 AdvanceFlash();
    bool PassesLaneFilter(uint32 key) const;
    void DrawPieceSet(VQMDrawContext* context, cIVQMNetworkOccupant* piece, uint8 flash) const;
    static void DrawStopCross(VQMDrawContext* context, const cPieceSurface& surface,
                              const cQ3DVector3& point);
    static void DrawPath(VQMDrawContext* context, const cPieceSurface& surface, uint32 key,
                         const cIVQMPathInfo::tPath& path, uint8 flash);
    static void DrawArrow(VQMDrawContext* context, const cIVQMPathInfo::Points& points, uint32 color);
    static void DrawOpenEndBar(VQMDrawContext* context, uint32 key, const cIVQMPathInfo::Points& points);
    static void DrawBar(VQMDrawContext* context, const cQ3DVector3& at, const cQ3DVector3& from,
                        const cQ3DVector3& to);
    static void DrawStrip(VQMDrawContext* context, const cVertex* vertices, unsigned count);

    bool mbInitialized = false;
    bool mbIgnoreDepthBuffer = false;
    cVQMPackedRenderState mRenderState;
    int32 mLaneFilter = kAllLanes;
};
