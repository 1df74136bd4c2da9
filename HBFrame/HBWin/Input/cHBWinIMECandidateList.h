#pragma once
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Input/cIHBWinIMECandidateList.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <array>

struct cHBIMECandidateListData;

// The input method's candidates under the window that had the keyboard
// focus: a two-column grid of numbers and candidates showing up to nine,
// the selected one highlighted. It takes no input: typed characters go on to
// the focus window, which gets the focus back when the list closes.
class cHBWinIMECandidateList : public cIHBWinIMECandidateList, public cHBWinGen
{
public:
    static constexpr uint32 kWindowID = 0x0AC57ED7;
    // The most candidates shown at once; longer lists scroll.
    static constexpr uint32 kShownCandidates = 9;

    cHBWinIMECandidateList() = default;

    // Counts by hand: its identity and count build on its base cHBWinGen.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    cIHBWin* AsIHBWin() override { return static_cast<cHBWin*>(this); }
    bool Init() override;
    bool Shutdown() override;
    cIHBFont* GetFont() override { return mpFont; }
    bool SetFont(cIHBFont* font) override;
    bool GetCandidateListFontColor(int index, uint32& native) override;
    bool SetCandidateListFontColor(int index, uint32 native) override;
    bool SetCandidateListFlag(int flag) override;
    bool SetCandidateListFlags(int flags) override;
    bool ClearCandidateListFlag(int flag) override;
    bool IsCandidateListFlagSet(int flag) override { return (mnFlags & uint32(flag)) != 0; }
    int GetCandidateListFlags() override { return int(mnFlags); }

    bool DoMessage(cHBMessage& message) override;
    virtual void SetCandidateListData(const cHBIMECandidateListData* record);
    virtual void SetCandidateListSelectionPosition(const cHBIMECandidateListData* record);
    virtual void SetupWindow(const cHBIMECandidateListData* record);

    cIHBWinGrid* GetGrid() { return mpGrid; }

protected:
    ~cHBWinIMECandidateList() override;

    // Moves the window back inside its parent, one pixel from each edge.
    void KeepInsideParent();

private:
    void PlaceUnderFocusWindow();
    void MakeGrid();
    void SetAnnouncements(bool on);
    // The widest label and candidate, measured while the cells are filled.
    void FillCells(const cHBIMECandidateListData& record, int32& labelWidth, int32& candidateWidth);

    uint32 mnFlags = 0;
    std::array<uint32, kCandidateListFontColorCount> mFontColors{};
    cJXAutoRefCount<cIHBWin> mpFocusWin;
    cJXAutoRefCount<cIHBWinGrid> mpGrid;
    cJXAutoRefCount<cIHBFont> mpFont;
    bool mbListInitialised = false;
    bool mbSubscribed = false;
};
