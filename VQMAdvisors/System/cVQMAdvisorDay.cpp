/*
 * Runs the daily life of an advisor's advices: finding those whose trigger holds, showing them,
 * ending them, and answering the force, print and refresh commands. Simulate enters with a day or
 * a month; a day tests a slice of mAdvices starting at mCursor, then walks mCurrentAdvices for
 * endings and stale text, then handles the queued events. mCurrentAdvices maps an active advice to
 * its index in mAdvices, and the trigger test, the events and the force command all add to it
 * through activate.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "VQMAdvisors/System/cVQMAdvisor.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// A day tests one advice in thirty, at least one.
constexpr float kTestsPerAdvice = 0.033333335f;
// The force command skips advices whose trigger is the constant 0.
constexpr const char* kNeverTrigger = "=(0)";
} // namespace

// An interval of 1 is a month and 0 a day; other values do nothing. The higher month count is what
// lets simulate_day test an advice again.
bool cVQMAdvisor::Simulate(int32 interval)
{
    if (interval == 1)
    {
        ++mMonthCounter;
        simulate_month();
    }
    else if (interval == 0)
    {
        cIVQMSimulator* simulator = WL::spSimulator;
        if (simulator)
            mCurrentDay = int32(simulator->GetSimDateNumber());
        simulate_day();
    }
    return true;
}

void cVQMAdvisor::simulate_month() {}

void cVQMAdvisor::activate(int32 index)
{
    // The map entry goes in before the activation messages, so a receiver finds the advice already
    // listed. Activating an advice twice still leaves one entry.
    mCurrentAdvices[mAdvices[size_t(index)].advice] = index;
    on_advice_activation(index);
}

void cVQMAdvisor::simulate_day()
{
    const int32 count = int32(mAdvices.size());
    if (count == 0)
        return;
    // The sum is cut to a whole number: 29 advices give 1.97 and so 1 test, 60 give 3.
    const int32 tests = int32(float(count) * kTestsPerAdvice + 1.0f);
    for (int32 test = 0; test < tests; ++test)
    {
        // The cursor carries over from day to day and wraps here. The same test catches an
        // out-of-range cursor taken from a saved record.
        if (mCursor >= count || mCursor < 0)
            mCursor = 0;
        cAdviceInfo& info = mAdvices[size_t(mCursor)];
        cIVQMAdvice* advice = info.advice;
        // Event advices are left to simulate_day_events. The month test holds an advice to one try
        // a month, even when the cursor comes round several times.
        if (!advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive) &&
            !advice->CheckFlags(cIVQMAdvice::kAdviceFlagEvent) && mCurrentDay >= info.nextCheckDay &&
            info.lastEvaluatedMonth < mMonthCounter)
        {
            info.lastEvaluatedMonth = mMonthCounter;
            if (advice->GetTrigger())
                activate(mCursor);
        }
        ++mCursor;
    }
    for (auto entry = mCurrentAdvices.begin(); entry != mCurrentAdvices.end();)
    {
        // The copy holds a reference, so the advice outlives the erase of its own map key.
        cJXAutoRefCount<cIVQMAdvice> advice = entry->first;
        const int32 index = entry->second;
        const cAdviceInfo& info = mAdvices[size_t(index)];
        const bool timedOut =
            mCurrentDay >= info.expiryDay && !advice->CheckFlags(cIVQMAdvice::kAdviceFlagNoTimeout);
        // An advice with kAdviceFlagPersist is not asked for its trigger again; it ends by timeout
        // or by the expired flag.
        if (timedOut || advice->CheckFlags(cIVQMAdvice::kAdviceFlagExpired) ||
            (!advice->CheckFlags(cIVQMAdvice::kAdviceFlagPersist) && !advice->GetTrigger()))
        {
            entry = mCurrentAdvices.erase(entry);
            on_advice_deactivation(index);
            continue;
        }
        if (advice->CheckFlags(cIVQMAdvice::kAdviceFlagTextStale))
        {
            advice->UpdateText();
            send(kMsgAdviceTextRefreshed, advice, 0, false);
        }
        ++entry;
    }
    simulate_day_events();
}

void cVQMAdvisor::simulate_day_events()
{
    // The count is fixed at the start, so an event queued while these are handled waits for a
    // later call.
    for (size_t pending = mPendingEvents.size(); pending > 0 && !mPendingEvents.empty(); --pending)
    {
        const auto [eventID, subject] = mPendingEvents.front();
        const auto [first, last] = mEventMap.equal_range(eventID);
        // The indexes are copied out because activation can reach code that changes mEventMap, and
        // sorted so that advices answer in the order of mAdvices.
        std::vector<int32> indexes;
        for (auto entry = first; entry != last; ++entry)
            indexes.push_back(entry->second);
        std::sort(indexes.begin(), indexes.end());
        for (const int32 index : indexes)
        {
            cAdviceInfo& info = mAdvices[size_t(index)];
            cIVQMAdvice* advice = info.advice;
            if (advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive))
            {
                // In simulate_day the walk that renews stale text has already run, so this text is
                // renewed on the next simulated day. An active advice takes the new subject only
                // while its trigger holds.
                advice->SetFlags(cIVQMAdvice::kAdviceFlagTextStale, true);
                if (advice->GetTrigger())
                    advice->SetEventSubject(subject);
                continue;
            }
            info.lastEvaluatedMonth = mMonthCounter;
            // Unlike the active case, the subject goes in first, so a trigger that reads it sees
            // the one of this event.
            advice->SetEventSubject(subject);
            if (advice->GetTrigger())
                activate(index);
        }
        mPendingEvents.pop_front();
    }
}

void cVQMAdvisor::on_advice_activation(int32 index)
{
    cAdviceInfo& info = mAdvices[size_t(index)];
    cIVQMAdvice* advice = info.advice;
    info.nextCheckDay = 0;
    // On day 100 a timeout of 30 gives day 130. With a timeout of 0, an advice found by the daily
    // test can end in the walk of that same day.
    info.expiryDay = mCurrentDay + advice->GetTimeOutInDays();
    advice->SetFlags(cIVQMAdvice::kAdviceFlagActive, true);
    advice->SetFlags(cIVQMAdvice::kAdviceFlagExpired, false);
    send(kMsgAdviceActivated, advice, 0, true);
    if (advice->GetCommandID() != 0)
        send(kMsgAdviceCommand, static_cast<cIVQMAdvisor*>(this), uint32(advice->GetCommandID()), true);
}

void cVQMAdvisor::on_advice_deactivation(int32 index)
{
    cAdviceInfo& info = mAdvices[size_t(index)];
    cJXAutoRefCount<cIVQMAdvice> advice = info.advice;
    advice->SetFlags(cIVQMAdvice::kAdviceFlagActive | cIVQMAdvice::kAdviceFlagExpired |
                         cIVQMAdvice::kAdviceFlagForced,
                     false);
    // A frequency of 60 on day 130 puts the next test at day 190 or later.
    info.nextCheckDay = advice->CheckFlags(cIVQMAdvice::kAdviceFlagOnce)
                            ? kNever
                            : int32(int64(mCurrentDay) + advice->GetFrequencyInDays());
    info.expiryDay = 0;
    advice->SetEventSubject(nullptr);
    send(kMsgAdviceDeactivated, advice, 0, false);
}

bool cVQMAdvisor::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    const uint32 data = uint32(standard->GetData1());
    switch (message->GetType())
    {
    case cVQMAdvisorSystem::kMsgForce:
        force(data);
        break;
    case cVQMAdvisorSystem::kMsgPrint:
        if (const int32 index = find_for_command(data); index >= 0)
            mAdvices[size_t(index)].advice->UpdateText();
        break;
    case cVQMAdvisorSystem::kMsgShowGUIDs:
        for (cAdviceInfo& info : mAdvices)
            info.advice->SetFlags(cIVQMAdvice::kAdviceFlagShowGUIDs, data != 0);
        refresh_all();
        break;
    case cVQMAdvisorSystem::kMsgRefresh:
        refresh_all();
        break;
    default:
        break;
    }
    return true;
}

// The number may be the advice's own GUID or that of its title or message text. The first match in
// mAdvices wins, and -1 means none.
int32 cVQMAdvisor::find_for_command(uint32 data) const
{
    for (size_t i = 0; i < mAdvices.size(); ++i)
    {
        const cIVQMAdvice* advice = mAdvices[i].advice;
        if (uint32(advice->GetGUID()) == data || advice->GetTextTitleGUID() == data ||
            advice->GetTextMessageGUID() == data)
            return int32(i);
    }
    return -1;
}

bool cVQMAdvisor::can_force(int32 index) const
{
    cIVQMAdvice* advice = mAdvices[size_t(index)].advice;
    return !advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive) &&
           !advice->CheckFlags(cIVQMAdvice::kAdviceFlagNoText) &&
           !std::strstr(advice->GetTriggerString().ToChar(), kNeverTrigger);
}

void cVQMAdvisor::force(uint32 data)
{
    const auto force_one = [this](int32 index, int32 flags)
    {
        cAdviceInfo& info = mAdvices[size_t(index)];
        info.advice->SetFlags(flags, true);
        // Counting the advice as evaluated keeps the daily test from trying it again in the same
        // month after the forced showing ends.
        info.lastEvaluatedMonth = mMonthCounter;
        info.advice->SetEventSubject(nullptr);
        activate(index);
    };
    // The advisor's own ID is tested first, so it wins over an advice GUID of the same value.
    if (int32(data) == mID)
    {
        for (size_t i = 0; i < mAdvices.size(); ++i)
            if (can_force(int32(i)))
                force_one(int32(i), cIVQMAdvice::kAdviceFlagForced);
        send(cVQMAdvisorSystem::kMsgShowGUIDs, nullptr, 1, true);
        return;
    }
    const int32 index = find_for_command(data);
    if (index >= 0 && can_force(index))
        force_one(index, cIVQMAdvice::kAdviceFlagShowGUIDs | cIVQMAdvice::kAdviceFlagForced);
}

void cVQMAdvisor::refresh_all()
{
    // The map is empty while kMsgAdvicesCleared goes out, so a receiver that asks then sees no
    // current advices. The later loop walks the copy, which changes to mCurrentAdvices cannot
    // disturb.
    const tCurrentAdvices current = mCurrentAdvices;
    mCurrentAdvices.clear();
    send(kMsgAdvicesCleared, static_cast<cIVQMAdvisor*>(this), 0, false);
    mCurrentAdvices = current;
    for (const auto& [advice, index] : current)
    {
        advice->SetFlags(cIVQMAdvice::kAdviceFlagActive, false);
        advice->SetFlags(cIVQMAdvice::kAdviceFlagActive, true);
        send(kMsgAdviceActivated, advice, 0, false);
    }
}
