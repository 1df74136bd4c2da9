#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// The building style panel: which of the four styles new buildings grow in,
// whether they are used all at once or in turn, and the years between
// changes. The city's tract developer keeps all three; the panel reads them
// each time it is shown and writes every change straight back.
class cVQMBuildingSelectWinProc : public cIHBWinProc
{
public:
    static constexpr uint32 kCollapsedPanel = 0x8BCA20C3;
    static constexpr uint32 kExpandedPanel = 0x2BC619AF;
    static constexpr uint32 kFirstStyleButton = 0x2000;
    static constexpr uint32 kStyleCount = 4;
    static constexpr uint32 kOneStyleRadio = 0xCBC61559;
    static constexpr uint32 kAllStylesRadio = 0xEBC61560;
    static constexpr uint32 kYearsSpinner = 0xABC61550;
    static constexpr uint32 kYearsText = 0xABC61589;
    static constexpr uint32 kToggleButtons[] = {0x2BC619F3, 0x0BC61548};
    static constexpr uint32 kCollapseButton = 0xCBC61567;
    static constexpr uint32 kExpandButton = 0xEBC619FD;
    static constexpr uint32 kBelowRadioFirst = 0xCBC3C2B9;
    static constexpr uint32 kBelowRadioSecond = 0xCBC61581;
    static constexpr uint32 kSpinnerChangedMessage = 0x682876C9;

    explicit cVQMBuildingSelectWinProc(cIHBWin* window);

    // Counts by hand: it answers cIHBWinProc alone, not the base interface, and refuses a null out-pointer.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // Gone when the count is below 2.
    uint32 Release() override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    bool Init();
    bool Shutdown();
    // Fills the panel from the tract developer, then shows it.
    void ShowWindow();
    void HideWindow();
    bool IsVisible() const;
    void SetExpanded(bool expanded);
    bool IsStyleActive(uint32 style) const;
    void AddActiveStyle(uint32 style);
    void RemoveActiveStyle(uint32 style);
    // The last style switched on cannot be switched off.
    void EnableStyleButtons();

private:
    ~cVQMBuildingSelectWinProc();

    cIHBWin* Control(uint32 id) const;
    void SetToggle(uint32 id, bool on) const;
    bool IsToggleOn(uint32 id) const;
    void ShowYears() const;
    void PlaceControlsBelowRadio() const;
    void FitToShownSubPanel() const;
    void HandleButton(uint32 id, uint64 state);
    void UseAllStylesAtOnce(bool all);

    int32 mRefCount = 0;
    bool mbInitialized = false;
    bool mbExpanded = true;
    cJXAutoRefCount<cIHBWin> mpWindow;
    cJXAutoRefCount<cIHBWin> mpCollapsed;
    cJXAutoRefCount<cIHBWin> mpExpanded;
};
