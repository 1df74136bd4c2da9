/*
 * Shows a history series as a position from 0 to 1, drawn as one row of a colour ramp with arrows
 * for the last change. A recorded value for mHistoryKey sets mTarget and mDelta, and each new-day
 * message moves mCurrent by a fixed share of mDelta; a new data source places mCurrent directly
 * from today's value when there is one. Painting reads mCurrent for the colour and mDelta for the
 * arrows.
 */
#include "VQM000App/Indicators/cVQMWinTrendBar.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/Indicators/VQMIndicatorPositions.h"
#include "VQM000App/Indicators/VQMListeningBar.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <cmath>

namespace
{
constexpr auto kPaintLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget);
// A change must exceed a step to earn its arrow, so 0.015 passes the first two and shows two
// arrows.
constexpr float kArrowSteps[3] = {0.00001f, 0.01f, 0.02f};
constexpr uint32 kSubscribed[] = {cVQMWinTrendBar::kHistoryRecordedMessage, cVQMWinTrendBar::kNewDayMessage};
} // namespace

bool cVQMWinTrendBar::QueryInterface(uint32 iid, void** out)
{
    return VQMQueryListeningBar<cIVQMWinTrendBar>(*this, iid, out);
}

uint32 cVQMWinTrendBar::AddRef()
{
    return cHBWin::AddRef();
}

uint32 cVQMWinTrendBar::Release()
{
    return cHBWin::Release();
}

cVQMWinTrendBar::~cVQMWinTrendBar()
{
    Subscribe(false);
}

void cVQMWinTrendBar::SetArtwork(cIHBBuffer* bar, cIHBBuffer* arrows)
{
    mpBarImage = bar;
    mpArrowImage = arrows;
    // The colour key must be in the image's own pixel format, hence the conversion.
    if (mpArrowImage)
        mpArrowImage->SetTransparency(mpArrowImage->ConvertRGBValueToNative(255, 0, 255));
    InvalidateSelfAndParents();
}

void cVQMWinTrendBar::SetDataSource(uint32 key, float minimum, float maximum)
{
    cVQMResponseCurve curve;
    curve.SetResponseCurveData({{minimum, 0.0f}, {maximum, 1.0f}});
    SetDataSource(key, curve);
}

void cVQMWinTrendBar::SetDataSource(uint32 key, const cVQMResponseCurve& curve)
{
    mHistoryKey = key;
    // The first reading is measured from the middle: a position of 0.7 gives a change of 0.2 and
    // three up arrows.
    mCurrent = 0.5f;
    mCurve = curve;
    float today = 0.0f;
    if (ReadTodaysValue(today))
        UpdateValue(today);
    InvalidateSelfAndParents();
}

bool cVQMWinTrendBar::ReadTodaysValue(float& value)
{
    cIVQMCity* city = WL::spCity;
    cIVQMSimulator* simulator = WL::spSimulator;
    cIVQMHistoryWarehouse* history = city ? city->GetHistoryWarehouse() : nullptr;
    cIHBDate* today = simulator ? simulator->GetSimDate() : nullptr;
    // GetPoint is reached only with both a warehouse and a date; without either the answer is
    // false.
    return history && today && history->GetPoint(mHistoryKey, *today, value);
}

bool cVQMWinTrendBar::Init()
{
    if (GetFlag(Initialized))
        return true;
    if (!cHBWin::Init())
        return false;
    Subscribe(true);
    return true;
}

bool cVQMWinTrendBar::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    Subscribe(false);
    return cHBWin::Shutdown();
}

void cVQMWinTrendBar::Subscribe(bool on)
{
    VQMListenForBar(this, kSubscribed, mbSubscribed, on);
}

bool cVQMWinTrendBar::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return false;
    // Data 2 is cut to its low 32 bits and read as signed, so 0xFFFFFFFF becomes -1 and not a huge
    // number.
    auto* standard = static_cast<cIHBMessage2Standard*>(message);
    if (message->GetType() == kNewDayMessage)
        InterpolateValue(kDailyStep);
    else if (message->GetType() == kHistoryRecordedMessage && standard->GetData1() == mHistoryKey)
        UpdateTrend(float(int32(uint32(standard->GetData2()))));
    return false;
}

