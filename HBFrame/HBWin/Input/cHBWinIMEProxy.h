#pragma once
#include "HBFrame/HBWin/Input/cIHBWinIMEProxy.h"
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

class cIHBFont;
class cIHBMessageServer;
class cIHBWin;
class cIHBWinIMECandidateList;
class cIHBWinIMEComposition;
class cIHBWinIMEServer;
class cIHBWinMgr;

// Opens the composition and candidate list windows on the back end's start
// announcements and destroys them on the end announcements. The windows come
// from the class registry; when it has none, nothing opens. While an input
// method is available the proxy also watches the keyboard focus to learn
// where composition happens outside a text editor.
class cHBWinIMEProxy : public cIHBWinIMEProxy, public cIHBMessageTarget, public cJXSystemService
{
public:
    static constexpr int32 kPriority = -1000000;
    // The composition position before anybody named one.
    static constexpr int32 kUnsetPosition = 0x7FFFFFFF;
    // The control manager's font whose face the default fonts take.
    static constexpr int kSystemFontID = 0x68963C4C;
    static constexpr uint32 kDefaultFontSize = 18;

    cHBWinIMEProxy();
    ~cHBWinIMEProxy() override;

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // The last release shuts the proxy down first.
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool GetCompositionWinEnabled() override;
    bool SetCompositionWinEnabled(bool enabled) override;
    cIHBWinIMEComposition* GetCompositionWin() override;
    cIHBFont* GetCompositionFont() override;
    bool SetCompositionFont(cIHBFont* font) override;
    bool GetCandidateListWinEnabled() override;
    bool SetCandidateListWinEnabled(bool enabled) override;
    cIHBWinIMECandidateList* GetCandidateListWin() override;
    cIHBFont* GetCandidateListFont() override;
    bool SetCandidateListFont(cIHBFont* font) override;

    // The start and end announcements; every message answers true.
    bool DoMessage(cHBMessage& message) override;
    // The focus watch, run only while an input method is available.
    bool OnTick(uint32 count) override;

private:
    bool Subscribe(bool on);
    void StartComposition();
    void EndComposition();
    void StartCandidateList();
    void EndCandidateList();
    // The window opened in front of the main window, or null.
    template <class I>
    cIHBWin* OpenWindow(bool enabled, cJXAutoRefCount<I>& window, const cJXAutoRefCount<cIHBFont>& font);
    template <class I> void CloseWindow(cJXAutoRefCount<I>& window);
    void SetupDefaultFonts();
    bool AcceptsTextItself(cIHBWin* focus);
    void AskForCompositionPosition();

    bool mbInitialized = false;
    uint32 mTickCount = 0;
    cJXAutoRefCount<cIHBMessageServer> mpMessageServer;
    int32 mCompositionX = kUnsetPosition;
    int32 mCompositionY = kUnsetPosition;
    bool mbPositionOverride = false;
    cJXAutoRefCount<cIHBWinIMEServer> mpServer;
    cJXAutoRefCount<cIHBWinMgr> mpWinMgr;
    cIHBWin* mpLastFocus = nullptr;
    bool mbCompositionWinEnabled = true;
    cJXAutoRefCount<cIHBWinIMEComposition> mpCompositionWin;
    cJXAutoRefCount<cIHBFont> mpCompositionFont;
    bool mbCandidateListWinEnabled = true;
    cJXAutoRefCount<cIHBWinIMECandidateList> mpCandidateListWin;
    cJXAutoRefCount<cIHBFont> mpCandidateListFont;
};
