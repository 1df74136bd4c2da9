/*
 * Stands in for the terrain overlay manager so a test can drive code that places overlays and then
 * read back what it did. The adds by key and by text go through Keep, which appends to mDecals and
 * returns the index; the move, info, alpha and colour setters come back through Find with that
 * index. Entries are flagged on removal and stay in the list, so handles already given out keep
 * their meaning. Switches and removals also go to mCalls in call order, whatever the handle.
 */
#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"

#include <vector>

// An overlay manager that records which overlays were switched and removed,
// and counts its references. With mAcceptDecals it also keeps the decals
// added by key or by text texture; a decal's handle is its index.
class cFakeOverlayManager : public cITRNOverlayManager
{
public:
    // One logged switch or removal. The defaulted equality lets a test compare a whole run of
    // calls, order included, with an expected vector.
    struct Call
    {
        enum Kind
        {
            kEnable,
            kDisable,
            kRemove
        } kind;
        uint32 id;
        bool operator==(const Call&) const = default;
    };

    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    // Counts without deleting anything, so the test keeps ownership. The count starts at 0 and is
    // unsigned: a Release with no AddRef before it wraps to 4294967295.
    uint32 Release() override { return --mRefCount; }

    uint32 AddDecal(uint32, const cQ3DVector2&, float, float) override { return kInvalidHandle; }
    uint32 AddDecal(const cHBPersistResourceKey& key, const cQ3DVector2& pos, float size,
                    float rotation) override
    {
        // The members not listed keep their defaults, so a new decal starts with alpha -1, colour
        // -1 and not removed.
        return Keep({key, nullptr, {pos.x, pos.y, size, rotation}});
    }
    uint32 AddDecal(const cQ3DTextureBinding*, const cQ3DVector2&, float, float) override
    {
        return kInvalidHandle;
    }
    uint32 AddDecal(const cIVQMCachedStringTexture* text, const cQ3DVector2& pos, float size,
                    float rotation) override
    {
        return Keep({{}, text, {pos.x, pos.y, size, rotation}});
    }
    uint32 AddRingDecal(uint32, const cQ3DVector2&, float, float) override { return kInvalidHandle; }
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
        if (Decal* decal = Find(handle))
        {
            decal->info.x = pos.x;
            // The ground position is 2D, so its y is the info's z.
            decal->info.z = pos.y;
        }
    }
    void UpdateDecalInfo(uint32 handle, const cDecalInfo& info) override
    {
        if (Decal* decal = Find(handle))
            decal->info = info;
    }
    void DecalInfo(uint32 handle, cDecalInfo* info) const override
    {
        // An unknown handle leaves the caller's struct as it was.
        if (handle < mDecals.size())
            *info = mDecals[handle].info;
    }
    void RemoveOverlay(uint32 handle) override
    {
        // Logged before the lookup, so removing a handle that was never given out, or the same one
        // twice, still shows up in mCalls.
        mCalls.push_back({Call::kRemove, handle});
        if (Decal* decal = Find(handle))
            decal->removed = true;
    }

    void SetOverlayEnabled(uint32 handle, bool enabled) override
    {
        // The state goes to the log alone: no decal stores it, and OverlayIsEnabled answers false
        // even after an enable.
        mCalls.push_back({enabled ? Call::kEnable : Call::kDisable, handle});
    }
    void SetOverlayAlpha(uint32 handle, float alpha) override
    {
        if (Decal* decal = Find(handle))
            decal->alpha = alpha;
    }
    void SetOverlayColor(uint32 handle, const cQ3DVector3& colour) override
    {
        if (Decal* decal = Find(handle))
            decal->colour = colour;
    }
    void SetOverlayDrawMode(uint32, tDrawMode) override {}
    void SetOverlayFlags(uint32, uint32) override {}
    void SetHeightMapParams(uint32, float, float) override {}

    bool OverlayIsEnabled(uint32) const override { return false; }
    float OverlayAlpha(uint32) const override { return 0.0f; }
    cQ3DVector3 OverlayColor(uint32) const override { return {}; }
    tDrawMode OverlayDrawMode(uint32) const override { return kDrawMode0; }
    uint32 OverlayFlags(uint32) const override { return 0; }

    void GetStatsString(cJXString&) override {}

    struct Decal
    {
        cHBPersistResourceKey key;
        const cIVQMCachedStringTexture* text = nullptr;
        cDecalInfo info;
        // Stays at -1 until SetOverlayAlpha runs, which tells an untouched decal from one set to
        // 0.
        float alpha = -1.0f;
        cQ3DVector3 colour{-1.0f, -1.0f, -1.0f};
        bool removed = false;
    };

    // The decals not removed.
    std::vector<const Decal*> Live() const
    {
        // The pointers lead into mDecals, so a later accepted add may reallocate the vector and
        // leave them dangling.
        std::vector<const Decal*> live;
        for (const Decal& decal : mDecals)
            if (!decal.removed)
                live.push_back(&decal);
        return live;
    }

    std::vector<Call> mCalls;
    uint32 mRefCount = 0;
    bool mAcceptDecals = false;
    std::vector<Decal> mDecals;

private:
    uint32 Keep(const Decal& decal)
    {
        // Looked up at each add, so a test can turn acceptance on or off midway; decals already
        // kept stay reachable.
        if (!mAcceptDecals)
            return kInvalidHandle;
        mDecals.push_back(decal);
        // The first decal kept gets handle 0, the second 1.
        return uint32(mDecals.size() - 1);
    }
    // Finds removed decals too, so a move or recolour after removal still changes the entry.
    Decal* Find(uint32 handle) { return handle < mDecals.size() ? &mDecals[handle] : nullptr; }
};
