#pragma once
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAdvisors/UI/cVQMAdvisorUIImageWinProc.h"
#include "VQMUI/Advice/cIVQMWinAdviceList.h"

#include <array>
#include <string>
#include <vector>

class cIHBWin;

// The advisor panel: a row of seven animated heads that show each
// advisor's mood, and a small and a large window for one advisor with its
// name and its current advices in an advice list.
class cVQMAdvisorUIAdvisorWinProc : public cIHBWinProc, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kLayout = 0xCBC905CD;
    static constexpr uint32 kAllAdvisorsWindow = 0x6A15C767;
    static constexpr uint32 kLargeWindow = 0x2A1D96B1;
    static constexpr uint32 kLargeList = 0x00100101;
    static constexpr uint32 kLargeHead = 0xAA1D97DF;
    static constexpr uint32 kSmallWindow = 0xAA15EF06;
    static constexpr uint32 kSmallList = 0x00100100;
    static constexpr uint32 kSmallHead = 0xEA15EFC7;
    static constexpr uint32 kBackgroundImage = 0x14416264;
    static constexpr size_t kAdvisorCount = 7;
    struct tAdvisorRow
    {
        int32 advisorID;
        uint32 headWindow;
        uint32 button;
    };
    static constexpr std::array<tAdvisorRow, kAdvisorCount> kAdvisors = {{{25, 0x0A15C7A1, 0xAA15C795},
                                                                          {21, 0x6A15C7B5, 0x6A15C7AA},
                                                                          {22, 0x4A15C7C6, 0x6A15C7BE},
                                                                          {23, 0x0A15C7D8, 0xCA15C7CF},
                                                                          {24, 0x6A15C7EA, 0xAA15C7E2},
                                                                          {26, 0xEA15C7FA, 0x2A15C7F1},
                                                                          {27, 0x8A15C80C, 0x8A15C802}}};
    static constexpr uint32 kHeadMoodMessage = 0x426841A1;
    static constexpr uint32 kAdviceClosedMessage = 0xCA09FA6C;
    static constexpr int32 kNoMood = 3;
    static constexpr int32 kLowestShownMood = 7;
    // The words of an advisor with no current advice, in the game's texts;
    // the plain English ones without them.
    static constexpr uint32 kQuietTextGroup = 0x6A231EAA;
    static constexpr uint32 kQuietTextInstance = 0x4A6E3C21;
    static constexpr const char* kQuietWords = "Nothing to report at the moment.";

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;

    bool Init();
    void Shutdown();
    void ShowWindow();
    void HideWindow();
    bool IsVisible() const { return mbVisible; }

    void SetIndividualAdvisorWindow(int32 advisorID);
    void SetLargeIndividualAdvisorWindow();
    void SetSmallIndividualAdvisorWindow();
    void SetAllAdvisorsWindow();
    void SetAllMoods();
    void GetMessageList(cIVQMAdvisor* advisor);
    void updateBodyTextCtrl();
    // The rows of the message list, or one quiet row that says in words
    // that the advisor shown has nothing to report; the page rebuilt.
    void FillAdviceList(cIVQMWinAdviceList& list);
    void RegisterMessageNofitication(bool on);

    static int32 get_advisor_mood(cIVQMAdvisor* advisor);
    // The HTML of one advice's row: its title and body, and the pictures.
    struct tEntryHTML
    {
        std::string title, body, expandedPicture, collapsedPicture, closePicture;
        bool expanded = false;
    };
    static tEntryHTML EntryHTML(cIVQMAdvice& advice);
    // The quiet row: neutral, with dots for pictures, never opened.
    static tEntryHTML QuietEntryHTML();

    int32 GetMode() const { return mMode; }
    int32 GetCurrentAdvisorID() const { return mCurrentAdvisorID; }
    const std::vector<cJXAutoRefCount<cIVQMAdvice>>& GetMessages() const { return mMessages; }
    cVQMAdvisorUIImageWinProc* GetHead(size_t index) const { return mHeadProcs[index]; }
    cIHBWin* GetMainWindow() const;

protected:
    virtual ~cVQMAdvisorUIAdvisorWinProc() = default;

private:
    static int TableIndex(int32 advisorID);
    cIHBWin* Find(uint32 id) const;
    void ShowOnly(uint32 shown);
    void SetupAllAdvisorWinProcs();
    void SetupSingleAdvisorWinProc(int32 advisorID, uint32 windowID);
    void InstallHead(size_t index, uint32 windowID);
    void RemoveSingleAdvisorWinProc(int32 advisorID);
    void RemoveAllAdvisorWinProcs();
    void UseList(uint32 listID);
    void SetCaptions(uint32 windowID);
    void OnClick(uint32 id);
    void Refresh();
    bool IsShownAdvisors(cIVQMAdvice* advice) const;

    uint32 mRefCount = 0;
    cJXAutoRefCount<cIVQMAdvisor> mpCurrentAdvisor;
    int32 mCurrentAdvisorID = -1;
    uint32 mCurrentIndex = uint32(-1);
    cJXAutoRefCount<cIHBWinGen> mpMainWindow;
    std::array<cJXAutoRefCount<cIHBWinGen>, kAdvisorCount> mHeadWindows;
    std::array<cJXAutoRefCount<cVQMAdvisorUIImageWinProc>, kAdvisorCount> mHeadProcs;
    bool mbVisible = false;
    bool mbLarge = false;
    int32 mMode = 0;
    cJXAutoRefCount<cIVQMWinAdviceList> mpAdviceList;
    std::vector<cJXAutoRefCount<cIVQMAdvice>> mMessages;
    bool mbSubscribed = false;
};
