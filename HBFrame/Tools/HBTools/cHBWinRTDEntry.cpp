/*
 * Paints one debug line from a cached picture. Init acquires the font and, for the first text
 * window, settles the shared colours and sizes; the first visible paint then creates the buffer,
 * redraws it when the entry is dirty and copies it to the window. Derived windows share the buffer
 * creation, the copying and the clean-up. Keys and mouse moves are passed to the parent.
 */
#include "HBFrame/Tools/HBTools/cHBWinRTDEntry.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Graphic/cHBDisplayMetrics.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/HBWinTakeOver.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/cHBRTDEntry.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr const char* kFontNames = "Arial, Arial MT";
constexpr uint32 kFontSize = 11;
// The text lines leave room beside them for the game's own panels.
constexpr int64 kTextMargin = 260;
constexpr uint32 kOutlineRGB = 0xFFFFFF;
constexpr auto kDrawLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockFontRenderer);

// Without a graphic system the colour is packed as red, green, blue: 8, 220, 154 becomes 0x08DC9A.
uint32 NativeColor(uint8 red, uint8 green, uint8 blue)
{
    cIHBGraphicSystem* graphics = JX::GS();
    return graphics ? graphics->ConvertRGBValueToNative(red, green, blue)
                    : (uint32(red) << 16) | (uint32(green) << 8) | blue;
}
} // namespace

bool cHBWinRTDEntry::sbStaticInit = false;
bool cHBWinRTDEntry::sbVisible = false;
bool cHBWinRTDEntry::sbShowRects = false;
uint32 cHBWinRTDEntry::sBGColor = uint32(-1);
uint32 cHBWinRTDEntry::sFGColor = uint32(-1);
uint16 cHBWinRTDEntry::sDefWidthText = 384;
uint16 cHBWinRTDEntry::sDefHeightText = 15;
uint16 cHBWinRTDEntry::sDefWidthBar = 384;
uint16 cHBWinRTDEntry::sDefHeightBar = 4;

cHBWinRTDEntry::cHBWinRTDEntry(cHBRTDEntry* entry) : mpEntry(entry)
{
    if (mpEntry)
        mpEntry->AddRef();
}

cHBWinRTDEntry::~cHBWinRTDEntry()
{
    // Safe to follow Shutdown, because ReleaseDrawing clears each pointer it releases and a second
    // call finds nothing to do.
    ReleaseDrawing();
}

bool cHBWinRTDEntry::Init()
{
    if (GetFlag(Initialized))
        return true;
    SetCaption(cJXString("cHBWinRTDEntry"));
    PrivateBuffer(false);
    cHBWin::Init();
    SetID(kWindowID);
    // The font is a plain pointer from the font system and has to go back through FontRelease,
    // which ReleaseDrawing does.
    if (cIHBFontSys* fonts = JX::FO())
        mpFont = fonts->FontAcquire(cJXString(kFontNames), 0, kFontSize, 0, true);
    if (!sbStaticInit)
        InitStatics(mpFont);
    return true;
}

void cHBWinRTDEntry::InitStatics(cIHBFont* font)
{
    sbStaticInit = true;
    sBGColor = NativeColor(0, 0, 0);
    sFGColor = NativeColor(8, 220, 154);
    // A screen too narrow to leave the margin (or not known yet) keeps the
    // default width.
    const int64 width = JX::GS() ? int64(JX::GS()->GetGameMetrics().width) - kTextMargin : 0;
    if (width > 0)
        sDefWidthText = uint16(std::min<int64>(width, 0xFFFF));
    if (font)
        sDefHeightText = uint16(std::clamp(font->CharHeight(nullptr, 0), 0, 0xFFFF));
    // Bars take the width of the text lines, so this has to come after the text width is settled.
    sDefWidthBar = sDefWidthText;
}

bool cHBWinRTDEntry::Shutdown()
{
    ReleaseDrawing();
    return cHBWin::Shutdown();
}

