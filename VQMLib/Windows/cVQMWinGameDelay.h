#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"

// An invisible window whose modal run lasts a time or a number of repaints.
class cVQMWinGameDelay : public cHBWin
{
public:
    enum DelayType : uint32
    {
        kMilliseconds = 0,
        kRepaints = 1,
    };

    cVQMWinGameDelay(DelayType type, uint32 value);

    // Starts the wait; the initialisation counts as the first repaint.
    bool Init() override;
    // Counts the repaint, or checks the time; draws nothing.
    bool HBPaint() override;

private:
    void CountDown();
    // Ends the modal run once.
    void End();

    DelayType mType;
    cJXTimer mTimer{cJXTimer::kMilliseconds};
    uint32 mValue;
    uint32 mCountdown;
    bool mbEnded = false;
};
