#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "HBFrame/Graphic/cGDCombiner.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMNetworks/Tool/cIVQMNetworkPreview.h"

#include <map>

// The flat, see-through ground quads with which a network tool shows a drag:
// a textured quad per previewed piece in the tool's preview colour, and
// untextured quads for the cells that cannot be built. Each quad follows the
// terrain's diagonal, lies on the ground or water (or on the given heights
// where higher) and is lifted by its offset. Main thread only.
class cVQMNetworkPreview : public cVQMViewObject3D, public cIVQMNetworkPreview
{
public:
    // One previewed quad: vertex i stands for corner mCornerOrder[i].
    struct cBaseCell
    {
        sVF_V3F_C4UB_T2F mVertices[4] = {};
        uint8 mCornerOrder[4] = {0, 1, 2, 3};
        float mHeightOffset = 0.0f;
    };
    struct cTexturedCell : cBaseCell
    {
        cJXAutoRefCount<cQ3DTextureBinding> mpBinding;
    };
    // By cell key, z * 65536 + x; quads of one cell keep their order.
    using tUntexturedCells = std::multimap<uint32, cBaseCell>;
    using tTexturedCells = std::multimap<uint32, cTexturedCell>;

    // Untextured and textured states of the two passes.
    enum eRenderState
    {
        kUntexturedFirstPass,
        kTexturedFirstPass,
        kUntexturedSecondPass,
        kTexturedSecondPass,
        kRenderStateCount
    };
    static constexpr int kDepthOffset = 4;
    // The second pass shows what lies hidden behind other geometry.
    static constexpr float kHiddenPassTransparency = 0.2f;

    cVQMNetworkPreview();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    cIVQMViewObject3D* AsViewObject() override { return this; }
    bool Update(VQMDrawContext* context) override;

    void AddUntexturedSelection(const VQMPoint<int>& cell, uint32 colour, const float* heights,
                                float heightOffset, bool flat) override;
    void AddTexturedSelection(const VQMPoint<int>& cell, uint32 colour, const float* heights,
                              const cHBPersistResourceKey& texture, int rotation, bool flip,
                              float heightOffset, bool flat) override;
    void Erase(const VQMPoint<int>& cell) override;
    void Clear() override;
    void AdjustCellHeights(const VQMPoint<int>& cell, const float* heights, bool flat) override;

    bool IsInitialised() const { return mbInitialised; }
    const tUntexturedCells& GetUntexturedCells() const { return mUntexturedCells; }
    const tTexturedCells& GetTexturedCells() const { return mTexturedCells; }
    const cVQMPackedRenderState& GetRenderState(eRenderState which) const { return mRenderStates[which]; }
    const cGDCombiner& GetCombiner() const { return mCombiner; }

    // Places the quad's vertices for the cell, the texture turned by rotation
    // quarter turns after mirroring when flip is set, then its heights.
    static void SetVertexPositions(cBaseCell& quad, const VQMPoint<int>& cell, uint32 colour,
                                   const float* heights, int rotation, bool flip, float heightOffset,
                                   bool flat);
    static void SetVertexHeights(cBaseCell& quad, const VQMPoint<int>& cell, const float* heights, bool flat);

protected:
    ~cVQMNetworkPreview() override = default;

private:
    void PackRenderStates();
    void DrawCells(VQMDrawContext* context);
    template <class tCells> static void DrawQuads(VQMDrawContext* context, const tCells& cells);

    tUntexturedCells mUntexturedCells;
    tTexturedCells mTexturedCells;
    cVQMPackedRenderState mRenderStates[kRenderStateCount];
    cGDCombiner mCombiner;
    bool mbInitialised = false;
};
