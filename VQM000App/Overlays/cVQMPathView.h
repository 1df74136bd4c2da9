#pragma once
#include "HBFrame/Jaxell/Types/cJXColor.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"

#include <list>
#include <memory>
#include <vector>

class cQ3DTextureBinding;

// Paths over the city: polylines of world points drawn as flat ribbons of
// one half-width with mitred joints, optionally textured along their length
// and ending in arrowheads. Drawn over everything, without a depth test, in
// ascending order of their sort values.
class cVQMPathView : public cVQMViewObject3D
{
public:
    static constexpr uint32 kArrowAtStart = 1;
    static constexpr uint32 kArrowAtEnd = 2;
    static constexpr int kDepthOffset = 15;
    // Squared horizontal distances below this make no new point.
    static constexpr float kMinPointSpacingSquared = 0.00001f;

    struct cReleaseBinding
    {
        void operator()(cQ3DTextureBinding* binding) const;
    };
    struct PathInfo
    {
        cJXColor color;
        uint32 flags = 0;
        float sortValue = 0.0f;
        std::vector<cQ3DVector3> points;
        std::unique_ptr<cQ3DTextureBinding, cReleaseBinding> texture;
        float textureLength = 0.0f;
    };
    // One ribbon or arrowhead corner as the driver takes it.
    struct cVertex
    {
        float x, y, z;
        uint32 color;
        float u, v;
    };

    bool Init();
    bool Shutdown();
    bool IsInitialised() const { return mbInitialised; }
    bool Update(VQMDrawContext* context) override;

    void SetThickness(float halfWidth) { mThickness = halfWidth; }
    float GetThickness() const { return mThickness; }
    void ClearPaths();
    // Equal sort values put the newer path first.
    void NewPath(cJXColor color, float sortValue, unsigned int flags);
    // On the path made last; nothing before the first path.
    void SetPathTexture(unsigned int textureID, float length);
    void AddPathVertex(const cQ3DVector3& point);

    const std::list<PathInfo>& GetPaths() const { return mPaths; }
    const cVQMPackedRenderState& GetPlainState() const { return mPlainState; }

    // 0xAARRGGBB as the bytes red, green, blue, alpha.
    static uint32 VertexColor(cJXColor color);

protected:
    ~cVQMPathView() override = default;

private:
    void DrawPath(VQMDrawContext* context, const PathInfo& path) const;
    // Draws the arrow at end and moves end to its base; nothing when the
    // segment is too short.
    void DrawArrowhead(VQMDrawContext* context, cQ3DVector3& end, const cQ3DVector3& neighbor,
                       uint32 color) const;
    // The left and right edge points of every point.
    std::vector<cQ3DVector3> SidePoints(const std::vector<cQ3DVector3>& points) const;
    cQ3DVector3 MiterOffset(const cQ3DVector3& a, const cQ3DVector3& b, const cQ3DVector3& c) const;
    std::vector<cVertex> RibbonVertices(const std::vector<cQ3DVector3>& points, uint32 color,
                                        float rate) const;

    bool mbInitialised = false;
    float mThickness = 2.0f;
    std::list<PathInfo> mPaths;
    std::list<PathInfo>::iterator mCurrent = mPaths.end();
    cVQMPackedRenderState mPlainState;
    cVQMPackedRenderState mTexturedState;
};
