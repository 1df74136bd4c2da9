#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

class cHBRealtimeDebugDisplay;
class cHBRTDEntry;
class cHBWinRTDEntry;

// The window that shows the real-time debug display's entries over the
// game: a text line or a bar per entry, top to bottom. It follows the
// service's show, hide and change messages and stays in front while shown.
class cHBWinDebugDisplay : public cHBWin
{
public:
    static constexpr uint32 kCLSID = 0xC414BAE9;
    static constexpr uint32 kWindowID = 0x4AAB9145;
    static constexpr uint32 kKeyToggleRects = 82; // R
    static constexpr uint32 kKeyHide = 27;        // Escape

    cHBWinDebugDisplay();

    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool ShowWindow() override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

    virtual void SetStatus(cJXString* status);
    virtual void SetGrowUpward(bool growUpward);
    // The width of the text windows made from now on.
    void SetMaxTextWidth(uint32 width) { mMaxTextWidth = width; }

    // The entry windows, top to bottom, lent.
    std::vector<cHBWinRTDEntry*> GetEntryWindows() const;

protected:
    ~cHBWinDebugDisplay() override;

private:
    void Subscribe(bool subscribe);
    void ShowDisplay();
    void HideDisplay();
    // Gives each entry its window, top to bottom, and fits the height.
    void SelfSetArea();
    cJXAutoRefCount<cHBWinRTDEntry> CreateEntryWindow(cHBRTDEntry* entry);
    // Adds the window as a child at the height, at its kind's size.
    void PlaceEntryWindow(cHBWinRTDEntry* window, int32 y);
    cHBWinRTDEntry* FindEntryWindow(const cHBRTDEntry* entry) const;
    void RemoveGoneEntryWindows(const std::vector<cHBRTDEntry*>& entries);
    void ReleaseEntryWindows();
    void SetHeight(int32 height);

    bool mbVisible = false;
    bool mbGrowUpward = true;
    cJXAutoRefCount<cHBRealtimeDebugDisplay> mpService;
    cJXString mStatus;
    uint32 mMaxTextWidth;
    std::vector<cJXAutoRefCount<cHBWinRTDEntry>> mEntryWindows;
};

cIHBUnknown* ZADID_CreatecHBWinDebugDisplay();
uint32 ZADID_cHBWinDebugDisplayCLSID();
