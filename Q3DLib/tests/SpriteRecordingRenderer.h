/*
 * Captures sprite drawing for later inspection: a caller draws through the renderer interface,
 * RenderSprite appends one entry to mDrawn, and the entries are read back in drawing order. Model
 * instances are ignored. Zoom, rotation and pixel size are plain public fields that the getters
 * answer, so a test may change them between draws.
 */
#pragma once
#include "Q3DLib/cIQ3DModelRenderer.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DSpriteVertex.h"

#include <algorithm>
#include <vector>

// A draw context that notes the sprites drawn through it.
class cSpriteRecordingRenderer : public cIQ3DModelRenderer
{
public:
    struct cDrawn
    {
        uint32 mTextureID;
        VQMDrawAttributes mAttributes;
        cQ3DSpriteVertex mVertices[4];
    };

    // Looking down at 45 degrees, as the city view does at its nearest zoom.
    cSpriteRecordingRenderer()
    {
        // The member initialiser has already made the camera when this body runs; the reference
        // taken here is the one the destructor gives back.
        mpCamera->AddRef();
        mpCamera->SetPosition({0, 10, 10});
        mpCamera->LookAt({0, 0, 0}, {0, 1, 0});
    }
    ~cSpriteRecordingRenderer() override { mpCamera->Release(); }

    void RenderModelInstance(cIQ3DModelInstance*, cIQ3DMeshAndMaterial*, VQMDrawAttributes*, bool) override {}
    int32 GetZoom() const override { return mZoom; }
    int32 GetRotation() const override { return mRotation; }
    cQ3DCamera* GetCamera() const override { return mpCamera; }
    float GetPixelWorldSize() const override { return mPixelWorldSize; }
    void RenderSprite(cIQ3DModelInstance*, const VQMDrawAttributes& attributes, uint32 textureID,
                      const cQ3DSpriteVertex* vertices) override
    {
        cDrawn drawn{textureID, attributes, {}};
        // Exactly four vertices are read, so the caller's array must hold at least four; the copy
        // outlives that array.
        std::copy(vertices, vertices + 4, drawn.mVertices);
        mDrawn.push_back(drawn);
    }

    int32 mZoom = 4;
    int32 mRotation = 0;
    float mPixelWorldSize = 0.25f;
    cQ3DCamera* mpCamera = new cQ3DCamera;
    std::vector<cDrawn> mDrawn;
};
