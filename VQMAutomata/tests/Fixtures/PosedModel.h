#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"

// A model whose frame a test sets; frames do not advance by themselves. It
// remembers the key it was made for and the play mode it was given.
class cPosedModel : public cQ3DModelInstanceAnimated
{
public:
    cPosedModel() = default;
    explicit cPosedModel(const cHBPersistResourceKey& key) : mKey(key) {}

    int GetFrame() override { return mFrame; }
    int GetFrameCount() override { return mFrameCount; }
    int DoAutoFrameUpdate(float) override { return mFrame; }
    void SetAutoFrameRate(float rate) override { mfRate = rate; }
    void SetPlayMode(int mode) override { mPlayMode = mode; }
    // The last frame: an animation played once has ended.
    void Finish() { mFrame = mFrameCount - 1; }

    cHBPersistResourceKey mKey;
    int mFrame = 0;
    int mFrameCount = 8;
    float mfRate = 0.0f;
    int mPlayMode = -1;
};