float cVQMWinTrendBar::Position(float value) const
{
    return VQMLimitToUnit(mCurve.GetOutputValue(value));
}

void cVQMWinTrendBar::RedrawWhenVisible()
{
    if (IsVisible())
        InvalidateSelfAndParents();
}

void cVQMWinTrendBar::UpdateValue(float value)
{
    // The old pair is kept because a changed delta can alter the arrows even where the position
    // stays the same.
    const float current = mCurrent, delta = mDelta;
    mCurrent = Position(value);
    mDelta = mCurrent - current;
    if (mCurrent != current || mDelta != delta)
        RedrawWhenVisible();
}

void cVQMWinTrendBar::UpdateTrend(float value)
{
    const float current = mCurrent, delta = mDelta;
    mTarget = Position(value);
    mDelta = mTarget - mCurrent;
    // The first step is taken at once: from 0.5 to a target of 0.7 the change is 0.2, and the
    // position becomes 0.502.
    InterpolateValue(kDailyStep);
    if (mCurrent != current || mDelta != delta)
        RedrawWhenVisible();
}

void cVQMWinTrendBar::InterpolateValue(float fraction)
{
    const float current = mCurrent;
    const float step = fraction * mDelta;
    // Landing exactly on the target once the step covers what is left avoids overshooting it and
    // ends the glide.
    if (std::fabs(step) >= std::fabs(mCurrent - mTarget))
        mCurrent = mTarget;
    else
        mCurrent = VQMLimitToUnit(mCurrent + step);
    if (mCurrent != current)
        RedrawWhenVisible();
}

int32 cVQMWinTrendBar::UpArrows(float delta)
{
    int32 arrows = 0;
    for (float step : kArrowSteps)
        arrows += delta > step ? 1 : 0;
    return arrows;
}

int32 cVQMWinTrendBar::DownArrows(float delta)
{
    // The steps are all positive, so a change never shows up and down arrows together.
    return UpArrows(-delta);
}

bool cVQMWinTrendBar::HBPaint()
{
    // Both images must be set, as the drawing methods use them without a test.
    if (!mpBarImage || !mpArrowImage)
        return false;
    cIHBBuffer* target = GetBufferToDrawTo();
    if (!target || !target->Lock(kPaintLock))
        return true;
    const cJXRect& area = GetAreaToDrawTo();
    DrawArrows(target, area, DownArrows(mDelta), UpArrows(mDelta));
    DrawColour(target, area);
    target->Unlock(kPaintLock);
    return true;
}

void cVQMWinTrendBar::DrawArrows(cIHBBuffer* target, const cJXRect& area, int32 down, int32 up)
{
    // In a strip 60 wide a cell is 10: two down arrows copy columns 0 to 20 to 10 to 30 from the
    // left edge, and two up arrows copy 30 to 50 to end 10 short of the right edge.
    const int32 cell = int32(mpArrowImage->Width()) / kArrowCells;
    const int32 height = int32(mpArrowImage->Height());
    const int32 top = area.top + (area.Height() - height) / 2;
    // Down arrows sit at the inner end of a three-cell slot at the left edge,
    // up arrows at the inner end of one at the right edge. The buffer's blit
    // cuts both rectangles to their buffers.
    if (down > 0)
        target->Blt(mpArrowImage, {0, 0, down * cell, height},
                    {area.left + (3 - down) * cell, top, area.left + 3 * cell, top + height}, nullptr);
    if (up > 0)
        target->Blt(mpArrowImage, {3 * cell, 0, (3 + up) * cell, height},
                    {area.right - 3 * cell, top, area.right - (3 - up) * cell, top + height}, nullptr);
}

void cVQMWinTrendBar::DrawColour(cIHBBuffer* target, const cJXRect& area)
{
    const int32 width = int32(mpBarImage->Width());
    // Counting from the bottom puts position 1 at the ramp's top row; that single row is repeated
    // over the area's height.
    const int32 row = VQMUnitToRow(int32(mpBarImage->Height()), mCurrent, true);
    if (row < 0)
        return;
    const int32 left = area.left + (area.Width() - width) / 2;
    JXDrawBltTiled(target, mpBarImage, {0, row, width, row + 1}, {left, area.top, left + width, area.bottom},
                   0, 0, nullptr);
}
