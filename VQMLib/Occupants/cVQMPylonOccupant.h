#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Occupants/cIVQMPylonOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

#include <array>
#include <cstddef>

class cIHBBuffer;
class cIVQMDrawContext;

// A dispatch marker: a flat sign, sized in view units and always facing the
// camera, that is its own model in the city renderer. Its texture follows
// the kind of dispatch and its state; blinking states share one timer.
class cVQMPylonOccupant : public cIVQMPylonOccupant,
                          public cIHBMessageTarget2,
                          public cVQMOccupant,
                          public cQ3DModelInstanceBasic
{
public:
    static constexpr uint32 kCLSID = 0x49B6D69B;
    static constexpr uint16 kRecordVersion = 5;
    static constexpr uint16 kOldestRecordVersion = 3;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    static constexpr uint32 kMsgViewFilterChanged = 0x06CDB65B;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kTickPriority = 128;
    static constexpr int32 kBlinkPeriodMs = 500;
    static constexpr int kBlinkColumn = 3;
    // Sign textures (police and fire) and the resident's base image.
    static constexpr uint32 kTextureType = 0x7AB50E44;
    static constexpr uint32 kTextureGroup = 0x1ABE787D;
    static constexpr uint32 kImageType = 0x856DDBAC;
    static constexpr uint32 kResidentBaseGroup = 0xAB7E5421;
    static constexpr uint32 kResidentPictureGroup = 0x46A006B0;
    static constexpr uint32 kCallNumberFontID = 0x68963C4C;
    // Sign instances by dispatch state 0 to 6; any other state takes the
    // last entry.
    static constexpr uint32 kPoliceDispatchPylonResId[8] = {0xEA3EE100, 0xEA3EE110, 0xEA3EE120, 0xEA3EE130,
                                                            0xEA3EE140, 0xEA3EE150, 0xEA3EE120, 0};
    static constexpr uint32 kFireDispatchPylonResId[8] = {0x14315E00, 0x14315E10, 0x14315E20, 0x14315E30,
                                                          0x14315E40, 0x14315E50, 0x14315E20, 0};
    static constexpr uint32 kMyZellDispatchPylonResId[8] = {0x2BB075B4, 0x2BB06F3F, 0x2BB075B4, 0x2BB075B4,
                                                            0x2BB075B4, 0x2BB075B4, 0x2BB075B4, 0};
    // Sizes in view units. A police or fire sign texture is an atlas of
    // kSignAtlasSide units a side whose columns, each a sign wide, start
    // at its left edge; the sign takes the top of its column.
    static constexpr float kSignWidth = 44.0f;
    static constexpr float kSignHeight = 150.0f;
    static constexpr float kSignAtlasSide = 256.0f;
    static constexpr float kPickHeight = 50.0f;
    static constexpr float kNumberHeight = 14.0f;
    static constexpr float kNumberTopGap = 9.0f;
    // The resident's picture fills a square slot of each atlas column.
    static constexpr int32 kPictureSlot = 52;

    struct cVertex
    {
        float x, y, z, u, v;
    };
    using cQuad = std::array<cVertex, 4>;

    cVQMPylonOccupant();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // The pylon.
    cIVQMOccupant* AsOccupant() override { return static_cast<cVQMOccupant*>(this); }
    bool Init() override;
    bool Shutdown() override;
    void SetUIState(tUIState state) override;
    tUIState GetUIState() const override { return mUIState; }
    void SetBitmapInfo(int32 bitmapID, const cIHBString& path) override;
    void SetDispatchType(tDispatchType type) override;
    tDispatchType GetDispatchType() const override { return mDispatchType; }
    void SetDispatchState(tDispatchState state) override;
    tDispatchState GetDispatchState() const override { return mDispatchState; }
    void SetCallNumber(uint16 number) override;
    uint16 GetCallNumber() const override { return mCallNumber; }
    void SetDragState(bool dragged) override { mbDragState = dragged; }
    bool GetDragState() const override { return mbDragState; }
    void SetSourceOccupant(cIVQMOccupant* occupant) override { mpSourceOccupant = occupant; }
    cIVQMOccupant* GetSourceOccupant() const override { return mpSourceOccupant; }
    void SetPylonOwner(cIHBUnknown* owner) override { mpPylonOwner = owner; }
    cIHBUnknown* GetPylonOwner() const override { return mpPylonOwner; }

    // The occupant.
    void GetPosition(float pos[3]) override;
    void SetPosition(const float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;
    void SetVisibility(bool visible, bool notify) override;
    bool Write(cIHBOStream& stream) const override;
    // Versions from 3 to 5; a failed occupant record leaves the pylon's own
    // fields unread.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // The model.
    cIHBUnknown* GetOwner() const override;
    // The pylon is its own owner.
    void SetOwner(cIHBUnknown*) override {}
    void GetBounds(cQ3DBoundingBox& out) override { out = mLocalBounds; }
    void GetWorldBounds(cQ3DBoundingBox& out) override { out = mWorldBounds; }
    void GetTransform(cQ3DTransform& out) const override { out = mTransform; }
    void SetTransform(const cQ3DTransform& transform) override;
    uint32 GetSortValue(uint32& out) const override { return out = mSignTextureID; }
    cIQ3DResModel* GetResModel() const override { return nullptr; }
    // The top of the sign only, and never in UI state 0.
    bool Pick(cVQMPickContext* context) override;
    // Pass 0 draws the sign see-through and asks for pass 1, which draws it
    // solid with its number.
    int32 Draw(cIQ3DModelRenderer* renderer, bool skip) override;

    bool DoMessage(cIHBMessage2* message) override;

    // In and out of the occupant manager and the renderer; false when the
    // service is missing or refuses.
    bool PlaceInOccupantManager(bool insert);
    bool PlaceInRenderer(bool insert);

    // What the pylon has built, for its tests.
    const cQuad& SignQuad() const { return mQuad; }
    const cQuad& NumberQuad() const { return mNumberQuad; }
    uint32 GetSignTextureID() const { return mSignTextureID; }
    uint32 GetNumberTextureID() const { return mNumberTextureID; }
    bool IsRebuildPending() const { return mbRebuildPending; }
    bool IsBlinkPhase() const { return mbBlinkPhase; }
    // The blink timer all pylons share; tests start it from 0.
    static void ResetFlashTimer() { sFlashTimer = 0; }

protected:
    ~cVQMPylonOccupant() override;

private:
    template <class tPylon, class tFields>
    static void ForEachRecordField(tPylon& pylon, uint16 version, tFields& fields);

    void MarkRebuild();
    // A new value of a state the sign shows starts it out of the blink.
    void ChangeSignState(int32& field, int32 value);
    void Subscribe(bool subscribe);
    void ShowForViewFilter(void* information);
    void TickBlink(uint64 microseconds);
    bool IsBlinking() const;

    // Building the sign (in cVQMPylonOccupantModel.cpp).
    void RebuildModel();
    void FaceCamera();
    void BuildBounds(float halfWidth, float height);
    void Replace();
    void DrawSign(cIVQMDrawContext& context, bool seeThrough);
    void DrawNumber(cIVQMDrawContext& context);
    // The number's quad under the sign's top, for text of the size in a
    // square texture of the side.
    void BuildNumberQuad(float signHeight, float textWidth, float textHeight, float side);

    // Textures (in cVQMPylonOccupantTextures.cpp).
    void ReleaseSignTexture();
    void RebuildCurrentTexture();
    void BuildMyZellTexture();
    // False only without an image factory; the picture may still be none.
    bool LoadResidentPicture(cJXAutoRefCount<cIHBBuffer>& picture) const;
    void ReleaseNumberTexture();
    void BuildCallNumberTexture(float signHeight);

    static int32 sFlashTimer;
    static bool sbFirstPylonInitialized;

    bool mbRebuildPending = true;
    tUIState mUIState = 1;
    tDispatchState mDispatchState = 0;
    tDispatchType mDispatchType = 0;
    cJXAutoRefCount<cIVQMOccupant> mpSourceOccupant;
    cQ3DTransform mTransform;
    cQ3DBoundingBox mLocalBounds;
    cQ3DBoundingBox mWorldBounds;
    cQuad mQuad{};
    cVQMPackedRenderState mSolidState;
    cVQMPackedRenderState mSeeThroughState;
    // Held when the sign texture came from the binding factory; otherwise a
    // texture ID is the pylon's own.
    cJXAutoRefCount<cQ3DTextureBinding> mpSignBinding;
    uint32 mSignTextureID = 0;
    uint16 mCallNumber = 0;
    uint32 mNumberTextureID = 0;
    cQuad mNumberQuad{};
    bool mbBlinkPhase = false;
    bool mbDragState = false;
    int32 mBitmapID = 0;
    cJXString mBitmapPath;
    cJXAutoRefCount<cIHBUnknown> mpPylonOwner;
};

// The class registry's creator: a pylon with no reference.
cIHBUnknown* ZADID_CreatecVQMPylonOccupant();
