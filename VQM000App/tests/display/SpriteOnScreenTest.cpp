// A sprite drawn through the draw context by the real driver, read back from
// the colour buffer before the frame is presented.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/SpriteRecordBuilder.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DModelInstanceAnimatedSprite.h"
#include "Q3DLib/cQ3DResSpriteAnimFactory.h"
#include "Q3DLib/tests/FakeSpriteAnim.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"

#include <vector>

namespace
{
using namespace nSpriteRecordBuilder;

// The sheet is larger than the cell on purpose: the cell fills only columns 0 to 15 and rows 0 to
// 23, so sampling past it hits clear texels and changes the pixel count.
constexpr uint32 kSheetSide = 64;
constexpr int kCellWidth = 16, kCellHeight = 24;
constexpr uint32 kCellARGB = 0xFFE03020;
constexpr uint32 kTableGroup = 0x5A;
constexpr uint32 kSheetGroup = 0x5B;

// Fixture that joins the real driver to a sprite table and sheet held in memory. SetUp makes the
// sheet texture and aims the camera; a test then calls Sprite(), which relies on mSheet and the
// registered segment.
class SpriteOnTheDisplay : public OnTheDisplay
{
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be checked here before a window is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        mpDriver = OpenDriverWindow();
        ASSERT_NE(mpDriver, nullptr);
        ASSERT_TRUE(mFramework.Start(mManager));
        ASSERT_TRUE(mManager->RegisterObjectFactory(cQ3DResSpriteAnimFactory::kClassID, kTableTag, mSprites));
        mManager->RegisterDBSegment(*mSegment);
        // MakeSheet() needs the open driver and also sets mSheet, which Sprite() and TearDown use
        // later.
        mBindings->KnowByKey(kSheetGroup, MakeSheet());
        ASSERT_TRUE(mFramework.Start(mBindings));

        // The fixture holds mProperties by value. This extra reference is not given back here, so
        // balanced releases by other holders cannot bring the count to zero.
        mProperties.AddRef();
        // Looking down at the ground's origin, one world unit to a pixel.
        mpCamera->SetViewport(800, 600);
        // The camera below stands about 28.3 units from the origin, well inside the depth range of
        // 1 to 100.
        mpCamera->SetOrtho(-400, 400, -300, 300, 1, 100);
        mpCamera->SetPosition({0, 20, 20});
        mpCamera->LookAt({0, 0, 0}, {0, 1, 0});
        mContext.SetDriver(mpDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
        mContext.mZoom = 4;
    }

    void TearDown() override
    {
        // Null when SetUp was skipped or the window did not open; then there is no texture or
        // video mode to give up.
        if (mpDriver)
        {
            // The texture is deleted while the video mode it was created under is still set.
            mpDriver->DeleteTextures(1, &mSheet);
            mpDriver->SetVideoMode(-1, nullptr, false, false);
        }
        if (mManager)
            mManager->Shutdown();
        OnTheDisplay::TearDown();
    }

    // The sheet: the first cell opaque, the rest clear; its driver texture.
    uint32 MakeSheet()
    {
        std::vector<uint32> texels(kSheetSide * kSheetSide, 0);
        // Texels are stored row by row, so the cell's last one, at column 15 of row 23, has index
        // 23 * 64 + 15 = 1487.
        for (int y = 0; y < kCellHeight; ++y)
            for (int x = 0; x < kCellWidth; ++x)
                texels[size_t(y) * kSheetSide + x] = kCellARGB;
        mSheet = mpDriver->CreateTexture(kGDInternalRGBA8, kSheetSide, kSheetSide, 1, kGDTextureHintNone);
        mpDriver->LoadTextureLevel(mSheet, 0, 0, 0, kSheetSide, kSheetSide, kGDFormatARGB,
                                   kGDTypeUnsignedByte, kSheetSide, texels.data());
        return mSheet;
    }

    // A sprite whose cell stands on its bottom middle.
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> Sprite()
    {
        // The last two numbers are the anchor within the cell, (8, 24): half the width and the
        // full height. The record has to be in the segment before the sprite is loaded.
        mSegment->Put({kTableTag, kTableGroup, 1},
                      Build(OneEntry({0, 6, 0, 0, kCellWidth, kCellHeight, kCellWidth / 2, kCellHeight})));
        mAnim.mData = {0x7AB50E44,  kSheetGroup,     mSheet,          kTableTag,
                       kTableGroup, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 1};
        cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite(new cQ3DModelInstanceAnimatedSprite);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(sprite->LoadSpriteResource(&mAnim));
        return sprite;
    }

    cIHBGDriver* mpDriver = nullptr;
    uint32 mSheet = 0;
    cJXAutoRefCount<cHBPersistResourceManager> mManager{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> mSegment{new cMemorySegment(1)};
    cJXAutoRefCount<cQ3DResSpriteAnimFactory> mSprites{new cQ3DResSpriteAnimFactory};
    cJXAutoRefCount<cFakeTextureBindingFactory> mBindings{new cFakeTextureBindingFactory};
    cFakeSpriteAnim mAnim;
    cVQMRenderProperties mProperties;
    cJXAutoRefCount<cQ3DCamera> mpCamera{new cQ3DCamera};
    VQMDrawContext mContext;
};

TEST_F(SpriteOnTheDisplay, AtTheNearestZoomASpriteCoversItsCellsPixelsOnItsPosition)
{
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite = Sprite();
    const cQ3DVector3 position{30, 0, 0};
    sprite->SetPosition(position);
    // Black differs from the cell's colour, so a matching pixel can only come from the sprite.
    mpDriver->ClearColor(0, 0, 0, 1);
    mpDriver->Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearDepth);
    mContext.SetDefaultRenderStateUnilaterally();
    mContext.SetCamera(mpCamera);
    sprite->Draw(&mContext, false);
    EXPECT_EQ(mpDriver->GetError(), 0u);
    const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, 800, 600);
    ASSERT_TRUE(snapshot);

    cQ3DVector3 shown;
    ASSERT_TRUE(mpCamera->Project(position, shown));
    // The cell's pixels, and no others, from its anchor at the position.
    int left = 800, right = -1, top = 600, bottom = -1, covered = 0;
    // The extremes start outside the frame, so with no match the width becomes -1 - 800 + 1 = -800
    // and the checks fail. Alpha is masked off and only the colour compared.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if ((snapshot->GetPixel(uint32(x), uint32(y)) & 0x00FFFFFF) == (kCellARGB & 0x00FFFFFF))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                ++covered;
            }
    // 384 pixels within a box of 16 by 24 leave no room for a hole or a stray pixel, which is why
    // count and extents are checked together.
    EXPECT_EQ(covered, kCellWidth * kCellHeight);
    EXPECT_EQ(right - left + 1, kCellWidth);
    EXPECT_EQ(bottom - top + 1, kCellHeight);
    // With the anchor projected to x = 430, for example, the first column has to be 422. Below,
    // bottom + 1 is the edge under the last row, where the anchor lies.
    EXPECT_NEAR(left, shown.x - kCellWidth / 2, 0.5f);
    EXPECT_NEAR(bottom + 1, shown.y, 0.5f);
    mContext.SetCamera(nullptr);
}
} // namespace
