/*
 * Reads and writes the single controls of a query dialog by ID, and draws its meters. Text,
 * numbers, percentages and money all end in SetStaticControlText, and lookups go through
 * FindControl, so a missing control gives false instead of a crash. Sliders and meters keep their
 * data as parameters on their own windows, where the window procedure and the paint filter pick it
 * up later. StatisticFor turns a control ID into the function that fills or applies it.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryNumbers.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <algorithm>
#include <cmath>

namespace
{
using cQuery = cVQMViewInputControlQuery;

// Searches nested children too. The result is null when the dialog is null, the ID is absent or
// the control does not offer T, so callers need a single test.
template <class T> cJXAutoRefCount<T> FindControl(cIHBWin* dialog, uint32 id)
{
    cJXAutoRefCount<T> control;
    if (dialog && !dialog->GetChildAsRecursive(id, T::kIID, control.AsPPVoidParam()))
        control = nullptr;
    return control;
}

// The window's parameter of that ID, made when it has none; the value is
// set on the window again after it was changed.
cJXAutoRefCount<cIHBVariant> ReuseParam(cIHBWin* window, uint32 id)
{
    cJXAutoRefCount<cIHBVariant> value;
    if (!window->GetParam(id, reinterpret_cast<cIHBVariant**>(value.AsPPVoidParam())) || !value)
        value = new cJXVariant;
    return value;
}

// A finite fraction from 0 to 1; NaN counts as empty.
float MeterFraction(float fraction)
{
    return std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
}

// The currency sign, built once for the life of the process.
const cJXString& CrendalSymbol()
{
    static const cJXString sCrendalSymbol("\xC2\xA7");
    return sCrendalSymbol;
}

// Uses the language's number format, and falls back to plain "%.2f" when there is no language
// manager, no utility or the formatting fails.
void FormatTwoDecimals(double amount, cIHBString& out)
{
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* language = languages ? languages->GetLanguageUtility(0) : nullptr;
    if (!language || !language->MakeFormattedNumberString(amount, out, cJXString("%.2f")))
        out.Sprintf("%.2f", amount);
}
} // namespace

bool cVQMViewInputControlQuery::SetEditControlText(cIHBWin* dialog, uint32 id, const cIHBString& text)
{
    const auto editor = FindControl<cIHBWinTextEdit>(dialog, id);
    if (!editor)
        return false;
    editor->SetText(text, false);
    editor->ClearFlag(kEditorFlagCleared);
    editor->SetFlag(kEditorFlagSet);
    return true;
}

bool cVQMViewInputControlQuery::GetEditControlText(cIHBWin* dialog, uint32 id, cIHBString& text,
                                                   uint32& length)
{
    const auto editor = FindControl<cIHBWinTextEdit>(dialog, id);
    if (!editor)
        return false;
    // The length is handed out and also used to resize the text, so the two agree. When the editor
    // is missing, both outputs keep their old values.
    length = editor->GetTextLength();
    editor->GetText(text);
    text.Resize(length);
    return true;
}

bool cVQMViewInputControlQuery::SetStaticControlText(cIHBWin* dialog, uint32 id, const cIHBString& text)
{
    const auto label = FindControl<cIHBWinText>(dialog, id);
    // The comma makes the result true once a label was found, whatever SetCaption did.
    return label && (label->SetCaption(text), true);
}

bool cVQMViewInputControlQuery::SetStaticControlNumeric(cIHBWin* dialog, uint32 id, uint32 value)
{
    cJXString text;
    // The value is shown as signed, so 0xFFFFFFFF appears as -1.
    text.Sprintf("%d", int32(value));
    return SetStaticControlText(dialog, id, text);
}

bool cVQMViewInputControlQuery::SetStaticControlNumericPercent(cIHBWin* dialog, uint32 id, uint32 value)
{
    cJXString text;
    text.Sprintf("%d%%", int32(value));
    return SetStaticControlText(dialog, id, text);
}

bool cVQMViewInputControlQuery::SetStaticControlCrendals(cIHBWin* dialog, uint32 id, int64 amount)
{
    cJXString text;
    VQMMakeMoneyString(amount, text);
    return SetStaticControlText(dialog, id, text);
}

bool cVQMViewInputControlQuery::SetStaticControlCrendalsFloat(cIHBWin* dialog, uint32 id, double amount)
{
    cJXString number;
    FormatTwoDecimals(amount, number);
    cJXString text(CrendalSymbol());
    text.Append(number);
    return SetStaticControlText(dialog, id, text);
}

bool cVQMViewInputControlQuery::SetSliderControlValue(cIHBWin* dialog, uint32 id, int32 min, int32 max,
                                                      int32 value, int64 amount, cIVQMOccupant*,
                                                      uint32 functionSlot, const uint32* ids, uint32 count)
{
    auto slider = FindControl<cIHBWinSlider>(dialog, id);
    if (!slider)
        return false;
    // An empty or reversed range is not applied; the slider then keeps the limits it had.
    if (min < max)
    {
        slider->SetMinimumValue(min);
        slider->SetMaximumValue(max);
    }
    // Set twice so that the slider notices a change even to its own value.
    slider->SetValue(value + 1);
    slider->SetValue(value);
    cIHBWin* window = slider->AsIHBWin();
    window->PullToFront();
    // These parameters are what cVQMQueryDialogWinProc reads on a slider move: the statistic slot,
    // the money at 100 percent and the IDs to refill.
    window->SetParam(kSliderFunctionParam, cJXAutoRefCount<cIHBVariant>(new cJXVariant(functionSlot)));
    window->SetParam(kSliderAmountParam, cJXAutoRefCount<cIHBVariant>(new cJXVariant(amount)));
    // With null ids a list set by an earlier call stays on the window.
    if (ids)
    {
        cJXAutoRefCount<cIHBVariant> list(new cJXVariant);
        list->RefUint32(ids, count);
        window->SetParam(kSliderDependentsParam, list);
    }
    slider = nullptr;
    // Adding 0.5 rounds a positive amount to the nearest whole: 333 at 50 percent gives 166.5 +
    // 0.5, shown as 167. The label's ID is the slider's plus a fixed offset, and without that
    // label the result is false although the slider was already set.
    const float money = float(amount) * (float(value) / 100.0f) + 0.5f;
    return SetStaticControlCrendals(dialog, id + kMoneyLabelOffset, VQMQueryTruncate<int64>(money));
}

bool cVQMViewInputControlQuery::GetSliderControlValue(cIHBWin* dialog, uint32 id, int32& value)
{
    const auto slider = FindControl<cIHBWinSlider>(dialog, id);
    if (!slider)
        return false;
    value = slider->GetValue();
    return true;
}

bool cVQMViewInputControlQuery::SetPerformanceMeterValue(cIHBWin* dialog, uint32 id, float fraction)
{
    const auto meter = FindControl<cIHBWinBMP>(dialog, id);
    if (!meter)
        return false;
    cIHBWin* window = meter->AsIHBWin();
    // The fraction is stored as given; it is limited to the range 0 to 1 only when the meter is
    // drawn.
    const cJXAutoRefCount<cIHBVariant> value = ReuseParam(window, kMeterParam);
    value->SetValFloat32(fraction);
    window->SetParam(kMeterParam, value);
    return true;
}

bool cVQMViewInputControlQuery::GetFloatParam(cIHBWin* window, uint32 id, float& value)
{
    cJXAutoRefCount<cIHBVariant> param;
    // On failure value is untouched, so callers must test the result before they use it.
    if (!window->GetParam(id, reinterpret_cast<cIHBVariant**>(param.AsPPVoidParam())) || !param)
        return false;
    value = param->GetValFloat32();
    return true;
}

void cVQMViewInputControlQuery::DrawPerformanceMeter(cIHBWinBMP* meter, float fraction)
{
    cIHBBuffer* target = meter ? meter->AsIHBWin()->GetBufferToDrawTo() : nullptr;
    if (!target)
        return;
    cJXAutoRefCount<cIHBBuffer> image;
    meter->GetBMP(cIHBBuffer::kIID, image.AsPPVoidParam());
    const auto flags = cIHBBuffer::eLockFlags(kMeterLockFlags);
    // Drawing needs the lock, and the unlock below must use the same flags. Nothing between the
    // two returns early, so the buffer cannot stay locked.
    if (!target->Lock(flags))
        return;
    if (image)
    {
        cJXRect area = meter->AsIHBWin()->GetAreaToDrawTo();
        const auto width = int32(image->Width());
        // The upper half of the image is the filled look and the lower half the empty one. A
        // height of 40 gives two bands of 20 rows; with 41 the last row is left out.
        const int32 band = int32(image->Height()) / 2;
        // Each band is its half of the image, never rows past it.
        const cJXRect empty{0, band, width, band + band};
        const cJXRect filled{0, 0, width, band};
        // The empty band covers the whole area first, then the filled band is tiled over its left
        // part. An area from 10 to 210 at fraction 0.25 is filled from 10 to 60; at 0 the second
        // pass is skipped.
        JXDrawBltTiled(target, image, empty, area, 0, 0, nullptr);
        area.right = area.left + int32(float(area.right - area.left) * MeterFraction(fraction));
        if (area.right > area.left)
            JXDrawBltTiled(target, image, filled, area, 0, 0, nullptr);
    }
    target->Unlock(flags);
}

cVQMViewInputControlQuery::tStatisticFunction cVQMViewInputControlQuery::StatisticFor(uint32 id)
{
    // The limit on the slot keeps the index inside functionTable, and IDs of ordinary controls
    // fail the bit test and give null.
    const uint32 slot = id & kStatisticSlotMask;
    if (!(id & kStatisticBit) || slot > kLastStatisticSlot)
        return nullptr;
    return functionTable[slot];
}
