/*
 * Draws and moves the money label beside the cursor, which is hidden, shown or fading.
 * SetCostIndicator judges a cost against the city's funds, renders it and shows the window;
 * ClearCostIndicator either hides it at once or starts a fade, which UpdateCostIndicator carries
 * on by the seconds passed to it. The window displays the same buffer that RenderCostIndicator
 * draws into, so CreateCostIndicator must have succeeded before a label can appear. Until then the
 * mode, colour and amount still change, but nothing is drawn.
 */
#include "VQM000App/CityView/CursorTexts/cVQMViewCursorTexts.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferShader.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"

#include <cmath>

namespace
{
constexpr int32 kCostLabelWidth = 128;
constexpr int32 kCostLabelHeight = 32;
// The text's right end, inside the label's right edge.
constexpr int32 kCostTextRight = kCostLabelWidth - 4;
// The label sits up and to the left of the cursor, clear of it.
constexpr int32 kCostLabelCursorGap = 15;
constexpr float kCostFadeMilliseconds = 1500.0f;
// Pixels the label climbs over the whole fade time.
constexpr float kCostFadeRise = 200.0f;
constexpr uint8 kAffordableAlpha = 150;
constexpr uint8 kUnaffordableAlpha = 255;
constexpr uint32 kCostFontID = 0xE2B14587;
constexpr uint32 kCostFallbackFontID = 0x68963C4C;

struct tCostColour
{
    uint8 red, green, blue;
};
// By colour state: affordable, not affordable, fading.
constexpr tCostColour kCostColours[] = {{255, 255, 40}, {255, 40, 40}, {255, 255, 255}};
constexpr tCostColour kOutlineColour{0, 0, 0};
// The text is drawn at (2, 2), over its outline drawn at every other
// offset of the 3 × 3 block.
constexpr int32 kTextOffset = 2;
// Pairs of x and y. The middle pair (2, 2) is left out because the coloured text goes there.
constexpr int32 kOutlineOffsets[][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}};

// Tries the second font when the first is not found; the result can still be null, and the caller
// must test it.
cIHBFont* CostFont()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return nullptr;
    cIHBFont* font = controls->SystemFont(int(kCostFontID));
    return font ? font : controls->SystemFont(int(kCostFallbackFontID));
}

// Without a budget simulator the funds count as zero, so a nonzero required amount is then judged
// unaffordable.
int64 TotalFunds()
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    return budget ? budget->GetTotalFunds() : 0;
}

uint32 NativeColour(cIHBBuffer& buffer, const tCostColour& colour)
{
    return buffer.ConvertRGBValueToNative(colour.red, colour.green, colour.blue);
}
} // namespace

// With one amount given, the whole cost must be covered by the funds.
void cVQMViewCursorTexts::SetCostIndicator(uint32 cost)
{
    SetCostIndicator(cost, cost);
}

// The cost is what the label reads, while required is what the funds are measured against. Cost
// 500 with required 0 is affordable even at funds of -50; with required 500 it is not. The
// comparison is made in int64 so that negative funds stay negative.
void cVQMViewCursorTexts::SetCostIndicator(uint32 cost, uint32 required)
{
    const int64 funds = TotalFunds();
    mCostFadeMilliseconds = 0.0f;
    // A cost that needs nothing up front is affordable whatever the funds.
    const uint32 colourState = required != 0 && funds < int64(required) ? kCostUnaffordable : kCostAffordable;
    // Repeated calls with the same cost and verdict skip the drawing. The mode is part of the test
    // because a hidden or fading label must be drawn and shown again even for the same amount.
    if (mCostIndicatorMode == kCostShown && mCostColourState == colourState && mCostAmount == cost)
        return;
    mCostIndicatorMode = kCostShown;
    mCostColourState = colourState;
    mCostAmount = cost;
    RenderCostIndicator();
    SetCostIndicatorAlpha(colourState == kCostUnaffordable ? kUnaffordableAlpha : kAffordableAlpha);
    if (mpCostIndicatorWindow)
        mpCostIndicatorWindow->ShowWindow();
}

