/*
 * Records overlay switching and removal in one list, in the order of the calls, and ignores
 * everything else. Adding an overlay yields the invalid handle, so the handles seen in the list
 * are those the tested code was given some other way. Queries return fixed values and do not
 * reflect earlier calls.
 */
#pragma once
#include "VQM000App/cITRNOverlayManager.h"

#include <vector>

// An overlay manager that only records which overlays were switched and
// removed, and counts its references.
class cFakeOverlayManager : public cITRNOverlayManager
{
public:
    struct Call
    {
        enum Kind
        {
            kEnable,
            kDisable,
            kRemove
        } kind;
        uint32 id;
        // Compares kind and id, which lets a test compare the whole recorded list with an expected
        // one.
        bool operator==(const Call&) const = default;
    };

    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    // Only counts and never deletes, so the object's owner decides how long it lives, and a test
    // can still read the count and the calls after the last release.
    uint32 Release() override { return --mRefCount; }

    // Callers get the same answer as from a manager that could not make the decal, so this fake
    // also takes them down their path for a missing overlay.
    uint32 AddDecal(uint32, const cQ3DVector2&, float, float) override { return kInvalidHandle; }
    uint32 AddDecal(const cHBPersistResourceKey&, const cQ3DVector2&, float, float) override
    {
        return kInvalidHandle;
    }
    uint32 AddDecal(const cQ3DTextureBinding*, const cQ3DVector2&, float, float) override
    {
        return kInvalidHandle;
    }
    uint32 AddDecal(const cIVQMCachedStringTexture*, const cQ3DVector2&, float, float) override
    {
        return kInvalidHandle;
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

    void MoveDecal(uint32, const cQ3DVector2&) override {}
    void UpdateDecalInfo(uint32, const cDecalInfo&) override {}
    void DecalInfo(uint32, cDecalInfo*) const override {}
    // The handle is not checked, so removing the same one twice leaves two entries.
    void RemoveOverlay(uint32 handle) override { mCalls.push_back({Call::kRemove, handle}); }

    void SetOverlayEnabled(uint32 handle, bool enabled) override
    {
        mCalls.push_back({enabled ? Call::kEnable : Call::kDisable, handle});
    }
    void SetOverlayAlpha(uint32, float) override {}
    void SetOverlayColor(uint32, const cQ3DVector3&) override {}
    void SetOverlayDrawMode(uint32, tDrawMode) override {}
    void SetOverlayFlags(uint32, uint32) override {}
    void SetHeightMapParams(uint32, float, float) override {}

    // Stays false even after SetOverlayEnabled(handle, true); the list of calls is the place to
    // look for the switching.
    bool OverlayIsEnabled(uint32) const override { return false; }
    float OverlayAlpha(uint32) const override { return 0.0f; }
    cQ3DVector3 OverlayColor(uint32) const override { return {}; }
    tDrawMode OverlayDrawMode(uint32) const override { return kDrawMode0; }
    uint32 OverlayFlags(uint32) const override { return 0; }

    void GetStatsString(cJXString&) override {}

    std::vector<Call> mCalls;
    // Starts at 0, so a balanced run of AddRef and Release brings it back to 0.
    uint32 mRefCount = 0;
};
