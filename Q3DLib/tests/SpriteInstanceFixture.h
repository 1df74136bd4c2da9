#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/SpriteRecordBuilder.h"
#include "Q3DLib/cQ3DModelInstanceAnimatedSprite.h"
#include "Q3DLib/cQ3DResSpriteAnimFactory.h"
#include "Q3DLib/tests/FakeSpriteAnim.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "Q3DLib/tests/SpriteRecordingRenderer.h"

#include <gtest/gtest.h>

#include <vector>

// Sprite tables in a package the resource manager reads through the sprite
// factory, and a sheet texture the binding service knows.
struct SpriteInstances : ::testing::Test
{
    static constexpr uint32 kTableGroup = 0x5A;
    static constexpr uint32 kSheetGroup = 0x5B;
    static constexpr uint32 kSheetInstance = 0x77;

    TestFramework running;
    cJXAutoRefCount<cHBPersistResourceManager> manager{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> segment{new cMemorySegment(1)};
    cJXAutoRefCount<cQ3DResSpriteAnimFactory> factory{new cQ3DResSpriteAnimFactory};
    cJXAutoRefCount<cFakeTextureBindingFactory> bindings{new cFakeTextureBindingFactory};
    cSpriteRecordingRenderer renderer;
    cFakeSpriteAnim anim;
    uint32 mNextTable = 1;

    void SetUp() override
    {
        ASSERT_TRUE(running.Start(manager));
        ASSERT_TRUE(manager->RegisterObjectFactory(cQ3DResSpriteAnimFactory::kClassID,
                                                   nSpriteRecordBuilder::kTableTag, factory));
        ASSERT_TRUE(manager->RegisterObjectFactory(cQ3DResSpriteAnimFactory::kClassID,
                                                   nSpriteRecordBuilder::kAnimTag, factory));
        manager->RegisterDBSegment(*segment);
        bindings->KnowByKey(kSheetGroup, kSheetInstance);
        ASSERT_TRUE(running.Start(bindings));
        anim.mData = {0x7AB50E44, kSheetGroup, kSheetInstance, nSpriteRecordBuilder::kTableTag, kTableGroup};
        anim.mData.mFrameCount = 4;
        for (float& scale : anim.mData.mScales)
            scale = 1.0f;
    }
    void TearDown() override { manager->Shutdown(); }

    // A new table in the package, named by every zoom of the animation.
    void UseTable(const nSpriteRecordBuilder::cTable& table)
    {
        const uint32 instance = mNextTable++;
        segment->Put({nSpriteRecordBuilder::kTableTag, kTableGroup, instance}, Build(table));
        for (uint32& zoom : anim.mData.mTableInstances)
            zoom = instance;
    }
    // A sprite that took over the animation; null when it could not.
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> Loaded()
    {
        cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite(new cQ3DModelInstanceAnimatedSprite);
        if (!sprite->LoadSpriteResource(&anim))
            return {};
        return sprite;
    }
    // The corners of the one sprite drawn last.
    const cQ3DSpriteVertex* LastDrawn() const
    {
        return renderer.mDrawn.empty() ? nullptr : renderer.mDrawn.back().mVertices;
    }
};
