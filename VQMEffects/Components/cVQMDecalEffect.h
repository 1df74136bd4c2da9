#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQMEffects/Components/cIVQMComponentEffect.h"
#include "VQMEffects/Records/cVQMDecalDescription.h"

class cJXRandom;

// A texture laid flat on the ground or the water at its effect's place, as
// one overlay of the terrain view that the decal keeps placed and coloured
// over a life that loops, runs once or holds at its end. The effects
// manager keeps decals in a pool and updates the started ones every frame.
class cVQMDecalEffect : public cIVQMComponentEffect
{
public:
    static constexpr uint32 kNoDecal = cITRNOverlayManager::kInvalidHandle;
    static constexpr uint32 kRandomSalt = 0xAC09C20E;
    // Parameters the decal takes.
    static constexpr tParamType kAlphaParam = 3;
    static constexpr tParamType kTextureParam = 6;
    static constexpr tParamType kCellRectParam = 12;
    static constexpr tParamType kLODScaleParam = 258;
    static constexpr float kCellSize = 16.0f;
    static constexpr float kShortestLife = 0.0001f;

    cVQMDecalEffect() = default;
    cVQMDecalEffect(const cVQMDecalEffect&) = delete;
    cVQMDecalEffect& operator=(const cVQMDecalEffect&) = delete;

    void Start(tTransitionType transition) override;
    void Stop(tTransitionType transition) override;
    bool IsStarted() const override { return mbStarted; }
    void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) override;
    // The decal's work is done in Update, once a frame.
    void ApplyEffect(float) override {}
    bool SetFloatParams(tParamType type, const float* values, int count) override;
    bool SetVoidParams(tParamType type, void* const* values, int count) override;
    uint32 AddRef() override { return uint32(++mRefCount); }
    uint32 Release() override;
    uint32 RefCount() const { return uint32(mRefCount); }

    virtual void Update(float seconds);

    void Init();
    void Shutdown();
    // Drops the texture given by parameter, so that comes after this.
    void SetDescription(const cVQMDecalDescription& description);

    const cVQMDecalDescription& Description() const { return mDescription; }
    uint32 DecalID() const { return mDecalID; }

    // Shared by every decal.
    static cJXRandom& Random();

protected:
    ~cVQMDecalEffect() override;

private:
    bool HasFlag(uint32 flag) const { return (mDescription.mFlags & flag) != 0; }
    // Life fraction t of the age, or a negative value once a single life ended.
    float LifeFraction() const;
    float SizeAt(float t) const;
    float RotationAt(float t) const;
    float AlphaAt(float t) const;
    // Aspect, texture scale and offset at t, over the record as it stands.
    void ShapeAt(float t, cITRNOverlayManager::cDecalInfo& info) const;
    void PlaceCellRect(const float* edges);
    uint32 AddOverlay(float size, float rotation) const;

    int32 mRefCount = 0;
    bool mbStarted = false;
    cVQMDecalDescription mDescription;
    uint32 mDecalID = kNoDecal;
    float mCenter[2] = {0.0f, 0.0f};
    float mSize = 1.0f;
    // Turns.
    float mRotationOffset = 0.0f;
    float mAlphaRandom = 1.0f;
    float mSizeRandom = 1.0f;
    float mRotateRandom = 1.0f;
    float mRepeatScale = 1.0f;
    float mAspectScale = 1.0f;
    float mAlphaScale = 1.0f;
    float mSizeScale = 1.0f;
    // Centre and size are the city's or a cell rectangle's; moves are ignored.
    bool mbPlacementFixed = false;
    float mAge = 0.0f;
    float mLifeRate = 1.0f;
    cJXAutoRefCount<cQ3DTextureBinding> mpTextureBinding;
    cJXAutoRefCount<cITRNOverlayManager> mpOverlayManager;
};
