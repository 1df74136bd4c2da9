#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

bool cVQMView3DWin::HBPaint()
{
    if (mbViewLive)
    {
        unsigned long long microseconds = 0;
        mFrameTimer.GetElapsedTime(microseconds);
        mFrameTimer.Restart();
        // A long stall must not throw the scrolling far ahead.
        mLastFrameSeconds = std::min(float(microseconds) / 1000000.0f, kLongestFrameSeconds);
        PaintFrame(mLastFrameSeconds);
    }
    RepostDeferredMessage();
    return true;
}

void cVQMView3DWin::PaintFrame(float seconds)
{
    UpdateCostIndicator(seconds);
    AgePlayerMessage(seconds);
    AdvanceScrolling(seconds);
    if (!mpRenderer)
        return;
    uint32 tick = 0;
    if (!mbCityInitialising && mpAnimationTickManager)
        tick = mpAnimationTickManager->DoAnimationTick();
    if (auto* context = static_cast<VQMDrawContext*>(mpRenderer->GetDrawContext()))
        context->mAnimationTick = tick;
    mpRenderer->Draw();
}

void cVQMView3DWin::DeferMessage(cIHBMessage2* message)
{
    if (!message)
        return;
    for (const auto& waiting : mDeferredMessages)
        if (waiting->GetType() == message->GetType())
            return;
    mDeferredMessages.emplace_back(message);
}

// One message a frame goes back to the server once dialogs may open.
void cVQMView3DWin::RepostDeferredMessage()
{
    if (mDeferredMessages.empty() || !VQMGetPopupModalDialogsSafe())
        return;
    cJXAutoRefCount<cIHBMessage2> message = mDeferredMessages.front();
    mDeferredMessages.pop_front();
    if (cIHBMessageServer2* server = WL::spMS2; server && VQMGetPopupModalDialogsEnabled())
        server->MessagePost(message, false);
}
