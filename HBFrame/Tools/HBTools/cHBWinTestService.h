#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <memory>
#include <vector>

class cIHBFont;
class cIHBTestService;
class cIHBWinListBox;

// "Test Service Control Center": lists the framework's tests with whether
// each runs and how it last ended, and starts, stops or runs them all. The
// list follows the service twice a second: the timer only posts to the
// window, which reads the service and rebuilds the list on its own thread.
class cHBWinTestService : public cHBWin
{
public:
    static constexpr uint32 kCLSID = 0x440DF2A6;
    static constexpr int32 kWidth = 480;
    static constexpr int32 kHeight = 214;
    static constexpr uint32 kStartButtonID = 1;
    static constexpr uint32 kStopButtonID = 2;
    static constexpr uint32 kDoneButtonID = 3;
    static constexpr uint32 kAllButtonID = 4;
    static constexpr uint32 kListBoxID = 5;
    static constexpr uint32 kRefreshPeriod = 500;
    static constexpr uint32 kTimerResolution = 250;
    static constexpr size_t kNameColumns = 32;
    // What the timer posts to the window.
    static constexpr uint32 kMsgRefresh = 0x440DF2A7;
    // Set while the window is being dragged.
    static constexpr tWinFlag kDragging = tWinFlag(0x400);

    cHBWinTestService(int32 x, int32 y);

    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnCommand(uint32 type, uint64 id) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

    static void StaticListRefreshTimerCallback(void* window);
    void RefreshTestServiceList();
    // The test name of a row: from its first non-blank character up to
    // the name's column, without trailing blanks.
    static cJXString ConvertListBoxStringToName(const cJXString& row);
    // "%-32s | %-8s | %-8s": the name, whether it runs, how it ended.
    static cJXString FormatRow(const cJXString& name, bool running, int32 result);

    cIHBWinListBox* GetListBox() const { return mpListBox; }

protected:
    ~cHBWinTestService() override;

private:
    void CreateButtons();
    void CreateListBox(int32 bottom);
    void InitializeTestServiceList();
    std::vector<cJXString> GetAllTestNames();
    std::vector<cJXString> BuildRows();
    bool ListShows(const std::vector<cJXString>& rows);
    void ReplaceRows(const std::vector<cJXString>& rows);
    bool SelectedName(cJXString& name);
    bool ProcessButtonClick(uint32 id);
    void StartTimer();

    cIHBFont* mpFont = nullptr;
    cIHBTestService* mpTestService = nullptr;
    cJXAutoRefCount<cIHBWinListBox> mpListBox;
    std::unique_ptr<cJXCallbackTimer> mpTimer;
    // The window manager the timer posts through; set before the timer runs.
    cIHBWinMgr* mpPostTarget = nullptr;
    int32 mPressX = 0;
    int32 mPressY = 0;
};

cIHBUnknown* ZADID_CreatecHBWinTestService();
uint32 ZADID_cHBWinTestServiceCLSID();
