#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <initializer_list>

class cIHBString;

// Small helpers the budget windows share: controls found by ID below a
// root, colours, and money amounts as text.
namespace nVQMBudgetControls
{
// The window with the ID anywhere below root, as the interface; empty when
// there is none or it does not answer the interface.
template <class tInterface> cJXAutoRefCount<tInterface> Find(cIHBWin* root, uint32 id)
{
    cJXAutoRefCount<tInterface> found;
    if (root)
        root->GetChildAsRecursive(id, tInterface::kIID, found.AsPPVoidParam());
    return found;
}

// The window with the ID among root's direct children, as the interface.
template <class tInterface> cJXAutoRefCount<tInterface> FindChild(cIHBWin* root, uint32 id)
{
    cJXAutoRefCount<tInterface> found;
    if (root)
        root->GetChildAs(id, tInterface::kIID, found.AsPPVoidParam());
    return found;
}

// The screen's native value of a colour; 0 without a graphic system.
uint32 NativeColour(uint8 red, uint8 green, uint8 blue);
// Sets or clears window flag 1 of the window with the ID below root.
void SetVisible(cIHBWin* root, uint32 id, bool visible);
// The money text of a whole amount.
void MoneyText(int64 amount, cIHBString& out);
// A number truncated toward zero and held to the int range, NaN as 0:
// fundings and their maxima come from the saved city and may be any float.
int32 TruncatedInt(double value);
// A text format of the game's data filled with whole numbers. A format that
// asks for anything but exactly these integers (%d, %i or %u with flags,
// width and precision) shows the numbers alone, separated by spaces.
void FormatIntegers(const cIHBString& format, std::initializer_list<int64> values, cIHBString& out);
// The same held to the int64 range: money amounts.
int64 TruncatedInt64(double value);
} // namespace nVQMBudgetControls

// The look the budget dialogs share: their text group, fonts, colours and
// images.
namespace nVQMBudgetLook
{
inline constexpr uint32 kBudgetTexts = 0x6A3FF01C;
inline constexpr uint32 kEmptyMessage = 0x4A5CB4B6;
inline constexpr uint32 kSmallRowImage = 0x140155F2;
inline constexpr uint32 kBigRowImage = 0x140155D2;
inline constexpr uint32 kMarkerImage = 0x140155C8;
inline constexpr int kTitleFont = 0x4A809916;
inline constexpr int kHeadingFont = int(0xEA85D304);
inline constexpr int kRowFont = int(0xEA85D305);
inline constexpr uint8 kText[3] = {0x44, 0x55, 0x66};
inline constexpr uint8 kIncome[3] = {0x00, 0x66, 0x00};
inline constexpr uint8 kExpense[3] = {0x77, 0x00, 0x00};
// The 100 % marker stands this far left of where 100 falls on its slider.
inline constexpr int32 kMarkerShift = 12;
// A marker whose place falls farther off than this (a largest funding near
// 0) stands here, beyond any screen.
inline constexpr double kFarthestMarker = 0x7FFF;
inline constexpr int32 kYearMonths = 12;
} // namespace nVQMBudgetLook
