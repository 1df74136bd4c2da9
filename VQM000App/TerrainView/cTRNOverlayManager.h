#pragma once
#include "HBFrame/Graphic/cGDCombiner.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/City/cVQMSlotArray.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQMLib/Drawing/cIVQMCachedStringTexture.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"

#include <vector>

class cIQ3DTextureBindingFactory;
class cIVQMLightingManager;
class cTRNTerrainView3D;
class cTRNVertBufExtn;

// Lays textures over the terrain by drawing the ground (or water) under each
// overlay's cell rectangle again with the overlay's texture. A static
// manager's overlays go into the renderer's cached image, so each change
// asks the terrain to redisplay the cells it touches; a dynamic manager's
// are drawn every frame.
class cTRNOverlayManager : public cITRNOverlayManager, public cVQMViewObject3D, public cIHBMessageTarget2
{
public:
    // A handle with this bit names a decal; a decal's overlay field with it
    // names a ring.
    static constexpr uint32 kDecalBit = 0x80000000;
    // A handle's low bits are its slot; the bits between them and kDecalBit
    // count the slot's reuses, so that a handle kept past its removal names
    // nothing rather than the slot's next occupant.
    static constexpr uint32 kSlotMask = 0x00FFFFFF;
    static constexpr uint32 kGenerationShift = 24;
    static constexpr uint32 kGenerationMask = 0x7F;
    static constexpr uint32 kMsgRenderPropertiesChanged = 0xC9F775BB;
    // The soft dark square every shadow is drawn through.
    static constexpr uint32 kGenericShadowTextureID = 0xAA592B77;
    static constexpr uint32 kShapeTextureType = 0x7AB50E44;
    static constexpr int kRingPieces = 8;
    static constexpr int kDrawModeCount = 5;

    // Overlay flags.
    static constexpr uint8 kEnabled = 0x01;
    static constexpr uint8 kTiled = 0x02;
    static constexpr uint8 kShadow = 0x08;
    static constexpr uint8 kDecalPass = 0x10;
    static constexpr uint8 kHeightMapMapping = 0x20;
    static constexpr uint8 kSelfLit = 0x40;
    static constexpr uint8 kInSnapshots = 0x80;

    struct cOverlay
    {
        int32 mLink = -1;
        uint8 mFlags = kEnabled;
        uint8 mDrawMode = 0;
        // In cells, right and bottom exclusive.
        cJXRect mRect;
        cQ3DMatrix4 mTextureMatrix;
        // The second stage's mapping into the generic shadow texture.
        cQ3DMatrix4 mShadowMatrix;
        float mAlpha = 1.0f;
        cQ3DVector3 mColor{1.0f, 1.0f, 1.0f};
        cJXAutoRefCount<cQ3DTextureBinding> mpTexture;
        // Drawn when there is no binding.
        cJXAutoRefCount<cIVQMCachedStringTexture> mpTextTexture;

        cOverlay();
    };

    struct cDecal
    {
        int32 mLink = -1;
        float mX = 0.0f;
        float mZ = 0.0f;
        float mSize = 0.0f;
        float mRotation = 0.0f;
        float mAspectScale = 1.0f;
        float mURepeat = 1.0f;
        float mVRepeat = 1.0f;
        float mUOffset = 0.0f;
        float mVOffset = 0.0f;
        // The texture's height over its width.
        float mAspect = 1.0f;
        // An overlay index, or a ring index with kDecalBit.
        uint32 mOverlay = kInvalidHandle;
    };

    struct cRingDecal
    {
        int32 mLink = -1;
        uint32 mOverlays[kRingPieces] = {};
    };

