#pragma once
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Components/cIVQMComponentEffect.h"
#include "VQMEffects/Manager/cIVQMVisualEffectOwner.h"
#include "VQMEffects/Records/cIVQMComponentDescription.h"

#include <memory>
#include <vector>

// A component that keeps what it was told; it runs from Start until a hard
// stop, or until mbFinishes is set after a soft one.
class cRecordingComponent : public cIVQMComponentEffect
{
public:
    void Start(tTransitionType transition) override
    {
        mTransitions.push_back(transition);
        mbRunning = true;
    }
    void Stop(tTransitionType transition) override
    {
        mTransitions.push_back(transition);
        if (transition != cIVQMVisualEffect::kTransitionSoft)
            mbRunning = false;
    }
    bool IsStarted() const override { return mbRunning; }
    void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) override
    {
        mSource = source;
        mEffect = effect;
    }
    void ApplyEffect(float seconds) override { mSeconds += seconds; }
    bool SetFloatParams(tParamType type, const float* values, int count) override
    {
        mFloats.push_back({type, std::vector<float>(values, values + count)});
        return mbTakesParams;
    }
    bool SetVoidParams(tParamType type, void* const*, int) override
    {
        mVoidTypes.push_back(type);
        return mbTakesParams;
    }
    uint32 AddRef() override { return ++mCount; }
    uint32 Release() override { return --mCount; }

    // What the soft-stopped component made has died away.
    void Finish() { mbRunning = false; }

    struct cFloats
    {
        tParamType type;
        std::vector<float> values;
    };
    uint32 mCount = 0;
    bool mbRunning = false;
    bool mbTakesParams = true;
    float mSeconds = 0.0f;
    std::vector<tTransitionType> mTransitions;
    cQ3DTransform mSource;
    cQ3DTransform mEffect;
    std::vector<cFloats> mFloats;
    std::vector<tParamType> mVoidTypes;
};

// Counts the events the effects ask for.
class cCountingOwner : public cIVQMVisualEffectOwner
{
public:
    void StartAncilliary(cVQMVisualEffect&) override { ++mStarts; }
    void StopAncilliary(cVQMVisualEffect&) override { ++mStops; }
    int mStarts = 0;
    int mStops = 0;
};

// A component description of one of the described kinds that keeps every
// component it made, so that a test sees what became of each.
class cMakingDescription : public cIVQMComponentDescription
{
public:
    explicit cMakingDescription(tVQMComponentEffectType type = kVQMComponentSound) : mType(type) {}
    tVQMComponentEffectType Type() const override { return mType; }
    cIVQMComponentEffect* Instantiate() override
    {
        cRecordingComponent* made = mMade.emplace_back(std::make_unique<cRecordingComponent>()).get();
        made->AddRef();
        return made;
    }
    bool Read(cIHBIStream&) override { return false; }
    bool Write(cIHBOStream&) override { return false; }
    uint32 AddRef() override { return ++mCount; }
    uint32 Release() override { return --mCount; }

    tVQMComponentEffectType mType;
    uint32 mCount = 0;
    std::vector<std::unique_ptr<cRecordingComponent>> mMade;
};
