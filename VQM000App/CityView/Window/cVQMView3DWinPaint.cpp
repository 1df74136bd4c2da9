/*
 * Paints the view frame by frame: HBPaint turns the time since the last live paint into a step in
 * seconds, and PaintFrame uses that step to move the cursor texts and the scrolling before
 * drawing. A view that is not live skips the frame but still reposts the city's deferred message.
 */
#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"

#include <algorithm>

bool cVQMView3DWin::HBPaint()
{
    if (mCity.IsViewLive())
    {
        unsigned long long microseconds = 0;
        mFrameTimer.GetElapsedTime(microseconds);
        mFrameTimer.Restart();
        // A long stall must not throw the scrolling far ahead.
        mLastFrameSeconds = std::min(float(microseconds) / 1000000.0f, kLongestFrameSeconds);
        PaintFrame(mLastFrameSeconds);
    }
    mCity.RepostDeferredMessage();
    return true;
}

void cVQMView3DWin::PaintFrame(float seconds)
{
    mCursorTexts.UpdateCostIndicator(seconds);
    mCursorTexts.AgePlayerMessage(seconds);
    mScroller.AdvanceScrolling(seconds);
    // Texts and scrolling have advanced by now, so they keep time even with no renderer.
    cIVQM3DRender* renderer = mCity.GetRenderer();
    if (!renderer)
        return;
    uint32 tick = 0;
    cIVQMAnimationTickManager* ticks = mCity.GetAnimationTickManager();
    if (!mCity.IsCityInitialising() && ticks)
        tick = ticks->DoAnimationTick();
    if (auto* context = static_cast<VQMDrawContext*>(renderer->GetDrawContext()))
        context->mAnimationTick = tick;
    renderer->Draw();
}
