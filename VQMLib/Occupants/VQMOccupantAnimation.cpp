/*
 * Reads the elapsed time out of animation tick messages and moves an occupant's animated models on
 * by it. VQMAdvanceOccupantAnimations scales the time once, then passes a frame update to
 * VQMForEachAnimatedModel, which finds the models that support animation. Nothing is kept between
 * calls.
 */
#include "VQMLib/Occupants/VQMOccupantAnimation.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <cstring>
#include <vector>

namespace
{
// Most occupants have a few models: those are listed without allocating.
constexpr uint32 kModelsOnStack = 7;
} // namespace

bool VQMAnimationTickMilliseconds(cIHBMessage2* message, float& milliseconds)
{
    if (!message || message->GetType() != kVQMMsgAnimationTick)
        return false;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return false;
    // The elapsed time travels as the bits of a float.
    const uint32 bits = uint32(standard->GetData3());
    // Copying the bytes keeps the bit pattern, where a cast would convert the number. On the false
    // returns above, milliseconds is left untouched.
    std::memcpy(&milliseconds, &bits, sizeof milliseconds);
    return true;
}

void VQMForEachAnimatedModel(cIVQMOccupant& occupant,
                             const std::function<void(cIQ3DModelInstanceAnimated&)>& action)
{
    cJXAutoRefCount<cIVQM3DPlaceableObject> link(occupant.GetPlaceableObject());
    if (!link)
        return;
    uint32 count = link->GetModelCount();
    if (count == 0)
        return;
    cIQ3DModelInstance* onStack[kModelsOnStack];
    std::vector<cIQ3DModelInstance*> onHeap;
    cIQ3DModelInstance** models = onStack;
    // Seven models still fit the stack array; from eight on the vector provides the space, and it
    // must outlive the loop below.
    if (count > kModelsOnStack)
    {
        onHeap.resize(count);
        models = onHeap.data();
    }
    link->GetModels(models, count);
    for (uint32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cIQ3DModelInstanceAnimated> animated;
        // Null entries and models without the animated interface are passed over.
        if (models[i] &&
            models[i]->QueryInterface(cIQ3DModelInstanceAnimated::kIID, animated.AsPPVoidParam()))
            action(*animated);
    }
}

void VQMAdvanceOccupantAnimations(cIVQMOccupant& occupant, float elapsedMilliseconds)
{
    // Without a simulator time runs undilated; with a dilation of 2, a tick of 20 ms moves the
    // models on by 40.
    const float dilation = WL::spSimulator ? WL::spSimulator->GetAnimationTimeDilation() : 1.0f;
    const float elapsed = elapsedMilliseconds * dilation;
    VQMForEachAnimatedModel(occupant, [elapsed](cIQ3DModelInstanceAnimated& model)
                            { model.DoAutoFrameUpdate(elapsed); });
}
