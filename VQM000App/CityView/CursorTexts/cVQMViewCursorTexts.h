#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

#include <vector>

class cIHBString;
class cIVQMViewHost;
struct cQ3DVector3;

// What follows the cursor over the city view: the tools' cursor texts in a
// call-out box (or on the panel's message line without one), the cost label
// of what a tool would build, and the short messages to the player.
class cVQMViewCursorTexts
{
public:
    using CursorTextIcon = cIVQMView3DWin::CursorTextIcon;
    // One cursor text per key, highest priority first; only the first is
    // shown.
    struct CursorTextInfo
    {
        uint32 key = 0;
        uint32 priority = 0;
        cJXString title;
        cJXString text;
        CursorTextIcon icon{};
    };

    explicit cVQMViewCursorTexts(cIVQMViewHost& host) : mHost(host) {}

    void SetCursorText(uint32 key, uint32 priority, const cIHBString* title, const cIHBString* text,
                       CursorTextIcon icon);
    void ClearCursorText(uint32 key);
    // The record shown, or null when the box is hidden.
    const CursorTextInfo* GetShownCursorText() const
    {
        return mCursorTexts.empty() ? nullptr : &mCursorTexts.front();
    }
    void SetCursorTextPosition3D(const cQ3DVector3& point);
    void UpdateCursorTextPositions(int32 x, int32 y);
    // The box beside the cursor that shows the first cursor text; the build
    // menus' boxes take its picture and bounds. Made with the interface;
    // null before, or when no boxes are made.
    void CreateCalloutBox();
    void RemoveCalloutBox();
    cIVQMWinCalloutBox* GetCalloutBox() const { return mpCalloutBox; }

    // The cost label that follows the cursor: its buffer and the bitmap
    // window showing it, made at the first city's set-up.
    void SetCostIndicator(uint32 cost);
    void SetCostIndicator(uint32 cost, uint32 required);
    void ClearCostIndicator(bool fade);
    void UpdateCostIndicator(float seconds);
    // Affordability of a cost shown as too dear is judged again.
    void RejudgeUnaffordableCost();
    void CreateCostIndicator();
    void RemoveCostIndicator();
    cIHBBuffer* GetCostIndicatorBuffer() const { return mpCostIndicatorBuffer; }
    cIHBWin* GetCostIndicatorWindow() const { return mpCostIndicatorWindow; }

    // Messages to the player, from the game's texts (English built in when a
    // text is missing): why a tool did not start, that the city was saved.
    // They show beside the cursor and on the panel's message line, and go
    // after a few seconds.
    static constexpr uint32 kCityNotEstablishedText = 0x4A62C1E5;
    static constexpr uint32 kCitySavedText = 0x2A56CE36;
    static constexpr uint32 kPlayerMessageLineID = 0x4A62C1E6;
    static constexpr uint32 kPlayerMessageKey = 0x4A62C1E7;
    void ShowPlayerMessage(uint32 textInstance);
    void ClearPlayerMessage();
    void AgePlayerMessage(float seconds);
    const cJXString& GetPlayerMessage() const { return mPlayerMessage; }

private:
    void CursorTextChanged();
    // The cursor's place in the view, in screen coordinates.
    cJXPoint CalloutPoint(int32 x, int32 y);
    void RenderCostIndicator();
    void HideCostLabel();
    void SetCostIndicatorAlpha(uint8 alpha);

    cIVQMViewHost& mHost;
    std::vector<CursorTextInfo> mCursorTexts;
    int32 mLastCursorX = 0;
    int32 mLastCursorY = 0;
    // The cost label's mode and colour state.
    enum : uint32
    {
        kCostHidden = 0,
        kCostShown = 1,
        kCostFading = 2
    };
    enum : uint32
    {
        kCostAffordable = 0,
        kCostUnaffordable = 1,
        kCostFadingColour = 2
    };
    uint32 mCostIndicatorMode = kCostHidden;
    uint32 mCostColourState = kCostAffordable;
    uint32 mCostAmount = 0;
    float mCostFadeMilliseconds = 0.0f;
    int32 mCostFadeStartX = 0;
    int32 mCostFadeStartY = 0;
    cJXAutoRefCount<cIHBBuffer> mpCostIndicatorBuffer;
    cJXAutoRefCount<cIHBWin> mpCostIndicatorWindow;
    cJXAutoRefCount<cIVQMWinCalloutBox> mpCalloutBox;
    cJXAutoRefCount<cIHBBuffer> mpCalloutCostIcon;
    cJXString mPlayerMessage;
    float mPlayerMessageSeconds = 0.0f;
};
