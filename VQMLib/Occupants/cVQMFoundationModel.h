#pragma once
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"

class cIVQMLightingManager;
class cQ3DTextureBinding;
class cVQMPackedRenderState;
class cIVQMDrawContext;

// The drawn block of a foundation: four textured sides from its top down to
// below the lowest ground around it, in whole 16 m steps, and a textured top.
class cVQMFoundationModel : public cQ3DModelInstanceBasic
{
public:
    static constexpr int kZoomLevels = 5;
    // Stand-ins bound when a side or top texture cannot be had, plus the zoom.
    static constexpr uint32 kFallbackSideTexture = 0x69F20000;
    static constexpr uint32 kFallbackTopTexture = 0x0912220F;
    static constexpr uint32 kUnboundSortValue = 0xE9862AB6;
    static constexpr uint32 kSortValueBits = 0x2AB6;

    struct cVertex
    {
        float x, y, z;
        uint8 rgba[4];
        float u, v;
    };

    cVQMFoundationModel() = default;

    void GetWorldBounds(cQ3DBoundingBox& out) override;
    // Foundations are never picked.
    bool Pick(cVQMPickContext* context) override;
    int32 Draw(cIQ3DModelRenderer* context, bool skip) override;
    uint32 GetSortValue(uint32& out) const override;
    cIQ3DResModel* GetResModel() const override { return nullptr; }

    void SetWorldBounds(const cQ3DBoundingBox& bounds);
    // A null list leaves those IDs as they are.
    void SetTextureIDs(const uint32* side, const uint32* top);
    // Metres covered by one repetition of the top texture.
    void SetTextureWorldSize(float x, float z);
    // Lowers the base to below the lowest ground around the footprint; true
    // when the sides were rebuilt.
    bool AdjustHeightToTerrain(bool force);
    void SetupVertices(bool shape, bool light, cIVQMLightingManager* lighting);
    void SetupTextures(int oldZoom, int zoom);
    void DoZoomChange(int oldZoom, int zoom, cIVQMDrawContext* context);
    static void SetupPackedRenderState();

    const cVertex* SideVertices(int face) const { return mSideVertices[face]; }
    const cVertex* TopVertices() const { return mTopVertices; }
    const cQ3DTextureBinding* SideBinding() const { return mpSideBinding; }
    const cQ3DTextureBinding* TopBinding() const { return mpTopBinding; }
    uint32 SideTextureID(int zoom) const { return mSideTextureIDs[zoom]; }
    uint32 TopTextureID(int zoom) const { return mTopTextureIDs[zoom]; }

protected:
    ~cVQMFoundationModel() override;

private:
    static cVQMPackedRenderState& SharedRenderState();
    static bool& SharedRenderStateReady();
    void SetupShape();
    void SetupLighting(cIVQMLightingManager* lighting);
    void TakeVisibleEdges(cIVQMDrawContext* context);
    static void Rebind(cQ3DTextureBinding*& binding, uint32& textureID, uint32 fallback);
    void DrawFaces(cIVQMDrawContext& context);

    cQ3DBoundingBox mWorldBounds = cQ3DBoundingBox::Empty();
    int8 mCurrentZoom = -1;
    int8 mCurrentRotation = -1;
    bool mZoomEntered[kZoomLevels] = {};
    int32 mVisibleEdges[2] = {0, 1};
    float mTextureWorldSize[2] = {16.0f, 16.0f};
    uint32 mSideTextureIDs[kZoomLevels] = {};
    cQ3DTextureBinding* mpSideBinding = nullptr;
    cVertex mSideVertices[4][4] = {};
    uint32 mTopTextureIDs[kZoomLevels] = {};
    cQ3DTextureBinding* mpTopBinding = nullptr;
    cVertex mTopVertices[4] = {};
};