void cVQMViewCursorTexts::ClearCostIndicator(bool fade)
{
    if (!fade)
    {
        HideCostLabel();
        return;
    }
    mCostIndicatorMode = kCostFading;
    mCostColourState = kCostFadingColour;
    // The fade rises from where the cursor is now; later cursor moves do not drag the label along.
    mCostFadeStartX = mLastCursorX;
    mCostFadeStartY = mLastCursorY;
    mCostFadeMilliseconds = kCostFadeMilliseconds;
    // Drawn once more for the fading colour. The amount is kept, and the falling alpha comes from
    // UpdateCostIndicator.
    RenderCostIndicator();
}

void cVQMViewCursorTexts::RenderCostIndicator()
{
    if (mCostIndicatorMode == kCostHidden || !mpCostIndicatorBuffer || !mpCostIndicatorWindow)
        return;
    cIHBFont* font = CostFont();
    if (!font)
        return;
    cJXString text;
    VQMMakeMoneyString(int64(mCostAmount), text);
    // Aligns the text to the right. A text 40 pixels wide gives left = 124 - 40 = 84; the coloured
    // text then spans 86 to 126 and its outline reaches 127, inside the label's 128.
    const int32 left = kCostTextRight - int32(font->GetStringWidth(text.Data(), text.Strlen()));
    cIHBBuffer& buffer = *mpCostIndicatorBuffer;
    // Wipes the previous amount, which would otherwise show around a shorter new one.
    buffer.Fill(0, nullptr);
    const auto draw = [&](int32 dx, int32 dy, const tCostColour& colour)
    {
        font->DrawTextLine(&buffer, left + dx, dy, text.Data(), text.Strlen(), NativeColour(buffer, colour),
                           kFontColorUnset, nullptr, nullptr);
    };
    font->LockSurfaceForFontUse(&buffer);
    // The outline goes first, so that the coloured text lies on top of it.
    for (const auto& offset : kOutlineOffsets)
        draw(offset[0], offset[1], kOutlineColour);
    draw(kTextOffset, kTextOffset, kCostColours[mCostColourState]);
    font->UnlockSurfaceForFontUse(&buffer);
    mpCostIndicatorWindow->InvalidateSelfAndParents();
}

// Changes the shading of the whole buffer, not its pixels, so a fade step needs no new text
// drawing. A buffer without the shader interface keeps its look.
void cVQMViewCursorTexts::SetCostIndicatorAlpha(uint8 alpha)
{
    cJXAutoRefCount<cIHBBufferShader> shader;
    if (mpCostIndicatorBuffer &&
        mpCostIndicatorBuffer->QueryInterface(cIHBBufferShader::kIID, shader.AsPPVoidParam()))
        shader->SetShadeColor(255, 255, 255, alpha);
}

void cVQMViewCursorTexts::UpdateCostIndicator(float seconds)
{
    int32 x = mLastCursorX;
    int32 y = mLastCursorY;
    if (mCostIndicatorMode == kCostFading)
    {
        // Seconds come in, milliseconds are kept. Outside a fade the seconds have no effect.
        mCostFadeMilliseconds -= seconds * 1000.0f;
        if (mCostFadeMilliseconds <= 0.0f)
            HideCostLabel();
        else
        {
            const float elapsed = kCostFadeMilliseconds - mCostFadeMilliseconds;
            // Halfway, with 750 of 1500 milliseconds left, the alpha is 127 and the label has
            // climbed 100 pixels. The remaining time is above zero here and starts at the full
            // 1500, so with no negative seconds the value fits a uint8.
            SetCostIndicatorAlpha(uint8(mCostFadeMilliseconds * 255.0f / kCostFadeMilliseconds));
            x = mCostFadeStartX;
            y = mCostFadeStartY - int32(std::lround(elapsed * kCostFadeRise / kCostFadeMilliseconds));
        }
    }
    if (!mpCostIndicatorWindow)
        return;
    // Where the label was is drawn again too, so that no copy of it stays
    // behind when it moves.
    const bool shown = mpCostIndicatorWindow->IsVisible();
    if (shown)
        mpCostIndicatorWindow->InvalidateSelfAndParents();
    // For a cursor at (400, 300) the area runs from (257, 285) to (385, 317). A hidden window is
    // moved too, so it is in place when next shown.
    mpCostIndicatorWindow->SetArea(x - kCostLabelCursorGap - kCostLabelWidth, y - kCostLabelCursorGap,
                                   x - kCostLabelCursorGap, y - kCostLabelCursorGap + kCostLabelHeight);
    if (shown)
        mpCostIndicatorWindow->InvalidateSelfAndParents();
}

