/*
 * Replaces the effects manager and its visual effects in tests, so that a test can look at what
 * the code it runs asked of them. The manager builds an effect for a name it accepts, keeps it in
 * mMade and hands out a bare pointer; the effect then writes the calls it gets into public fields.
 * The manager's unique_ptr owns the memory, not the reference count, so an effect can still be
 * read after its user has released it, for as long as the manager lives.
 */
#pragma once
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/cIVQMEffectsManager.h"
#include "VQMEffects/cIVQMVisualEffect.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A visual effect that remembers how it was started, stopped and placed.
// Its count starts with the reference its maker hands out.
class cFakeVisualEffect : public cTestCounted<cIVQMVisualEffect>
{
public:
    explicit cFakeVisualEffect(std::string name) : mName(std::move(name)) {}

    // Starts and stops share mTransitions, so the list tells the order of the calls but not which
    // kind each was; mStarted holds the outcome of the last one.
    void Start(tTransitionType transition) override
    {
        mStarted = true;
        mTransitions.push_back(transition);
    }
    void Stop(tTransitionType transition) override
    {
        mStarted = false;
        mTransitions.push_back(transition);
    }
    bool IsStarted() const override { return mStarted; }
    // Stop takes effect at once whatever the transition, so there is no stopping phase to report.
    bool IsStopping() const override { return false; }
    void SetEffectTransform(const cQ3DTransform& transform) override { mEffectTransform = transform; }
    void SetSourceTransform(const cQ3DTransform& transform) override { mSourceTransform = transform; }
    void GetSourceTransform(cQ3DTransform& transform) const override { transform = mSourceTransform; }
    void GetEffectTransform(cQ3DTransform& transform) const override { transform = mEffectTransform; }
    // Keeps the bare pointer without adding a reference and drops the transform, so the component
    // must still exist when a test looks through mAddedComponents.
    bool AddComponentEffect(cIVQMComponentEffect* component, cQ3DTransform*) override
    {
        mAddedComponents.push_back(component);
        return true;
    }
    bool SetModelFromOccupant(cIVQMOccupant* occupant) override
    {
        // Noted before the answer is given, so a test sees the attempt even when mbTakesModels
        // makes it a refusal.
        mpModelOccupant = occupant;
        return mbTakesModels;
    }
    // Copies the values out of the caller's array, which may go away after the call. A type set
    // twice gets two entries, in call order, and the later one does not replace the earlier.
    bool SetVectorParams(tParamType type, const cQ3DVector3* values, int count) override
    {
        mVectorParams.push_back({type, std::vector<cQ3DVector3>(values, values + count)});
        return true;
    }
    bool SetFloatParams(tParamType type, const float* values, int count) override
    {
        mFloatParams.push_back({type, std::vector<float>(values, values + count)});
        return true;
    }
    bool SetVoidParams(tParamType type, void* const* values, int count) override
    {
        // Copies the pointers alone; what they point to still belongs to the caller.
        mVoidParams.push_back({type, std::vector<void*>(values, values + count)});
        return true;
    }
    // mEffectFlags holds the option bits; the question names one by number.
    bool CheckEffectFlag(uint32 bit) const override { return bit < 32 && (mEffectFlags >> bit & 1) != 0; }
    // The message is only stored for the test to read; neither Start nor Stop sends it.
    void SetFinishNotifyMessage(uint32 type, uint32 data) override
    {
        mFinishType = type;
        mFinishData = data;
    }

    std::string mName;
    bool mStarted = false;
    std::vector<tTransitionType> mTransitions;
    cQ3DTransform mEffectTransform;
    cQ3DTransform mSourceTransform;
    uint32 mFinishType = 0;
    uint32 mFinishData = 0;
    bool mbTakesModels = true;
    cIVQMOccupant* mpModelOccupant = nullptr;
    std::vector<std::pair<tParamType, std::vector<cQ3DVector3>>> mVectorParams;
    std::vector<std::pair<tParamType, std::vector<float>>> mFloatParams;
    std::vector<std::pair<tParamType, std::vector<void*>>> mVoidParams;
    std::vector<cIVQMComponentEffect*> mAddedComponents;
    uint32 mEffectFlags = 0;
};

// An effects manager that knows every effect whose name is in mKnown (or
// every effect when mKnowAll) and keeps each instance it made, in order.
// Effects made by ID pairs are named "group:instance" in hexadecimal.
class cFakeEffectsManager : public cTestCounted<cIVQMEffectsManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    bool HasVisualEffect(const char* name) const override { return Knows(name ? name : ""); }
    // A null name is treated as the empty name, which is accepted when mKnowAll is set.
    bool CreateVisualEffect(const char* name, cIVQMVisualEffect** out) override
    {
        return Make(name ? name : "", out);
    }
    bool CreateVisualEffect(uint32 group, uint32 instance, cIVQMVisualEffect** out) override
    {
        // Two numbers of eight digits, a colon and the closing zero take 18 bytes, so 24 is enough
        // for all values: 0x1a and 2 give "0000001a:00000002".
        char name[24];
        std::snprintf(name, sizeof name, "%08x:%08x", group, instance);
        return Make(name, out);
    }
    void GetStatsString(cJXString& stats) override { stats.FromChar(""); }
    cIVQMEffectMaps* GetEffectMaps() override { return mpEffectMaps; }
    float GetTallestBuildingAltitude() const override { return mTallestBuildingAltitude; }
    void FinalRelease() override { Release(); }

    cIVQMEffectMaps* mpEffectMaps = nullptr;
    float mTallestBuildingAltitude = 0.0f;
    bool mKnowAll = true;
    std::vector<std::string> mKnown;
    std::vector<std::unique_ptr<cFakeVisualEffect>> mMade;

private:
    bool Knows(const std::string& name) const
    {
        return mKnowAll || std::find(mKnown.begin(), mKnown.end(), name) != mKnown.end();
    }
    // Both CreateVisualEffect overloads end here. A refusal leaves *out untouched and adds nothing
    // to mMade, so the list holds just the effects that were handed out.
    bool Make(const std::string& name, cIVQMVisualEffect** out)
    {
        if (!out || !Knows(name))
            return false;
        // Growing the vector moves the unique_ptrs but not the effects, so pointers handed out
        // earlier stay good.
        mMade.push_back(std::make_unique<cFakeVisualEffect>(name));
        *out = mMade.back().get();
        return true;
    }
};
