#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cHBRTDEntry;
class cIHBBuffer;
class cIHBFont;

// The window of one text line of the real-time debug display: draws the
// line into a buffer of its own when it changed and copies that picture
// each frame, so an unchanged line costs no text drawing.
class cHBWinRTDEntry : public cHBWin
{
public:
    static constexpr uint32 kWindowID = 0x8A0AF5A2;
    static constexpr int32 kTextX = 2;

    // Shared by every entry window; set by the first text window's Init.
    static bool sbStaticInit;
    // Whether the display shows: entry windows paint nothing otherwise.
    static bool sbVisible;
    // Outlines every entry window, to see where they lie.
    static bool sbShowRects;
    static uint32 sBGColor;
    static uint32 sFGColor;
    static uint16 sDefWidthText;
    static uint16 sDefHeightText;
    static uint16 sDefWidthBar;
    static uint16 sDefHeightBar;

    // Takes a reference to the entry.
    explicit cHBWinRTDEntry(cHBRTDEntry* entry);

    cHBRTDEntry* GetEntry() const { return mpEntry; }
    void SetTextWidth(uint32 width) { mTextWidth = width; }

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

protected:
    ~cHBWinRTDEntry() override;

    // A buffer of the size cleared to the background, or null.
    static cJXAutoRefCount<cIHBBuffer> CreateBuffer(uint32 width, uint32 height);
    // Copies the width of the picture to the window's place and outlines it
    // when asked to.
    void ShowPicture(uint32 width, uint32 height);
    void InitWindow();
    void ReleaseDrawing();

    cJXAutoRefCount<cIHBBuffer> mpBuffer;

private:
    static void InitStatics(cIHBFont* font);
    void CreatePicture();
    void DrawText();

    cHBRTDEntry* mpEntry;
    uint32 mTextWidth = sDefWidthText;
    int32 mWidestDrawn = 0;
    cIHBFont* mpFont = nullptr;
};