    cTRNOverlayManager();
    ~cTRNOverlayManager() override;
    cTRNOverlayManager(const cTRNOverlayManager&) = delete;
    cTRNOverlayManager& operator=(const cTRNOverlayManager&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cITRNOverlayManager.
    uint32 AddDecal(uint32 textureInstance, const cQ3DVector2& pos, float size, float rotation) override;
    uint32 AddDecal(const cHBPersistResourceKey& key, const cQ3DVector2& pos, float size,
                    float rotation) override;
    uint32 AddDecal(const cQ3DTextureBinding* binding, const cQ3DVector2& pos, float size,
                    float rotation) override;
    uint32 AddDecal(const cIVQMCachedStringTexture* text, const cQ3DVector2& pos, float size,
                    float rotation) override;
    uint32 AddRingDecal(uint32 textureInstance, const cQ3DVector2& pos, float size, float rotation) override;
    uint32 AddHeightMap(uint32 textureInstance) override;
    uint32 AddShadowDecal(uint32 textureInstance, const cQ3DVector2& pos, float size, float rotation,
                          bool flipV) override;
    uint32 AddShadowDecal(const cHBPersistResourceKey& key, const cQ3DVector2& pos, float size,
                          float rotation, bool flipV) override;
    uint32 AddShadow(const cQ3DTextureBinding* binding, int vertexCount, const cQ3DVector3* vertices,
                     const cQ3DVector2* uvs, const cQ3DBoundingBox& bounds,
                     const cQ3DTransform& transform) override;
    void MoveDecal(uint32 handle, const cQ3DVector2& pos) override;
    void UpdateDecalInfo(uint32 handle, const cDecalInfo& info) override;
    void DecalInfo(uint32 handle, cDecalInfo* info) const override;
    void RemoveOverlay(uint32 handle) override;
    void SetOverlayEnabled(uint32 handle, bool enabled) override;
    void SetOverlayAlpha(uint32 handle, float alpha) override;
    void SetOverlayColor(uint32 handle, const cQ3DVector3& colour) override;
    void SetOverlayDrawMode(uint32 handle, tDrawMode mode) override;
    void SetOverlayFlags(uint32 handle, uint32 flags) override;
    void SetHeightMapParams(uint32 handle, float range, float base) override;
    bool OverlayIsEnabled(uint32 handle) const override;
    float OverlayAlpha(uint32 handle) const override;
    cQ3DVector3 OverlayColor(uint32 handle) const override;
    tDrawMode OverlayDrawMode(uint32 handle) const override;
    uint32 OverlayFlags(uint32 handle) const override;
    void GetStatsString(cJXString& text) override;

    bool DoMessage(cIHBMessage2* message) override;
    // Draws the overlays; always true.
    bool Update(VQMDrawContext* context) override;
    // Overlays are never picked.
    bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext* context,
              float* hit) override;

    bool Init(cTRNTerrainView3D* view, bool dynamic, bool onWater);
    bool Shutdown();
    bool IsInitialized() const { return mbInitialized; }
    bool IsDynamic() const { return mbDynamic; }
    bool IsOnWater() const { return mbOnWater; }

    // The overlay a handle stands for (a ring's first piece); null for a
    // handle that names nothing in use.
    const cOverlay* FindOverlay(uint32 handle) const;
    // The overlay indices of a ring decal's pieces; false for any other handle.
    bool RingOverlays(uint32 handle, uint32 (&out)[kRingPieces]) const;
    // The overlays under the terrain view's culling window, each once.
    void SDSFindOverlaysToDraw(std::vector<uint32>& list);
    // Every overlay in use, in index order.
    void FindAllOverlays(std::vector<uint32>& list) const;
    // What the last decal and shadow passes drew.
    int DecalsDrawn() const { return mDecalsDrawn; }
    int ShadowsDrawn() const { return mShadowsDrawn; }
    const cVQMPackedRenderState& RenderState(int drawMode) const { return mRenderStates[drawMode]; }

private:
    // What a handle names once resolved.
    struct cTarget
    {
        enum tKind
        {
            kNothing,
            kOverlay,
            kRing,
        } mKind = kNothing;
        uint32 mIndex = 0;
    };
    cTarget Resolve(uint32 handle) const;
    // The decal index of a decal handle in use, else -1.
    int64 DecalIndex(uint32 handle) const;
    // The overlay index of an overlay handle in use, else -1.
    int64 OverlayIndex(uint32 handle) const;
    // The handle of a slot in use: its index with the slot's generation.
    static uint32 HandleOf(const std::vector<uint8>& generations, uint32 index, uint32 bits);
    // Whether the handle's generation is its slot's current one.
    static bool IsCurrent(const std::vector<uint8>& generations, uint32 handle);
    // Moves a freed slot to its next generation.
    static void Retire(std::vector<uint8>& generations, uint32 index);
    // Calls apply for the handle's overlay, or for each piece of its ring.
    template <class tApply> void ForEachOverlay(uint32 handle, tApply&& apply);

    // Adding.
    using tBinding = cJXAutoRefCount<cQ3DTextureBinding>;
    // Empty when the factory has none.
    tBinding BindingFor(uint32 textureInstance) const;
    tBinding BindingFor(const cHBPersistResourceKey& key) const;
    float AspectOf(const cQ3DTextureBinding* binding) const;
    static cDecal MakeDecal(const cQ3DVector2& pos, float size, float rotation, float aspect);
    // A default overlay with the texture and these flags added.
    static cOverlay MakeOverlay(const cQ3DTextureBinding* binding, uint8 flags);
    uint32 AddDecalWith(const cQ3DTextureBinding* binding, const cIVQMCachedStringTexture* text,
                        const cQ3DVector2& pos, float size, float rotation);
    uint32 AddOverlay(const cQ3DTextureBinding* binding, const cJXRect& rect, const cQ3DMatrix4& matrix,
                      uint8 flags);
    uint32 AddDecalRecord(const cDecal& decal);

