/*
 * Sums the minimum, maximum and value of a group of demands and draws the value as a bar from the
 * window's centre. SetDemandType and demand messages lead to RethinkBar, which refreshes the three
 * sums; HBPaint only turns them into a rectangle through ComputeBarRect. The message subscription
 * runs from Init to Shutdown, and mbSubscribed makes a repeated call do nothing.
 */
#include "VQM000App/Indicators/cVQMWinRCI.h"

#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/Indicators/VQMListeningBar.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr uint32 kDemandChangedTypes[] = {cVQMWinRCI::kDemandChangedMessage};
} // namespace

bool cVQMWinRCI::QueryInterface(uint32 iid, void** out)
{
    return VQMQueryListeningBar<cIVQMWinRCI>(*this, iid, out);
}

uint32 cVQMWinRCI::AddRef()
{
    return cHBWin::AddRef();
}

uint32 cVQMWinRCI::Release()
{
    return cHBWin::Release();
}

cVQMWinRCI::~cVQMWinRCI()
{
    // This covers a bar destroyed without Shutdown; once unsubscribed, the call has no effect.
    Subscribe(false);
}

void cVQMWinRCI::SetDemandType(uint32* ids, int32 count)
{
    // The clamp keeps the copy within mDemandIDs, and a negative count becomes an empty group.
    mCount = std::clamp<int32>(count, 0, kMaxDemandTypes);
    if (ids)
        std::copy(ids, ids + mCount, mDemandIDs);
    else
        mCount = 0;
    RethinkBar();
}

bool cVQMWinRCI::Init()
{
    if (GetFlag(Initialized))
        return true;
    if (!cHBWin::Init())
        return false;
    Subscribe(true);
    return true;
}

bool cVQMWinRCI::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    Subscribe(false);
    return cHBWin::Shutdown();
}

void cVQMWinRCI::Subscribe(bool on)
{
    VQMListenForBar(this, kDemandChangedTypes, mbSubscribed, on);
}

bool cVQMWinRCI::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kDemandChangedMessage)
        return false;
    // The demands the bar sums are its IDs in the active demands' range, and
    // those post their own IDs: a bar that waited for its plain IDs would
    // never move.
    const uint64 id = static_cast<cIHBMessage2Standard*>(message)->GetData1();
    // The sum is widened to 64 bits so that a large ID cannot wrap round and match another
    // message.
    const auto isOurs = [id](uint32 own) { return id == own || id == uint64(own) + kActiveDemandOffset; };
    if (std::none_of(mDemandIDs, mDemandIDs + mCount, isOurs))
        return false;
    // A message that leaves all three sums as they were causes no redraw.
    if (RethinkBar())
        InvalidateSelfAndParents();
    return false;
}

bool cVQMWinRCI::RethinkBar()
{
    cIVQMDemandSimulator* simulator = WL::spDemandSim;
    if (!simulator)
        return false;
    int32 minimum = 0, maximum = 0, value = 0;
    // Each sum is taken back to a whole number after every addition.
    auto add = [](int32& sum, float amount) { sum = int32(float(sum) + amount); };
    for (int32 index = 0; index < mCount; ++index)
    {
        // Read as a signed number, an ID of 0 or one with its top bit set is not positive and is
        // skipped.
        if (int32(mDemandIDs[index]) <= 0)
            continue;
        cIVQMDemand* demand = simulator->GetDemand(mDemandIDs[index], kActiveDemandOffset);
        if (!demand)
            continue;
        // Two amounts of 1.6 add up to 2, not 3: the first sum is cut to 1, and 2.6 is then cut to
        // 2.
        add(minimum, demand->QueryActiveDemandMin());
        add(maximum, demand->QueryActiveDemandMax());
        add(value, demand->QueryActiveDemandValue());
    }
    const bool changed = minimum != mMinimum || maximum != mMaximum || value != mValue;
    mMinimum = minimum;
    mMaximum = maximum;
    mValue = value;
    return changed;
}

bool cVQMWinRCI::ComputeBarRect(int32 width, int32 height, int32 value, int32 minimum, int32 maximum,
                                cJXRect& out)
{
    // The logarithm of 0 is not finite, so zero must leave before the extent is worked out.
    if (value == 0)
        return false;
    const double limit = value > 0 ? maximum : minimum;
    // ln|L| divides: a limit of magnitude 1 or less has no scale.
    if (std::fabs(limit) <= 1.0)
        return false;
    const bool horizontal = height < width;
    const int32 half = (horizontal ? width : height) / 2;
    // For a horizontal bar 200 wide with value 10 and maximum 100, the logarithmic part is 0.5 and
    // the linear part 0.1; 0.6 times 50 plus 0.5 is 30.5, so the bar runs from 101 to 131.
    const double extent =
        (std::log(std::fabs(double(value))) / std::log(std::fabs(limit)) + value / limit) * (half * 0.5) +
        0.5;
    // Far edges are whole pixels within what an int32 holds.
    auto edge = [](double position) { return int32(std::clamp(position, -1e9, 1e9)); };
    const bool growsUpOrLeft = horizontal ? value < 0 : value > 0;
    const int32 nearEdge = growsUpOrLeft ? edge(half - extent) : half + 1;
    const int32 farEdge = growsUpOrLeft ? half : edge(half + 1 + extent);
    if (horizontal)
        out = {nearEdge, 0, farEdge, height};
    else
        out = {0, nearEdge, width, farEdge};
    return true;
}

bool cVQMWinRCI::HBPaint()
{
    cIHBDrawContext* context = GetDrawContext();
    const cJXRect& area = GetAreaToDrawTo();
    cJXRect bar;
    if (!context || !ComputeBarRect(area.Width(), area.Height(), mValue, mMinimum, mMaximum, bar))
        return true;
    context->SetColor(mColor);
    context->Fill({area.left + bar.left, area.top + bar.top, area.left + bar.right, area.top + bar.bottom});
    return true;
}

bool cVQMWinRCI::HBOnMouseDownL(int32, int32, uint32)
{
    mbPressed = true;
    return true;
}

bool cVQMWinRCI::HBOnMouseUpL(int32, int32, uint32)
{
    // A click counts only when the press began here and the pointer has not left since; the
    // exchange also clears the press for the next one.
    if (std::exchange(mbPressed, false))
        PostMsg(GetNotificationTarget(), cHBMessage::Command, cHBMessage::kStandardNotification, GetID(), 0);
    return true;
}

bool cVQMWinRCI::HBOnMouseExit(cIHBWin* to)
{
    mbPressed = false;
    return cHBWin::HBOnMouseExit(to);
}
