/*
 * Runs a list of timed steps on one clock. ApplyEffect adds up mTime, and when it reaches
 * mNextStepTime, EndStep retires the playing effect and BeginStep draws the next step's length and
 * starts its effect. Effects stopped softly between steps move to mFading, so ticks must go on
 * after the sequence has stopped for them to be released.
 */
#include "VQMEffects/Components/cVQMSequenceEffect.h"

#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
constexpr uint32 kSequenceSeedSalt = 0x2C09C27B;

cIVQMVisualEffect::tTransitionType TransitionFor(const cVQMSequenceDescription& description, uint32 hardFlag)
{
    return (description.mFlags & hardFlag) ? cIVQMVisualEffect::kTransitionHard
                                           : cIVQMVisualEffect::kTransitionSoft;
}
} // namespace

cJXRandom& cVQMSequenceEffect::Random()
{
    // Made and seeded at the first call, then shared by all sequences.
    static cJXRandom sRandom(VQMLocalTimeSeed(kSequenceSeedSalt));
    return sRandom;
}

cVQMSequenceEffect::cVQMSequenceEffect(cVQMSequenceDescription& description)
    : mpDescription(&description),
      mStartTransition(TransitionFor(description, cVQMSequenceDescription::kHardStart)),
      mStopTransition(TransitionFor(description, cVQMSequenceDescription::kNoOverlap))
{
}

cVQMSequenceEffect::~cVQMSequenceEffect()
{
    // A hard stop also ends the effects in mFading, which a soft one would leave running.
    Stop(cIVQMVisualEffect::kTransitionHard);
}

void cVQMSequenceEffect::Start(tTransitionType transition)
{
    // BeginStep indexes the list unchecked, so an empty one must never count as started.
    if (mpDescription->mItems.empty())
    {
        mbStarted = false;
        return;
    }
    mbStarted = true;
    // Otherwise clock and step are kept: stopped at 3 s in a step ending at 5 s, the sequence
    // waits the remaining 2 s before moving on.
    if (transition == cIVQMVisualEffect::kTransitionSoft || mbNeverStarted)
    {
        mTime = 0.0f;
        mStep = 0;
        mNextStepTime = 0.0f;
        // Lets the first tick begin step 0 directly; EndStep would move past it.
        mbStepBegun = false;
    }
    mbNeverStarted = false;
}

void cVQMSequenceEffect::Stop(tTransitionType transition)
{
    if (mpCurrent)
    {
        mpCurrent->Stop(transition);
        mpCurrent = nullptr;
    }
    // A soft stop leaves earlier steps' effects to fade out by themselves.
    if (transition != cIVQMVisualEffect::kTransitionSoft)
    {
        for (cIVQMVisualEffect* fading : mFading)
            if (fading->IsStarted())
                fading->Stop(transition);
        mFading.clear();
    }
    mbStarted = false;
}

bool cVQMSequenceEffect::IsStarted() const
{
    return mbStarted || std::any_of(mFading.begin(), mFading.end(),
                                    [](cIVQMVisualEffect* fading) { return fading->IsStarted(); });
}

void cVQMSequenceEffect::SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect)
{
    mSourceTransform = source;
    mEffectTransform = effect;
}

void cVQMSequenceEffect::ApplyEffect(float seconds)
{
    if (!mbStarted)
    {
        DropFinishedFading();
        return;
    }
    mTime += seconds;
    if (mTime < mNextStepTime)
        return;
    if (mbStepBegun && !EndStep())
        return;
    BeginStep();
}

bool cVQMSequenceEffect::EndStep()
{
    if (++mStep >= int32(mpDescription->mItems.size()))
    {
        if (!(mpDescription->mFlags & cVQMSequenceDescription::kLoop))
        {
            // The last step's effect is stopped and released by Stop, so RetireCurrent is not
            // needed on this path.
            Stop(mStopTransition);
            return false;
        }
        mStep = 0;
    }
    RetireCurrent();
    return true;
}

// An effect that has already ended is just released, and so is one stopped hard; only a soft stop
// needs mFading to hold it until it is gone.
void cVQMSequenceEffect::RetireCurrent()
{
    if (mpCurrent && mpCurrent->IsStarted())
    {
        mpCurrent->Stop(mStopTransition);
        if (mStopTransition == cIVQMVisualEffect::kTransitionSoft)
        {
            mFading.push_back(mpCurrent);
            DropFinishedFading();
        }
    }
    mpCurrent = nullptr;
}

void cVQMSequenceEffect::BeginStep()
{
    const cVQMSequenceDescription::cItemRec& item = mpDescription->mItems[size_t(mStep)];
    // Added to the planned end of the last step, not to mTime, so late ticks do not add up: if a
    // step due at 2 s begins at 2.3 s and lasts 2 s, it ends at 4 s.
    mNextStepTime += float(Random().RandomDoubleRangeUniform(item.mDuration[0], item.mDuration[1]));
    mbStepBegun = true;
    // A step without a name is a gap: its time passes with no new effect.
    if (item.mEffectName.Strlen() > 0)
        PlayStepEffect(item.mEffectName);
}

void cVQMSequenceEffect::PlayStepEffect(const cJXString& name)
{
    mpCurrent = nullptr;
    cIVQMVisualEffect* made = nullptr;
    // When nothing can be made, the step still lasts its drawn length, with nothing playing.
    if (!WL::spEffectsManager || !WL::spEffectsManager->CreateVisualEffect(name.ToChar(), &made) || !made)
        return;
    // Placed before the start, so that the effect does not begin elsewhere.
    made->SetSourceTransform(mSourceTransform);
    made->SetEffectTransform(mEffectTransform);
    made->Start(mStartTransition);
    mpCurrent = made;
    // Gives back the reference from creation, only after mpCurrent has taken its own; the other
    // way round the effect could be destroyed in between.
    made->Release();
}

void cVQMSequenceEffect::DropFinishedFading()
{
    std::erase_if(mFading,
                  [](const cJXAutoRefCount<cIVQMVisualEffect>& fading) { return !fading->IsStarted(); });
}
