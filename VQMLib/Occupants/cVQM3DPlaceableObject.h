#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"

#include <cstddef>
#include <vector>

class cITRNOverlayManager;

// The renderer link an occupant creates for its models and overlays. Lives on
// the main thread, so the reference count is a plain 16-bit counter.
class cVQM3DPlaceableObject : public cIVQM3DPlaceableObject
{
public:
    cVQM3DPlaceableObject();
    cVQM3DPlaceableObject(const cVQM3DPlaceableObject&) = delete;
    cVQM3DPlaceableObject& operator=(const cVQM3DPlaceableObject&) = delete;

    // Links are as numerous as occupants: they come from a fixed-size
    // allocation record.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: the last release takes its models out of the renderer before deleting it.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    uint32 GetModelCount() override;
    void GetModels(cIQ3DModelInstance** out, uint32& count) override;
    bool AddModel(cIQ3DModelInstance* model) override;
    bool RemoveModel(cIQ3DModelInstance* model) override;
    bool AddOverlay(uint32 overlayID) override;
    void SetVisibility(bool visible) override;
    void SetOverlaysVisible(bool shown) override;
    bool IsVisible() const override;
    void RemoveAll() override;
    uint32 GetZoomLevelsCreatedFor() const override;
    void SetZoomLevelsCreatedFor(uint32 mask) override;
    uint32 GetRotationsCreatedFor() const override;
    void SetRotationsCreatedFor(uint32 mask) override;

private:
    enum : uint32
    {
        kStateOverlaysShown = 1u << 0,
        kStateVisible = 1u << 1,
        kZoomShift = 2,
        kZoomMask = 0x1F,
        kRotationShift = 7,
        kRotationMask = 0xF,
    };

    ~cVQM3DPlaceableObject() override;

    bool AreOverlaysShown() const { return (mState & kStateOverlaysShown) != 0; }
    void SetStateBit(uint32 bit, bool on);
    void SetStateField(uint32 shift, uint32 mask, uint32 value);
    uint32 GetStateField(uint32 shift, uint32 mask) const;

    void InsertModelsIntoRenderer();
    void RemoveModelsFromRenderer();
    // Releases every model, first clearing its owner when asked.
    void ReleaseModels(bool clearOwners);
    void UpdateOverlays();
    void RemoveOverlays();
    cITRNOverlayManager* FindOverlayManager();

    int16 mRefCount = 0;
    // The first model stays first while others come and go; removing it
    // moves the last one into its place.
    std::vector<cIQ3DModelInstance*> mModels;
    std::vector<uint32> mOverlayIDs;
    cJXAutoRefCount<cITRNOverlayManager> mpOverlayManager;
    uint32 mState = kStateOverlaysShown;
};
