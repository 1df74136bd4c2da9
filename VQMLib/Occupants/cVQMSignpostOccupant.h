#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Occupants/cIVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"

#include <array>
#include <cstddef>
#include <vector>

class cIVQMGlyphTextureInfo;
class cQ3DTextureBinding;
class cIVQMDrawContext;

// A signpost: a prop that is its own model, a board on a post built from
// ten frame textures and the glyphs of its text. It is sized in view units,
// so that it reads the same at every zoom, and always faces the camera.
class cVQMSignpostOccupant : public cIVQMSignpostOccupant,
                             public cVQMPropOccupant,
                             public cQ3DModelInstanceBasic
{
public:
    static constexpr uint32 kCLSID = 0xAB72FBB3;
    static constexpr uint16 kRecordVersion = 2;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    static constexpr uint32 kMsgViewFilterChanged = 0x06CDB65B;
    static constexpr uint32 kCaretTickPeriod = 128;
    static constexpr int kFrameQuads = 10;
    // The font the sign's glyphs are drawn in.
    static constexpr uint32 kSignFontID = 0x2C1FD612;
    // Board sizes in view units.
    static constexpr float kEmptyTextWidth = 1.0f;
    static constexpr float kDefaultTextHeight = 24.0f;
    static constexpr float kEditCaretRoom = 4.0f;
    static constexpr float kMargin = 8.0f;
    static constexpr float kPostHeight = 64.0f;
    static constexpr float kCaretGap = 2.0f;
    static constexpr float kCaretWidth = 2.0f;
    // Milliseconds of ticks the caret stays as it is, at most.
    static constexpr int32 kCaretHoldMs = 499;

    struct cTexturedVertex
    {
        float x, y, z, u, v;
    };
    struct cColouredVertex
    {
        float x, y, z;
        uint8 rgba[4];
    };
    using cTexturedQuad = std::array<cTexturedVertex, 4>;
    using cColouredQuad = std::array<cColouredVertex, 4>;

    cVQMSignpostOccupant();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: its identity and count build on its base cVQMPropOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMOccupant* AsOccupant() override { return static_cast<cVQMOccupant*>(this); }
    void SetText(cIHBString& text) override;
    void GetText(cIHBString& text) override;
    void SetDynamic(bool dynamic) override;
    void SetEditMode(bool edit) override;

    bool Init() override;
    bool Shutdown() override;
    cIHBUnknown* GetOwner() const override;
    // The sign is its own owner.
    void SetOwner(cIHBUnknown*) override {}
    void GetBounds(cQ3DBoundingBox& out) override { out = mLocalBounds; }
    void GetWorldBounds(cQ3DBoundingBox& out) override { out = mWorldBounds; }
    void GetTransform(cQ3DTransform& out) const override { out = mTransform; }
    void SetTransform(const cQ3DTransform& transform) override { mTransform = transform; }
    uint32 GetSortValue(uint32& out) const override { return out = 0; }
    cIQ3DResModel* GetResModel() const override { return nullptr; }
    bool Pick(cVQMPickContext* context) override;
    int32 Draw(cIQ3DModelRenderer* renderer, bool highlight) override;
    void SetPosition(const float pos[3]) override;
    void SetAllFlags(uint32 flags) override;
    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    // Versions newer than the sign's own are refused.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // What the sign has built, for its renderer and its tests.
    bool IsEditMode() const { return mbEditMode; }
    bool IsCaretShown() const { return mbCaretShown; }
    const cColouredQuad& TextBackground() const { return mBackground; }
    const cColouredQuad& Caret() const { return mCaret; }
    const cTexturedQuad& FrameQuad(int number) const { return mFrameQuads[size_t(number - 1)]; }
    const std::vector<cTexturedQuad>& GlyphQuads() const { return mGlyphQuads; }

protected:
    ~cVQMSignpostOccupant() override;

private:
    // The board's rows and columns in world units, from the text's size.
    struct cLayout
    {
        float margin, top, textTop, textBottom, boardBottom, postBottom, ground;
        float outerLeft, textLeft, textRight, outerRight;
    };

    void ReleaseGlyphs();
    void LoadGlyphs();
    void ReleaseFrameTextures();
    void LoadFrameTextures();
    void RebuildModel();
    cLayout MeasureLayout(float& scale) const;
    void BuildQuads(const cLayout& layout, float scale);
    void BuildBounds(const cLayout& layout);
    void FaceCamera();
    void Replace();
    void Recolour();
    void Subscribe(bool subscribe);
    void TickCaret(uint64 microseconds);
    void ShowForViewFilter(void* information);
    void DrawWhole(cIVQMDrawContext& context);
    bool IsInRenderer();

    cJXString mText;
    bool mbEditMode = false;
    bool mbCaretShown = false;
    int32 mCaretTimer = 0;
    cQ3DTransform mTransform;
    cQ3DBoundingBox mLocalBounds;
    cQ3DBoundingBox mWorldBounds;
    cQ3DBoundingBox mBoardPick;
    cQ3DBoundingBox mPostPick;
    std::array<cTexturedQuad, kFrameQuads> mFrameQuads{};
    std::vector<cTexturedQuad> mGlyphQuads;
    cColouredQuad mBackground{};
    cColouredQuad mCaret{};
    std::array<cQ3DTextureBinding*, kFrameQuads> mFrameTextures{};
    std::vector<cIVQMGlyphTextureInfo*> mGlyphs;
    cVQMPackedRenderState mRenderState;
};

// The class registry's creator: a signpost with no reference.
cIHBUnknown* ZADID_CreatecVQMSignpostOccupant();
