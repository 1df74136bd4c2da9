/*
 * Plays a pedestrian's animation a drawn number of times on the spot and then removes it. Init
 * draws the count, and DoAnimationTick lowers it at the last frame without calling the base tick.
 */
#include "VQMAutomata/Pedestrians/cVQMPedestrianOneShot.h"

#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>
#include <vector>

bool cVQMPedestrianOneShot::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID || !out)
        return cVQMPedestrian::QueryInterface(iid, out);
    *out = this;
    AddRef();
    return true;
}

bool cVQMPedestrianOneShot::Init()
{
    DrawPathOffsetBeforeFirstInit();
    // Skips the pedestrian's Init, whose path offset draw has just been made.
    if (!cVQMTrafficAutomaton::Init())
        return false;
    for (auto& model : mModels)
        model->SetAutoFrameRate(kAnimFrameRate);
    DrawAnimCount();
    return true;
}

void cVQMPedestrianOneShot::DrawAnimCount()
{
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    uint8 low = tuning.mOneShotLow;
    uint8 high = tuning.mOneShotHigh;
    std::vector<uint8> range;
    if (cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kPropertyAnimCount, range) && range.size() > 1)
    {
        low = range[0];
        high = range[1];
    }
    // A reversed range counts from its smaller end.
    if (high < low)
        std::swap(low, high);
    // The draw excludes its bound, hence the + 1: a range of 2 to 5 adds 0 to 3.
    mAnimCount = uint8(low + sRandom.RandomUint32Uniform(uint32(high - low) + 1));
}

bool cVQMPedestrianOneShot::DoAnimationTick(uint32, float dt)
{
    UpdateOpacity(dt);
    for (auto& model : mModels)
        model->DoAutoFrameUpdate(dt);
    if (mModels.empty())
        return true;
    const cJXAutoRefCount<cIQ3DModelInstanceAnimated>& first = mModels.front();
    if (first->GetFrame() < first->GetFrameCount() - 1)
        return true;
    // The value before the decrement decides: 3 and 2 let the animation go on, 1 removes the
    // pedestrian, and so does 0, which must not wrap to 255.
    const uint8 left = mAnimCount;
    if (mAnimCount > 0)
        --mAnimCount;
    if (left > 1)
        return true;
    Remove(false);
    return false;
}
