#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"

class cIVQMCachedStringTexture;
class cJXString;
class cQ3DTextureBinding;
struct cHBPersistResourceKey;
struct cQ3DBoundingBox;
struct cQ3DTransform;

// Textures laid over the terrain's surface: decals, ring decals, shadows and
// height maps. Adding returns a handle (kInvalidHandle on failure); every
// other operation takes one. Positions are world x and z in metres, sizes in
// metres and rotations in turns.
class cITRNOverlayManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x895D6544;
    static constexpr uint32 kInvalidHandle = 0xFFFFFFFF;

    // The public, changeable part of a decal.
    struct cDecalInfo
    {
        float x = 0.0f;
        float z = 0.0f;
        float size = 0.0f;
        float rotation = 0.0f;
        float aspectScale = 1.0f;
        float uRepeat = 1.0f;
        float vRepeat = 1.0f;
        float uOffset = 0.0f;
        float vOffset = 0.0f;
    };

    // Selects one of the manager's packed render states; 4 is the shadows'.
    enum tDrawMode
    {
        kDrawMode0 = 0,
        kDrawMode1 = 1,
        kDrawMode2 = 2,
        kDrawMode3 = 3,
        kDrawModeShadow = 4,
    };

    virtual uint32 AddDecal(uint32 textureInstance, const cQ3DVector2& pos, float size, float rotation) = 0;
    virtual uint32 AddDecal(const cHBPersistResourceKey& key, const cQ3DVector2& pos, float size,
                            float rotation) = 0;
    virtual uint32 AddDecal(const cQ3DTextureBinding* binding, const cQ3DVector2& pos, float size,
                            float rotation) = 0;
    virtual uint32 AddDecal(const cIVQMCachedStringTexture* text, const cQ3DVector2& pos, float size,
                            float rotation) = 0;
    // Drawn as eight pieces around its empty middle.
    virtual uint32 AddRingDecal(uint32 textureInstance, const cQ3DVector2& pos, float size,
                                float rotation) = 0;
    // Covers the whole terrain; its texture follows the ground's height.
    virtual uint32 AddHeightMap(uint32 textureInstance) = 0;
    // A shape-file texture of the binding factory's group; flipV turns v into 1 - v.
    virtual uint32 AddShadowDecal(uint32 textureInstance, const cQ3DVector2& pos, float size, float rotation,
                                  bool flipV) = 0;
    virtual uint32 AddShadowDecal(const cHBPersistResourceKey& key, const cQ3DVector2& pos, float size,
                                  float rotation, bool flipV) = 0;
    // A model's shadow projected onto the ground; returns an overlay handle.
    virtual uint32 AddShadow(const cQ3DTextureBinding* binding, int vertexCount, const cQ3DVector3* vertices,
                             const cQ3DVector2* uvs, const cQ3DBoundingBox& bounds,
                             const cQ3DTransform& transform) = 0;

    virtual void MoveDecal(uint32 handle, const cQ3DVector2& pos) = 0;
    virtual void UpdateDecalInfo(uint32 handle, const cDecalInfo& info) = 0;
    virtual void DecalInfo(uint32 handle, cDecalInfo* info) const = 0;
    virtual void RemoveOverlay(uint32 handle) = 0;

    virtual void SetOverlayEnabled(uint32 handle, bool enabled) = 0;
    virtual void SetOverlayAlpha(uint32 handle, float alpha) = 0;
    virtual void SetOverlayColor(uint32 handle, const cQ3DVector3& colour) = 0;
    virtual void SetOverlayDrawMode(uint32 handle, tDrawMode mode) = 0;
    // Bit 0 makes the overlay self-lit; nothing clears it.
    virtual void SetOverlayFlags(uint32 handle, uint32 flags) = 0;
    // The height map's texture: u = (x + z) / range, v = 1 - (y - base) / range.
    virtual void SetHeightMapParams(uint32 handle, float range, float base) = 0;

    virtual bool OverlayIsEnabled(uint32 handle) const = 0;
    virtual float OverlayAlpha(uint32 handle) const = 0;
    virtual cQ3DVector3 OverlayColor(uint32 handle) const = 0;
    virtual tDrawMode OverlayDrawMode(uint32 handle) const = 0;
    // 1 for a self-lit overlay, else 0.
    virtual uint32 OverlayFlags(uint32 handle) const = 0;

    // "N decals, M shadows" drawn in the last pass.
    virtual void GetStatsString(cJXString& text) = 0;
};