void cHBWinRTDEntry::ReleaseDrawing()
{
    if (mpEntry)
        std::exchange(mpEntry, nullptr)->Release();
    mpBuffer = nullptr;
    if (mpFont)
    {
        if (cIHBFontSys* fonts = JX::FO())
            fonts->FontRelease(mpFont);
        mpFont = nullptr;
    }
}

bool cHBWinRTDEntry::HBPaint()
{
    // A hidden display returns before ShowPicture, so it neither creates a buffer nor asks for
    // another paint.
    if (!sbVisible)
        return true;
    if (!mpBuffer)
        CreatePicture();
    if (mpEntry && mpEntry->IsDirty())
        DrawText();
    ShowPicture(uint32(mWidestDrawn), sDefHeightText);
    return true;
}

void cHBWinRTDEntry::CreatePicture()
{
    mpBuffer = CreateBuffer(mTextWidth, sDefHeightText);
    // The window first takes the full text area and then width 0; DrawText widens it to what has
    // been drawn.
    SetArea(GetL(), GetT(), GetL() + int32(mTextWidth), GetT() + sDefHeightText);
    mWidestDrawn = 0;
    SetW(0);
}

void cHBWinRTDEntry::DrawText()
{
    if (!mpBuffer || !mpBuffer->Lock(kDrawLock))
        return;
    mpBuffer->Fill(sBGColor, nullptr);
    cIHBString* text = mpEntry->GetSource();
    int32 drawn = 0;
    if (text && mpFont)
    {
        mpFont->DrawTextLine(mpBuffer, kTextX, 0, text->Data(), text->Strlen(), sFGColor, sBGColor, nullptr,
                             nullptr);
        const int64 width = kTextX + int64(mpFont->GetStringWidth(text->Data(), text->Strlen()));
        // Includes the left offset and stops at the buffer's edge: text 100 pixels wide gives 102.
        drawn = int32(std::min<int64>(width, mTextWidth));
    }
    mpBuffer->Unlock(kDrawLock);
    // The window only grows. After a line of 102 pixels, one of 60 leaves the width at 102, and
    // the cleared buffer shows background in the rest. This keeps the window from changing size
    // with each new text.
    if (drawn > mWidestDrawn)
    {
        mWidestDrawn = drawn;
        SetW(drawn);
    }
}

cJXAutoRefCount<cIHBBuffer> cHBWinRTDEntry::CreateBuffer(uint32 width, uint32 height)
{
    cIHBGraphicSystem* graphics = JX::GS();
    cIHBBuffer* made = nullptr;
    if (!graphics || !graphics->CreateBuffer(&made))
        return {};
    cJXAutoRefCount<cIHBBuffer> buffer = HBWinTakeOver(made);
    // A side of 0, which a font without height can produce, is raised to 1 so that the buffer is
    // never asked for an empty size.
    if (!buffer ||
        !buffer->Init(std::max(width, 1u), std::max(height, 1u), {cHBBufferColorType::kColorTypeScreen, 0}))
        return {};
    if (buffer->Lock(cIHBBuffer::kLockWrite))
    {
        buffer->Fill(sBGColor, nullptr);
        buffer->Unlock(cIHBBuffer::kLockWrite);
    }
    return buffer;
}

void cHBWinRTDEntry::ShowPicture(uint32 width, uint32 height)
{
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    if (mpBuffer && width > 0)
        surface.Blt(mpBuffer, cJXRect{0, 0, int32(width), int32(height)}, area);
    if (sbShowRects)
        surface.Outline(area, kOutlineRGB);
    // Each visible paint invalidates the window again, which keeps the display repainting.
    InvalidateSelfAndParents();
}

bool cHBWinRTDEntry::HBOnKeyDown(uint32 key, uint32 flags)
{
    cIHBWin* parent = GetParentWin();
    return parent && parent->HBOnKeyDown(key, flags);
}

bool cHBWinRTDEntry::HBOnMouseMove(int32 x, int32 y, uint32 modifiers)
{
    cIHBWin* parent = GetParentWin();
    if (!parent)
        return false;
    // Converts x and y in place, since the parent expects the position in its own coordinates.
    WindowToWindowCoordinates(parent, x, y);
    return parent->HBOnMouseMove(x, y, modifiers);
}
