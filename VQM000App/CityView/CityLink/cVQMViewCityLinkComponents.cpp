/*
 * Holds the parts built around the city's 3D view, keeps back messages that must wait for a
 * dialog, and counts the requests for each global effect. Parts come in through SetViewComponents
 * and go out through TakeDownViewComponents. Deferred messages leave from the front of their
 * queue, one per repost call. A trigger has an entry in its map only while its count is above
 * zero.
 */
#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

// The model maker, the tick manager and the renderer are each shut down before their pointer is
// cleared. Every pointer ends null, so a second call does nothing.
void cVQMViewCityLink::TakeDownViewComponents()
{
    if (mpModelMaker)
        mpModelMaker->Shutdown();
    mpModelMaker = nullptr;
    if (mpAnimationTickManager)
        mpAnimationTickManager->Shutdown();
    mpAnimationTickManager = nullptr;
    if (mpRenderer)
        mpRenderer->Shutdown();
    mpRenderer = nullptr;
    mpViewFilter = nullptr;
    mpCameraControl = nullptr;
    mpCamera = nullptr;
}

void cVQMViewCityLink::SetViewComponents(cQ3DCamera* camera, cVQMCameraControl* cameraControl,
                                         cIVQM3DRender* renderer, cIVQMAnimationTickManager* tickManager)
{
    mpCamera = camera;
    mpCameraControl = cameraControl;
    mpRenderer = renderer;
    mpAnimationTickManager = tickManager;
}

// The control handed in or loaded wins; without one the renderer's own is used, and without a
// renderer the answer is null, which callers must test.
cVQMCameraControl* cVQMViewCityLink::CameraControl()
{
    if (mpCameraControl)
        return mpCameraControl;
    return mpRenderer ? static_cast<cVQMCameraControl*>(mpRenderer->GetCameraControl()) : nullptr;
}

void cVQMViewCityLink::DeferMessage(cIHBMessage2* message)
{
    if (!message)
        return;
    // A second message of a waiting type is dropped, so the earlier one, with its data, is the one
    // posted later.
    for (const auto& waiting : mDeferredMessages)
        if (waiting->GetType() == message->GetType())
            return;
    mDeferredMessages.emplace_back(message);
}

void cVQMViewCityLink::RepostDeferredMessage()
{
    if (mDeferredMessages.empty() || !VQMGetPopupModalDialogsSafe())
        return;
    // This reference keeps the message alive after pop_front drops the queue's own.
    cJXAutoRefCount<cIHBMessage2> message = mDeferredMessages.front();
    mDeferredMessages.pop_front();
    if (cIHBMessageServer2* server = WL::spMS2; server && VQMGetPopupModalDialogsEnabled())
        server->MessagePost(message, false);
}

bool cVQMViewCityLink::GetGlobalEffectTriggerState(uint32 trigger)
{
    return mGlobalEffectTriggers.contains(trigger);
}

void cVQMViewCityLink::AssertGlobalEffectTrigger(uint32 trigger)
{
    // Only the step from 0 to 1 is announced. Two assertions and one retraction leave the count at
    // 1 and send a single message.
    if (++mGlobalEffectTriggers[trigger] == 1)
        VQMSendMessage2(kGlobalEffectTriggerMessage, trigger, 1, 0, 0, nullptr);
}

void cVQMViewCityLink::RetractGlobalEffectTrigger(uint32 trigger)
{
    auto found = mGlobalEffectTriggers.find(trigger);
    if (found == mGlobalEffectTriggers.end())
        return;
    if (--found->second > 0)
        return;
    // The entry goes before the message does, so a listener that asks for the state already hears
    // false: GetGlobalEffectTriggerState looks for the entry, not at its count.
    mGlobalEffectTriggers.erase(found);
    VQMSendMessage2(kGlobalEffectTriggerMessage, trigger, 0, 0, 0, nullptr);
}

uint32 cVQMViewCityLink::GetGlobalEffectTriggerCount(uint32 trigger) const
{
    const auto found = mGlobalEffectTriggers.find(trigger);
    return found == mGlobalEffectTriggers.end() ? 0 : found->second;
}
