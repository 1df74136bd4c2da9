#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "VQMAdvisors/UI/cVQMAdvisorUIImageWinProc.h"

class cIHBWin;

// The picture of a mission dialog: the head of the image's advisor,
// animated by a timer of its own while the dialog shows it, in steps of at
// least 25 ms that each advance by the real time passed.
class cVQMSituationUIImageWinProc : public cVQMAdvisorUIImageWinProc
{
public:
    static constexpr uint32 kMinStepMs = 25;

    explicit cVQMSituationUIImageWinProc(int32 imageID);

    // True at once when already set up.
    bool Init(cIHBWin* window);
    void Enable(bool enable) override;
    void DoPaint() override;

    cJXTimer& GetTimer() { return mTimer; }

protected:
    ~cVQMSituationUIImageWinProc() override = default;

private:
    cJXTimer mTimer{cJXTimer::kMilliseconds};
    cJXAutoRefCount<cIHBWin> mpWindow;
};