    // Mapping.
    void UpdateDecal(cDecal& decal, bool staticUpdate);
    void UpdateRingDecalOverlays(const cRingDecal& ring, const float (&cells)[4], bool staticUpdate);
    void PlaceOverlay(uint32 index, const cJXRect& rect, bool staticUpdate);
    bool StaticUpdates() const { return !mbDynamic; }
    cJXRect CalcShadowTerrainRect(const cQ3DVector3& direction, const cQ3DBoundingBox& bounds) const;
    cIVQMLightingManager* LightingManager(VQMDrawContext* context) const;

    // The static cell index and redisplays.
    cJXRect ClipToTerrain(const cJXRect& rect) const;
    void RegisterOverlay(uint32 index);
    void RedisplayStaticOverlay(uint32 index);
    void RedisplayRect(const cJXRect& rect);
    void UpdateStaticOverlayRect(uint32 index, const cJXRect& rect);
    // Calls visit with the cell index's bucket of each cell of the rectangle.
    template <class tVisit> void ForEachBucket(const cJXRect& rect, tVisit&& visit);
    void SDSAdd(uint32 index, const cJXRect& rect);
    void SDSRemove(uint32 index, const cJXRect& rect);
    void RedisplayIfStatic(uint32 index);
    void RemoveOneOverlay(uint32 index);
    void ReadRenderProperties(bool withCulling);

    // Drawing.
    void InitDrawStates();
    void DrawOverlays(VQMDrawContext* context);
    void DrawDecals(const cQ3DMatrix4& inverseModelView, VQMDrawContext* context,
                    const std::vector<uint32>& list);
    void DrawShadowsRough(const cQ3DMatrix4& inverseModelView, VQMDrawContext* context,
                          const std::vector<uint32>& list);
    void DrawShadows(const cQ3DMatrix4& inverseModelView, VQMDrawContext* context,
                     const std::vector<uint32>& list);
    struct cShadowParams
    {
        float mStrength = 0.0f;
        float mReference = 0.0f;
        cQ3DVector3 mColor;
    };
    // The shadows' render state and the lighting's shadow colour; false,
    // with nothing set, without a lighting manager.
    bool BeginShadowPass(VQMDrawContext* context, cShadowParams& params);
    void SetShadowStrength(VQMDrawContext* context, const cShadowParams& params, float strength);
    void DrawRect(VQMDrawContext* context, const cJXRect& rect);
    void DrawMixedWaterAndLandRect(VQMDrawContext* context, const cJXRect& rect);
    float ShadowStrengthAt(VQMDrawContext* context, const cJXRect& rect, float base) const;
    uint32 TextureIdOf(cOverlay& overlay) const;
    bool IsDrawable(const cOverlay& overlay, uint8 flags) const;

    bool mbInitialized = false;
    bool mbDynamic = false;
    bool mbOnWater = false;
    int mShadowQuality = 2;
    int mShadowDebug = 0;
    bool mbUseCulling = true;
    cVQMPackedRenderState mRenderStates[kDrawModeCount];
    cGDCombiner mShadowStage0Combiner{};
    cGDCombiner mGenericShadowStage1Combiner{};
    cGDCombiner mGenericShadowAloneCombiner{};
    uint32 mCellsX = 0;
    uint32 mCellsZ = 0;
    float mCellWidth = 16.0f;
    float mInverseCellWidth = 1.0f / 16.0f;
    cJXRect mTerrainRect;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cJXAutoRefCount<cTRNTerrainView3D> mpView;
    cJXAutoRefCount<cIQ3DTextureBindingFactory> mpBindings;
    cTRNVertBufExtn* mpVertBufExtn = nullptr;
    cVQMSlotArray<cOverlay> mOverlays;
    cVQMSlotArray<cDecal> mDecals;
    cVQMSlotArray<cRingDecal> mRings;
    // Per overlay and per decal slot, how often it has been freed (modulo
    // kGenerationMask + 1); a slot never freed has none.
    std::vector<uint8> mOverlayGenerations;
    std::vector<uint8> mDecalGenerations;
    cJXAutoRefCount<cQ3DTextureBinding> mpGenericShadowTexture;
    int mDecalsDrawn = 0;
    int mShadowsDrawn = 0;
    uint16 mPassNumber = 0;
    // Per overlay, the culling pass that last listed it. Kept apart from the
    // records so that a pass over many cells touches little memory.
    std::vector<uint16> mFrameStamps;
    // Per cell, x + z * cells along x: the overlays over it, newest last.
    std::vector<std::vector<uint32>> mCellIndex;

    // Filled by each manager's draw in turn.
    static inline std::vector<uint32> sOverlaysToDraw;
};
