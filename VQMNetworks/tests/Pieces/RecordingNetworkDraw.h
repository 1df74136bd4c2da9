/*
 * Captures what network pieces draw, so that a test can check textures, states and vertices
 * without a graphics device. One object plays both the renderer handed to a piece and the draw
 * context. Texture, render state, wrap and vertex buffer stay as last set, and a triangle draw
 * copies what applies to it into mDrawn. Quads, strips and model meshes fall through to the null
 * context and leave no trace.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cIQ3DModelRenderer.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/cIVQMNetworkDrawContext.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"
#include "VQMNetworks/tests/Pieces/NullVQMNetworkDrawContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Lights each corner by its x and z and each part by its facing.
class cGradientLighting : public cUncounted<cNullVQMLightingManager>
{
public:
    void GetTerrainLighting(const cQ3DVector3& position, uint8& r, uint8& g, uint8& b) override
    {
        ++mCalls;
        // Corner (40, 56) gets red 40 and green 56, so a vertex colour tells where it was lit.
        // Coordinates must stay within 0 to 255 to fit the byte.
        r = uint8(position.x);
        g = uint8(position.z);
        b = 7;
    }
    void GetColor(const cQ3DVector3&, const cQ3DVector3& normal, uint8& r, uint8& g, uint8& b) override
    {
        // Maps a component from -1 to 1 onto 0 to 200: a normal of {0, 1, 0} gives 100, 200, 100.
        r = uint8(100 * normal.x + 100);
        g = uint8(100 * normal.y + 100);
        b = uint8(100 * normal.z + 100);
    }
    int mCalls = 0;
};

// The draw context as the pieces see it, and the renderer that hands it
// over: notes what is drawn with which texture and state.
class cRecordingDraw : public cUncounted<cNullVQMNetworkDrawContext>, public cIQ3DModelRenderer
{
public:
    struct cDrawn
    {
        uint32 mTexture;
        eRenderState mState;
        std::vector<uint16> mIndices;
        // The vertices drawn, as they were at the draw.
        std::vector<sVF_V3F_C4UB_T2F> mVertices;
    };

    cIVQMLightingManager* GetLightingManager(cIQ3DModelRenderer*) override { return &mLighting; }
    void SetRenderState(cIQ3DModelRenderer*, eRenderState state) override { mState = state; }
    void ResetModelViewTransform(cIQ3DModelRenderer*) override {}
    void SetSelfLitShade(cIQ3DModelRenderer*, const cQ3DVector3&) override { mShades.push_back("self-lit"); }
    void ResetShade(cIQ3DModelRenderer*) override { mShades.push_back("reset"); }
    void SetTextureSampling(cIQ3DModelRenderer*, eTextureWrap wrap) override { mWrap = wrap; }
    void SetTexture(cIQ3DModelRenderer*, const cQ3DTextureBinding* texture) override
    {
        mTexture = texture ? texture->GetTextureID() : 0;
    }
    void SetVertexBuffer(cIQ3DModelRenderer*, const sVF_V3F_C4UB_T2F* vertices, int count) override
    {
        // Just the pointer is kept, so the vertices must live until the draw, which copies them.
        mpVertices = vertices;
        mVertexCount = count;
    }
    void DrawIndexedTriangles(cIQ3DModelRenderer*, const uint16* indices, int count) override
    {
        // Indexed draws are expected with clamped textures, DrawTriangles with repeating ones; a
        // piece that forgets to switch the wrap fails here.
        EXPECT_EQ(mWrap, kWrapClamp);
        mDrawn.push_back(
            {mTexture, mState, {indices, indices + count}, {mpVertices, mpVertices + mVertexCount}});
    }
    void DrawTriangles(cIQ3DModelRenderer*, const sVF_V3F_C4UB_T2F* vertices, int count) override
    {
        EXPECT_EQ(mWrap, kWrapRepeat);
        // No indices, and the vertices come from the argument, not from the buffer set before.
        mDrawn.push_back({mTexture, mState, {}, {vertices, vertices + count}});
    }

    void RenderModelInstance(cIQ3DModelInstance*, cIQ3DMeshAndMaterial*, VQMDrawAttributes*, bool) override {}
    int32 GetZoom() const override { return mZoom; }
    int32 GetRotation() const override { return 0; }
    cQ3DCamera* GetCamera() const override { return nullptr; }
    float GetPixelWorldSize() const override { return 1.0f; }
    void RenderSprite(cIQ3DModelInstance*, const VQMDrawAttributes&, uint32, const cQ3DSpriteVertex*) override
    {
    }

    std::vector<uint32> DrawnTextures() const
    {
        std::vector<uint32> textures;
        for (const cDrawn& drawn : mDrawn)
            textures.push_back(drawn.mTexture);
        return textures;
    }

    int32 mZoom = 4;
    cGradientLighting mLighting;
    std::vector<cDrawn> mDrawn;
    std::vector<std::string> mShades;

private:
    // kRenderStateCount marks a draw made before any state was set.
    eRenderState mState = kRenderStateCount;
    eTextureWrap mWrap = kWrapClamp;
    uint32 mTexture = 0;
    const sVF_V3F_C4UB_T2F* mpVertices = nullptr;
    int mVertexCount = 0;
};
