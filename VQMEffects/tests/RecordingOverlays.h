/*
 * Stands in for the terrain's overlay managers and keeps the decals that effects add, so that
 * tests can inspect them. The binding and texture forms of AddDecal and AddRingDecal build an
 * entry with Made and store it with Keep, whose index serves as the handle for the later moves,
 * updates and setters. The other ways of adding return kInvalidHandle and store nothing. The
 * terrain view at the end holds four such managers and picks one by type.
 */
#pragma once
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"

#include <array>
#include <vector>

// An overlay manager that keeps every decal it is given, with its record,
// alpha, colour, draw mode and flags. A decal of kRefusedTexture is refused;
// a handle is the decal's index.
class cRecordingOverlays : public cITRNOverlayManager
{
public:
    static constexpr uint32 kRefusedTexture = 0xBAD;

    // The defaults are what the getters report until a setter is called: full alpha, white,
    // kDrawMode0 and no flags.
    struct cDecal
    {
        uint32 mTexture = 0;
        const cQ3DTextureBinding* mpBinding = nullptr;
        bool mbRing = false;
        cDecalInfo mInfo;
        float mAlpha = 1.0f;
        cQ3DVector3 mColor{1.0f, 1.0f, 1.0f};
        tDrawMode mDrawMode = kDrawMode0;
        uint32 mFlags = 0;
        bool mbRemoved = false;
        // Record writes after the decal was added.
        int32 mUpdates = 0;
    };

    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return uint32(++mRefCount); }
    // The count is kept for inspection and frees nothing at zero, because the managers are plain
    // members of the terrain view.
    uint32 Release() override { return uint32(--mRefCount); }

    uint32 AddDecal(uint32 texture, const cQ3DVector2& pos, float size, float rotation) override
    {
        // This is the one place that checks for the refused texture; a ring decal with the same id
        // is kept.
        return texture == kRefusedTexture ? kInvalidHandle
                                          : Keep(Made(texture, nullptr, false), pos, size, rotation);
    }
    uint32 AddDecal(const cHBPersistResourceKey&, const cQ3DVector2&, float, float) override
    {
        return kInvalidHandle;
    }
    uint32 AddDecal(const cQ3DTextureBinding* binding, const cQ3DVector2& pos, float size,
                    float rotation) override
    {
        return Keep(Made(0, binding, false), pos, size, rotation);
    }
    uint32 AddDecal(const cIVQMCachedStringTexture*, const cQ3DVector2&, float, float) override
    {
        return kInvalidHandle;
    }
    uint32 AddRingDecal(uint32 texture, const cQ3DVector2& pos, float size, float rotation) override
    {
        return Keep(Made(texture, nullptr, true), pos, size, rotation);
    }
    uint32 AddHeightMap(uint32) override { return kInvalidHandle; }
    uint32 AddShadowDecal(uint32, const cQ3DVector2&, float, float, bool) override { return kInvalidHandle; }
    uint32 AddShadowDecal(const cHBPersistResourceKey&, const cQ3DVector2&, float, float, bool) override
    {
        return kInvalidHandle;
    }
    uint32 AddShadow(const cQ3DTextureBinding*, int, const cQ3DVector3*, const cQ3DVector2*,
                     const cQ3DBoundingBox&, const cQ3DTransform&) override
    {
        return kInvalidHandle;
    }
    void MoveDecal(uint32 handle, const cQ3DVector2& pos) override
    {
        // The handle is used as an index without a range check, so it has to come from a
        // successful add and not be kInvalidHandle. The second coordinate of the position is the
        // ground's z: (3, 7) sets x = 3 and z = 7. A move does not count in mUpdates.
        mDecals[handle].mInfo.x = pos.x;
        mDecals[handle].mInfo.z = pos.y;
    }
    void UpdateDecalInfo(uint32 handle, const cDecalInfo& info) override
    {
        // Replaces the whole record, so size and rotation have to be filled in as well as the
        // position.
        mDecals[handle].mInfo = info;
        ++mDecals[handle].mUpdates;
    }
    void DecalInfo(uint32 handle, cDecalInfo* info) const override { *info = mDecals[handle].mInfo; }
    // The entry is marked and not erased, since erasing would shift the indices that serve as
    // handles to later decals. Its last values remain readable.
    void RemoveOverlay(uint32 handle) override { mDecals[handle].mbRemoved = true; }
    void SetOverlayEnabled(uint32, bool) override {}
    void SetOverlayAlpha(uint32 handle, float alpha) override { mDecals[handle].mAlpha = alpha; }
    void SetOverlayColor(uint32 handle, const cQ3DVector3& colour) override
    {
        mDecals[handle].mColor = colour;
    }
    void SetOverlayDrawMode(uint32 handle, tDrawMode mode) override { mDecals[handle].mDrawMode = mode; }
    void SetOverlayFlags(uint32 handle, uint32 flags) override { mDecals[handle].mFlags = flags; }
    void SetHeightMapParams(uint32, float, float) override {}
    // Enabling is not recorded, so this answers true even after SetOverlayEnabled with false or a
    // removal.
    bool OverlayIsEnabled(uint32) const override { return true; }
    float OverlayAlpha(uint32 handle) const override { return mDecals[handle].mAlpha; }
    cQ3DVector3 OverlayColor(uint32 handle) const override { return mDecals[handle].mColor; }
    tDrawMode OverlayDrawMode(uint32 handle) const override { return mDecals[handle].mDrawMode; }
    uint32 OverlayFlags(uint32 handle) const override { return mDecals[handle].mFlags; }
    void GetStatsString(cJXString&) override {}

    // The decals still shown.
    int32 Shown() const
    {
        int32 shown = 0;
        for (const cDecal& decal : mDecals)
            shown += decal.mbRemoved ? 0 : 1;
        return shown;
    }

    // Adding a decal can move the storage, so references into it should not be held across an add.
    std::vector<cDecal> mDecals;
    int32 mRefCount = 0;

private:
    static cDecal Made(uint32 texture, const cQ3DTextureBinding* binding, bool ring)
    {
        cDecal decal;
        decal.mTexture = texture;
        decal.mpBinding = binding;
        decal.mbRing = ring;
        return decal;
    }
    uint32 Keep(cDecal decal, const cQ3DVector2& pos, float size, float rotation)
    {
        decal.mInfo.x = pos.x;
        decal.mInfo.z = pos.y;
        decal.mInfo.size = size;
        decal.mInfo.rotation = rotation;
        mDecals.push_back(decal);
        // The index of the entry just added: the first decal gets 0, the second 1.
        return uint32(mDecals.size() - 1);
    }
};

// A terrain view with one recording overlay manager of each type.
class cOverlayTerrainView : public cNullTRNTerrainView
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // The view is not counted: a test owns it and has to keep it alive while effects use it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cITRNOverlayManager* GetOverlayManager(tOverlayManagerType type) const override
    {
        // The mask keeps any type within the four managers, so 5 would select the one at 1. The
        // cast is needed because this method is const while callers add decals through the result.
        return const_cast<cRecordingOverlays*>(&mOverlays[size_t(type) & 3]);
    }

    std::array<cRecordingOverlays, 4> mOverlays;
};