// The view draws again where the label last was: a label hidden at the top
// of its fade must not stay on screen until the cursor moves over it.
void cVQMViewCursorTexts::HideCostLabel()
{
    // The state is reset before the window is looked at, so it ends as hidden even when there is
    // no window.
    mCostFadeMilliseconds = 0.0f;
    mCostIndicatorMode = kCostHidden;
    if (!mpCostIndicatorWindow || !mpCostIndicatorWindow->IsVisible())
        return;
    mpCostIndicatorWindow->InvalidateSelfAndParents();
    mpCostIndicatorWindow->HideWindow();
}

// The label is the view's own child, hidden until a tool shows a cost; it
// never takes the mouse.
void cVQMViewCursorTexts::CreateCostIndicator()
{
    cIHBGraphicSystem* graphics = WL::spGS;
    // A second call with the window in place does nothing.
    if (mpCostIndicatorWindow || !graphics)
        return;
    cJXAutoRefCount<cIHBBuffer> buffer;
    // Buffer and window are built in locals and stored in the members together at the end, so a
    // failed step leaves both members null.
    if (!graphics->CreateBuffer(cIHBBuffer::kIID, buffer.AsPPVoidParam()) || !buffer ||
        !buffer->Init(kCostLabelWidth, kCostLabelHeight, {cHBBufferColorType::kColorTypeScreen, 0}))
        return;
    cJXAutoRefCount<cHBWinBMP> window(new cHBWinBMP(mHost.Window().GetWindowManager(), nullptr));
    window->SetArea(0, 0, kCostLabelWidth, kCostLabelHeight);
    window->SetFlag(cIHBWin::Enabled, false);
    window->SetFlag(cIHBWin::IgnoreMouse, true);
    window->SetFlag(cIHBWin::AlphaBlend, true);
    window->HideWindow();
    if (!mHost.Window().ChildAdd(window))
        return;
    mHost.Window().ChildToFront(window);
    // The window and mpCostIndicatorBuffer share one buffer; drawing into the member changes what
    // the window displays.
    window->SetBMP(buffer);
    mpCostIndicatorBuffer = buffer;
    mpCostIndicatorWindow = window;
}

void cVQMViewCursorTexts::RemoveCostIndicator()
{
    mCostIndicatorMode = kCostHidden;
    if (mpCostIndicatorWindow)
    {
        // The member's own reference keeps the window alive after the parent has given it up, so
        // Shutdown can still be called on it.
        mHost.Window().ChildRemove(mpCostIndicatorWindow);
        mpCostIndicatorWindow->Shutdown();
    }
    mpCostIndicatorWindow = nullptr;
    mpCostIndicatorBuffer = nullptr;
}

// Meant for when the funds have changed. The mode is tested as well because HideCostLabel leaves
// the colour state as it was. The required amount is not stored, so the full cost is judged here.
void cVQMViewCursorTexts::RejudgeUnaffordableCost()
{
    if (mCostIndicatorMode != kCostHidden && mCostColourState == kCostUnaffordable)
        SetCostIndicator(mCostAmount);
}
