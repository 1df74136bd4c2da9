/*
 * Switches a vehicle's headlight models, at once or after a random delay, and draws its motion
 * blur as a ring of fading copies. For a delayed switch ShowHeadlights only sets mfHeadlightTimer;
 * CountDownHeadlights must then be called with the elapsed milliseconds until the timer runs out
 * and SwitchHeadlightsNow does the work. UpdateMotionBlur moves one copy per call to the vehicle's
 * present place and sets the opacity of the whole ring anew.
 */
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// Headlights switch with a fade at a random moment in this many seconds.
constexpr double kHeadlightFadeLowSeconds = 0.2;
constexpr double kHeadlightFadeHighSeconds = 15.0;
constexpr float kHeadlightTimerEpsilon = 0.0001f;
// Each older motion-blur copy is this much more transparent.
constexpr float kMotionBlurFadeStep = 1.0f / 3.0f;
} // namespace

void cVQMVehicle::ShowHeadlights(bool on, bool fade)
{
    if (HeadlightsOn() == on)
        return;
    if (!fade)
    {
        SwitchHeadlightsNow(on);
        return;
    }
    const float seconds =
        float(sRandom.RandomDoubleRangeUniform(kHeadlightFadeLowSeconds, kHeadlightFadeHighSeconds));
    // The sign holds the target and zero means nothing is pending: 4.5 turns the lights on after
    // 4.5 seconds, -4.5 turns them off.
    mfHeadlightTimer = on ? seconds : -seconds;
}

void cVQMVehicle::SwitchHeadlightsNow(bool on)
{
    for (cJXAutoRefCount<cIQ3DModelInstanceAnimated>& light : mpHeadlights)
    {
        // The old model goes first even when switching on, so a repeated call can't leave a second
        // one attached.
        if (light)
            RemoveModelInstance(light);
        light = nullptr;
        if (!on)
            continue;
        cIQ3DModelInstanceAnimated* loaded = nullptr;
        if (LoadAuxiliaryModel(kAuxiliaryModel1, &loaded) && loaded)
        {
            light = loaded;
            // The slot holds its own reference by now, so the one that came with the loaded model
            // is given back.
            loaded->Release();
        }
    }
}

void cVQMVehicle::CountDownHeadlights(float dt)
{
    if (std::fabs(mfHeadlightTimer) < kHeadlightTimerEpsilon)
        return;
    const float seconds = dt / 1000.0f;
    if (mfHeadlightTimer < 0.0f)
    {
        mfHeadlightTimer += seconds;
        if (mfHeadlightTimer >= 0.0f)
        {
            mfHeadlightTimer = 0.0f;
            SwitchHeadlightsNow(false);
        }
        return;
    }
    mfHeadlightTimer -= seconds;
    if (mfHeadlightTimer <= 0.0f)
    {
        // Reset before switching: a timer of 0.01 less a 16 ms tick leaves -0.006, which the next
        // call would take for a pending switch off.
        mfHeadlightTimer = 0.0f;
        SwitchHeadlightsNow(true);
    }
}

void cVQMVehicle::ShowMotionBlur(bool on)
{
    SetAutomataFlag(kFlagMotionBlur, on);
    if (!on)
        RemoveMotionBlurCopies();
}

void cVQMVehicle::RemoveMotionBlurCopies()
{
    for (cJXAutoRefCount<cIQ3DModelInstanceAnimated>& copy : mpMotionBlur)
    {
        if (copy && WL::spRenderer)
            WL::spRenderer->RemoveModel(copy);
        copy = nullptr;
    }
}

void cVQMVehicle::UpdateMotionBlur(float)
{
    cJXAutoRefCount<cIQ3DModelInstanceAnimated>& current = mpMotionBlur[mMotionBlurIndex];
    // A new copy has to be inserted into the renderer, while one from an earlier round is only
    // moved.
    const bool created = !current;
    if (created && (!MakeModelInstance(mPrimaryModelKey, reinterpret_cast<cIQ3DModelInstanceAnimated**>(
                                                             current.AsPPVoidParam())) ||
                    !current))
        return;
    cQ3DTransform transform;
    nQ3D::AlignDirToZWithYUp(mOrientation, transform.rotation);
    transform.translation = mPosition;
    transform.partMask = cQ3DTransform::kRotation | cQ3DTransform::kTranslation;
    current->SetTransform(transform);
    if (WL::spRenderer)
        created ? WL::spRenderer->InsertModel(current) : WL::spRenderer->MoveModel(current);
    float opacity = std::min(1.0f, GetOpacity());
    for (int age = 0; age < kMotionBlurCopies; ++age)
    {
        // Age 0 is the copy just placed. Adding kMotionBlurCopies keeps the left side of the
        // remainder from going negative.
        const int index = (mMotionBlurIndex - age + kMotionBlurCopies) % kMotionBlurCopies;
        if (mpMotionBlur[index])
            mpMotionBlur[index]->SetOpacity(true, opacity);
        opacity = std::max(0.0f, opacity - kMotionBlurFadeStep);
    }
    mMotionBlurIndex = uint8((mMotionBlurIndex + 1) % kMotionBlurCopies);
}
