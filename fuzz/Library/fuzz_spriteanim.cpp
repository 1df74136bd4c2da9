// Arbitrary bytes as a sprite animation record (the first 48 bytes) and a
// sprite table record (the rest) through the sprite factory. The table is
// stored under every key the animation names (or a fixed animation's, when
// the animation is refused), and a sprite takes the animation over by key;
// it is then drawn at every zoom and rotation, turned to several headings and
// pitches, and at every frame. A sprite draws only cells of the sheet's
// images, with the sheet's texture.
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/SpriteRecordBuilder.h"
#include "Q3DLib/cQ3DModelInstanceAnimatedSprite.h"
#include "Q3DLib/cQ3DResSpriteAnim.h"
#include "Q3DLib/cQ3DResSpriteAnimFactory.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "Q3DLib/tests/SpriteRecordingRenderer.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cstdint>

namespace fuzz_spriteanim
{
namespace
{
using namespace nSpriteRecordBuilder;

constexpr size_t kAnimRecordSize = 48;
constexpr uint32 kAnimGroup = 1;
constexpr uint32 kAnimInstance = 100;

// The animation a record gives through the factory; false when refused.
bool ReadAnim(cQ3DResSpriteAnimFactory& factory, const std::vector<uint8>& bytes, cQ3DSpriteAnimData& out)
{
    cJXAutoRefCount<cIHBPersistResource> resource;
    FuzzRequire(factory.CreateInstance(kAnimTag, cIHBPersistResource::kIID, resource.AsPPVoidParam()));
    resource->SetKey({kAnimTag, kAnimGroup, kAnimInstance});
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord(resource->GetKey(), nullptr, bytes));
    if (!factory.SerialRead(*resource, *record))
        return false;
    out = dynamic_cast<cQ3DResSpriteAnim*>(resource.operator->())->Data();
    return true;
}

// An animation of many frames whose tables lie in group 2.
std::vector<uint8> FixedAnimRecord()
{
    cAnim anim;
    anim.mSheetGroup = 2;
    anim.mSheetInstance = 0x55;
    anim.mTableGroup = 2;
    anim.mTables = {0, 0, 5, 5, 5};
    anim.mFrameCount = 300;
    return Build(anim);
}

void RequireSheetCells(const cSpriteRecordingRenderer& renderer, uint32 sheet)
{
    for (const cSpriteRecordingRenderer::cDrawn& drawn : renderer.mDrawn)
        FuzzRequire(drawn.mTextureID == sheet);
}

void DrawEverywhere(cIQ3DModelInstanceAnimated& sprite, uint32 sheet)
{
    cSpriteRecordingRenderer renderer;
    const float headings[] = {0.0f, 1.0f, 2.5f, 4.0f, 5.5f};
    const float pitches[] = {-0.6f, 0.0f, 0.6f};
    for (int zoom = 0; zoom < 5; ++zoom)
    {
        renderer.mZoom = zoom;
        for (int rotation = 0; rotation < 4; ++rotation)
        {
            renderer.mRotation = rotation;
            for (float heading : headings)
                for (float pitch : pitches)
                {
                    sprite.SetOrientation(cQ3DVector3{pitch, heading, -100});
                    sprite.AsModelInstance()->Draw(&renderer, false);
                }
        }
        const int frames = std::min(sprite.GetFrameCount(), 256);
        for (int frame = 0; frame < frames; ++frame)
        {
            sprite.SetFrame(frame);
            sprite.AsModelInstance()->Draw(&renderer, false);
        }
        RequireSheetCells(renderer, sheet);
        renderer.mDrawn.clear();
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const size_t split = std::min(size, kAnimRecordSize);
    TestFramework running;
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment(1));
    cJXAutoRefCount<cQ3DResSpriteAnimFactory> factory(new cQ3DResSpriteAnimFactory);
    cJXAutoRefCount<cFakeTextureBindingFactory> bindings(new cFakeTextureBindingFactory);
    FuzzRequire(running.Start(manager) &&
                manager->RegisterObjectFactory(cQ3DResSpriteAnimFactory::kClassID, kAnimTag, factory) &&
                manager->RegisterObjectFactory(cQ3DResSpriteAnimFactory::kClassID, kTableTag, factory));
    manager->RegisterDBSegment(*segment);

    std::vector<uint8> record(data, data + split);
    cQ3DSpriteAnimData anim;
    if (!ReadAnim(*factory, record, anim))
    {
        record = FixedAnimRecord();
        FuzzRequire(ReadAnim(*factory, record, anim));
    }
    const std::vector<uint8> table(data + split, data + size);
    for (uint32 instance : anim.mTableInstances)
        segment->Put({anim.mTableType, anim.mTableGroup, instance}, table);
    segment->Put({kAnimTag, kAnimGroup, kAnimInstance}, record);
    // The sheet's driver texture is its key's instance.
    bindings->KnowByKey(anim.mSheetGroup, anim.mSheetInstance);
    FuzzRequire(running.Start(bindings));

    cIQ3DModelInstanceAnimated* sprite = nullptr;
    const bool made = GetSpriteAnimFromResourceKey({kAnimTag, kAnimGroup, kAnimInstance}, &sprite);
    FuzzRequire(made == (sprite != nullptr));
    if (sprite)
    {
        DrawEverywhere(*sprite, anim.mSheetInstance);
        sprite->Release();
    }
    manager->Shutdown();
    return 0;
}
} // namespace fuzz_spriteanim

QM_FUZZ_ENTRY(spriteanim)
