/*
 * Serves a sprite animation record straight from a public field, so a test can set up exact data
 * without loading anything.
 */
#pragma once
#include "Q3DLib/cIQ3DResSpriteAnim.h"
#include "Q3DLib/cQ3DSpriteAnimData.h"

// A sprite animation whose record the test writes directly, scales included.
class cFakeSpriteAnim : public cIQ3DResSpriteAnim
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    // Reaching zero destroys nothing; the test owns the object and can still read the count.
    uint32 Release() override { return --mRefCount; }
    ~cFakeSpriteAnim() override = default;
    const cQ3DSpriteAnimData& Data() const override { return mData; }
    bool GetModelInstance(cIQ3DModelInstanceAnimated**) override { return false; }

    cQ3DSpriteAnimData mData;
    uint32 mRefCount = 0;
};
