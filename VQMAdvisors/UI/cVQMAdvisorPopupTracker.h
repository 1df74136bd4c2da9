#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/UI/cVQMAdvisorUIImageWinProc.h"

#include <deque>
#include <string>

class cIHBWin;

// Collects the advices that advisors activate and shows them, one a
// delivery, in a modal pop-up with the advisor's head, once a modal dialog
// is safe and the game runs. Advices below the difficulty's threshold, in
// a tutorial or while the player drives are dropped.
class cVQMAdvisorPopupTracker : public cIHBMessageTarget2, public cIHBWinProc
{
public:
    static constexpr uint32 kAdviceActivated = 0x8A09FA64;
    static constexpr uint32 kQueueMessage = 0xEA83607B;
    static constexpr uint32 kCityClosing = 0x26D31EC2;
    // Set while the advice waits here; situation advices never pop up.
    static constexpr int32 kQueuedFlag = 0x4000;
    static constexpr int32 kSituationFlag = 0x2000;
    static constexpr uint32 kBadMoodLayout = 0x4A5A89D4;
    static constexpr uint32 kOtherMoodLayout = 0x4A5A89D5;
    static constexpr uint32 kDialogID = 0x4A9DB60C;
    static constexpr uint32 kHTMLChild = 2;
    static constexpr uint32 kHeadChild = 4;
    static constexpr uint32 kAdviceParameter = 0xEA9F13C0;
    static constexpr uint32 kLinkJump = 0xE4A85D91;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override;
    bool DoMessage(cIHBMessage2* message) override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    bool Init();
    bool Shutdown();

    // The pop-up's page for the advice over the HTML control's fill colour.
    static std::string BuildDocument(const cIVQMAdvice& advice, uint32 fillRGB);
    static uint32 LayoutFor(int32 mood) { return mood < 3 ? kBadMoodLayout : kOtherMoodLayout; }
    // Whether the advice may pop up now, its flags aside.
    static bool MayShow(const cIVQMAdvice& advice);
    void SetupDialog(cIHBWin* dialog, cIVQMAdvice* advice);
    void EndDialog(cIHBWin* dialog);

    size_t GetQueueSize() const { return mQueue.size(); }
    cVQMAdvisorUIImageWinProc* GetHead() const { return mpHead; }

protected:
    virtual ~cVQMAdvisorPopupTracker() = default;

private:
    void Enqueue(cIVQMAdvice* advice);
    void ShowNext();
    void Show(cIVQMAdvice* advice);
    void PostQueueMessage();
    static cIVQMAdvice* AdviceOf(cIHBWin* dialog);

    uint32 mRefCount = 0;
    bool mbSubscribed = false;
    std::deque<cJXAutoRefCount<cIVQMAdvice>> mQueue;
    cJXAutoRefCount<cVQMAdvisorUIImageWinProc> mpHead;
};
