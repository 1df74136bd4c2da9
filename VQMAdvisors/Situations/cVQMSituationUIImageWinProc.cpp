/*
 * Painting drives the animation here: a paint reads the timer, advances the heads by the time
 * gathered, then draws.
 */
#include "VQMAdvisors/Situations/cVQMSituationUIImageWinProc.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"

cVQMSituationUIImageWinProc::cVQMSituationUIImageWinProc(int32 imageID) : cVQMAdvisorUIImageWinProc(imageID)
{
    mTimer.Stop();
}

bool cVQMSituationUIImageWinProc::Init(cIHBWin* window)
{
    if (IsInitialised())
        return true;
    mpWindow = window;
    cVQMAdvisorUIImageWinProc::Init(window);
    return IsInitialised();
}

void cVQMSituationUIImageWinProc::Enable(bool enable)
{
    if (enable == IsEnabled())
        return;
    SetEnabledFlag(enable);
    if (enable)
        mTimer.Start();
    else
        mTimer.Stop();
    LoadModels(enable);
}

void cVQMSituationUIImageWinProc::DoPaint()
{
    const uint32 elapsed = mTimer.GetElapsedTime();
    // A short step leaves the timer running, so its time carries over: paints at 10, 20 and 30 ms
    // draw twice unchanged, then tick by 30.
    if (elapsed < kMinStepMs)
    {
        cVQMAdvisorUIImageWinProc::DoPaint();
        return;
    }
    mTimer.Stop();
    DoAnimationTick(float(elapsed));
    cVQMAdvisorUIImageWinProc::DoPaint();
    mTimer.Restart();
}
