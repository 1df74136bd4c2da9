#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Components/cVQMCountedComponentEffect.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMEffects/Records/cVQMSequenceDescription.h"

#include <vector>

class cJXRandom;

// Plays its description's steps one after another at the effect's place,
// each step's effect made by name through the effects manager. A step's
// effect that was stopped softly keeps fading while the next one plays, and
// the sequence counts as started until the last of those has gone.
class cVQMSequenceEffect : public cVQMCountedComponentEffect
{
public:
    explicit cVQMSequenceEffect(cVQMSequenceDescription& description);
    ~cVQMSequenceEffect() override;

    // A soft start begins again at the first step; any other start after an
    // earlier one carries on where the sequence stood.
    void Start(tTransitionType transition) override;
    void Stop(tTransitionType transition) override;
    bool IsStarted() const override;
    // Step effects started from now on are placed here; those already
    // playing keep their place.
    void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) override;
    // Begins at most one step a tick, however long the tick.
    void ApplyEffect(float seconds) override;

    // The generator every sequence draws its step lengths from.
    static cJXRandom& Random();

private:
    // Moves past the step that has ended; false when the sequence ended.
    bool EndStep();
    void RetireCurrent();
    void BeginStep();
    void PlayStepEffect(const cJXString& name);
    void DropFinishedFading();

    cJXAutoRefCount<cVQMSequenceDescription> mpDescription;
    bool mbStarted = false;
    bool mbNeverStarted = true;
    // The current step has begun: its end lies at mNextStepTime, even when
    // it was drawn as long as 0.
    bool mbStepBegun = false;
    float mTime = 0.0f;
    int32 mStep = 0;
    float mNextStepTime = 0.0f;
    cQ3DTransform mSourceTransform;
    cQ3DTransform mEffectTransform;
    tTransitionType mStartTransition;
    tTransitionType mStopTransition;
    cJXAutoRefCount<cIVQMVisualEffect> mpCurrent;
    std::vector<cJXAutoRefCount<cIVQMVisualEffect>> mFading;
};
