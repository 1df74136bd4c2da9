#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQMLib/Occupants/cIVQMPropOccupantTerrainDecal.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"

class cITRNOverlayManager;

// A texture laid flat on the ground through a terrain overlay manager. Its
// overlay exists only while the prop is shown and has a texture; a fade
// runs on the animation tick and may end by dropping the overlay or by
// taking the prop out of the city.
class cVQMPropOccupantTerrainDecal : public cIVQMPropOccupantTerrainDecal, public cVQMPropOccupant
{
public:
    static constexpr uint32 kCLSID = 0x2977AA48;
    static constexpr uint16 kRecordVersion = 3;
    static constexpr uint32 kTickPriority = 192;
    // Slower fades stay in the cached ground image; faster ones are drawn
    // every frame.
    static constexpr float kMostStaticFadeRate = 0.1f;

    cVQMPropOccupantTerrainDecal();

    // Counts by hand: its identity and count build on its base cVQMPropOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    void SetDecalTexture(const cHBPersistResourceKey& key, float size) override;
    void SetOpacity(float opacity) override;
    // A fade of no duration or no change applies its end at once; its
    // completion follows on the next tick.
    void SetOpacityFade(float duration, tCompletionAction action, float from, float to) override;
    void SetDecalSize(float size) override;

    bool Init() override;
    bool Shutdown() override;
    // Version 3: the prop record, then the decal's own fields.
    bool Write(cIHBOStream& stream) const override;
    // Only version 3. The overlay is not saved: a loaded decal adds a new
    // one when it is shown.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    // The fade's animation tick; other messages are not the decal's.
    bool DoMessage(cIHBMessage2* message) override;
    void SetPosition(const float pos[3]) override;
    void SetAllFlags(uint32 flags) override;

    // The overlay's handle, or cITRNOverlayManager::kInvalidHandle.
    uint32 GetDecalHandle() const { return mDecalHandle; }
    float GetOpacity() const { return mOpacity; }

protected:
    ~cVQMPropOccupantTerrainDecal() override = default;

private:
    bool HasOverlay() const;
    void AddOverlay();
    void RemoveOverlay();
    void AdvanceFade(float elapsedMilliseconds);
    void CompleteFade();
    void StartTicking();
    void StopTicking();
    void HoldItself();
    void WriteOwnFields(cIHBOStream& stream) const;
    void ReadOwnFields(cIHBIStream& stream);

    uint32 mDecalHandle;
    cHBPersistResourceKey mTextureKey;
    float mSize = 0.0f;
    cQ3DVector2 mCentre;
    float mOpacity = 1.0f;
    float mFadeValue = 1.0f;
    float mFadeEnd = 0.0f;
    float mFadeRate = 1.0f;
    int8 mCompletionAction = kHold;
    uint8 mbHoldsItself = 0;
    uint8 mbTicking = 0;
    // Read from a record: the reference and the tick are taken again at Init.
    bool mbRestoreSelfHold = false;
    cJXAutoRefCount<cITRNOverlayManager> mpOverlayManager;
};

cIHBUnknown* ZADID_CreatecVQMPropOccupantTerrainDecal();
