#pragma once
#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMUI/Advice/cIVQMWinAdviceList.h"

#include <string>
#include <vector>

// The advice list control (see cIVQMWinAdviceList). Its rows live as HTML
// fragments; a click on a row's picture or title toggles it, a click on
// its close picture retires the advice, and the owner hears of both.
class cVQMWinAdviceList : public cHBWin, public cIVQMWinAdviceList
{
public:
    static constexpr uint32 kCLSID = 0xCA1492AC;
    // Posted with the advisor ID and the advice's mood when a row toggles.
    static constexpr uint32 kHeadMoodMessage = 0x426841A1;
    // Sent with the advice when its row is closed.
    static constexpr uint32 kAdviceClosedMessage = 0xCA09FA6C;
    static constexpr uint32 kClickSound = 0x2A5C322B;
    static constexpr uint32 kExpandedFlag = 0x20;
    // The picture and close columns and the table's own margins.
    static constexpr int32 kSideColumnsWidth = 61;

    struct cAdviceEntry
    {
        cJXString closePicture;
        cJXString expandedPicture;
        cJXString collapsedPicture;
        cJXString body;
        cJXString title;
        bool expanded = false;
        cJXAutoRefCount<cIVQMAdvice> advice;
        bool noLinks = false;
    };

    // Counts by hand: its identity and count build on its base cHBWin.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    using cHBWin::SetArea;

    cIHBWin* AsIHBWin() override { return this; }
    void AddEntry(const cIHBString& expandedPicture, const cIHBString& collapsedPicture,
                  const cIHBString& body, const cIHBString& title, bool expanded, cIVQMAdvice* advice,
                  const cIHBString& closePicture, bool noLinks, uint32 backgroundImage) override;
    void RebuildHTML(bool keepScrollPosition) override;
    void SetbgImage(uint32 imageID) override { mBackgroundImage = imageID; }
    void ClearList() override { mEntries.clear(); }
    void SetGutters(int32 left, int32 top, int32 right, int32 bottom) override;
    void ScrollToAnchor(const cIHBString& name) override;
    void DisableVerticalScrollbar() override;

    // The page as it would be built now.
    std::string BuildPage();
    const std::vector<cAdviceEntry>& GetEntries() const { return mEntries; }
    cIHBWinHTML* GetHTMLView() const { return mpHTMLView; }
    // What a clicked link does; the answer is the message's.
    bool DoLinkText(const char* link);

protected:
    ~cVQMWinAdviceList() override;

private:
    void AppendRow(std::string& page, size_t index, const cAdviceEntry& entry);
    // The row that the link's "item=N" names, or null.
    cAdviceEntry* NamedEntry(const char* rest);
    void Toggle(cAdviceEntry& entry);
    void Close(cAdviceEntry& entry);
    void PlayClick();

    cJXAutoRefCount<cIHBWinHTML> mpHTMLView;
    std::vector<cAdviceEntry> mEntries;
    uint32 mBackgroundImage = 0;
};
