/*
 * Turns the advisor's advices that answer the balloon interface into a list and feeds their
 * indexes to two waiting queues, which the balloon window empties one by one. The daily simulation
 * tests a few balloons in turn for the ordinary queue, while pending events fill the other queue.
 * A balloon stays at the front of its queue while it is on show and leaves only when the next one
 * is asked for or the queues are emptied. Its status flags tie the two sides together: queued
 * keeps it from being queued twice, finished lets it be taken off.
 */
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellBalloonWinProc.h"

#include <algorithm>

// A resident's speech balloons: advices of its advisor that it tests on a
// schedule of its own and queues for its balloon window, ordinary ones in
// one queue and those its events brought up in the other.
namespace nsMyZellBalloons
{
using tStatus = cIVQMMyZellBalloonAdvice;
// A day tests one balloon in seven, at least one.
constexpr float kTestsPerBalloon = 0.14285715f;
constexpr int32 kAnyStatus = 0xFFFF;
// Emptying a queue stops after this many, whatever is left.
constexpr int32 kMostEmptied = 1000;
} // namespace nsMyZellBalloons

// The queues and the event map hold indexes into mBalloons, so all four go together; an index that
// outlived the list would name another balloon or none.
void cVQMMyZell::clear_balloons()
{
    mBalloons.clear();
    mBalloonQueue.clear();
    mEventBalloonQueue.clear();
    mEventBalloons.clear();
}

// May run again: each call rebuilds the list, but the window, the messages and the registry
// entries are set up on the first call only.
void cVQMMyZell::init_balloons()
{
    clear_balloons();
    collect_balloons();
    if (mbBalloonsInitialised)
        return;
    if (!mRecord.dispatch)
        make_dispatch();
    start_balloon_window();
    follow_balloon_messages(true);
    mbBalloonsInitialised = true;
    add_registry_entries();
}

// Advices without the balloon interface are skipped, so advice positions and balloon indexes
// differ. With balloons at positions 0, 2 and 5 the indexes are 0, 1 and 2, and an event mapped to
// position 5 is stored with index 2.
void cVQMMyZell::collect_balloons()
{
    std::map<int32, int32> balloonOfAdvice;
    for (size_t position = 0; position < mAdvices.size(); ++position)
    {
        cJXAutoRefCount<cIVQMMyZellBalloonAdvice> balloon;
        cIVQMAdvice* advice = mAdvices[position].advice;
        if (!advice || !advice->QueryInterface(cIVQMMyZellBalloonAdvice::kIID, balloon.AsPPVoidParam()) ||
            !balloon)
            continue;
        // A queued mark left from an earlier list would make simulate_balloons pass this balloon
        // over although no queue holds it.
        balloon->SetStatusFlags(nsMyZellBalloons::tStatus::kStatusAll, false);
        balloonOfAdvice[int32(position)] = int32(mBalloons.size());
        mBalloons.push_back({balloon, GetCurrentDay()});
    }
    for (const auto& [eventID, position] : mEventMap)
        if (const auto found = balloonOfAdvice.find(position); found != balloonOfAdvice.end())
            mEventBalloons.emplace(eventID, found->second);
}

// Goes round the list, carrying on where the last call stopped. With 20 balloons a call makes
// int(2.86 + 1) = 3 tests. Force tests the whole list and ignores the check days, but still leaves
// out queued and event balloons.
void cVQMMyZell::simulate_balloons(bool force)
{
    using namespace nsMyZellBalloons;
    if (!mbBalloonsEnabled || mBalloons.empty())
        return;
    ActivateLuaContext();
    const int32 count = int32(mBalloons.size());
    const int32 tests = force ? count : int32(float(count) * kTestsPerBalloon + 1.0f);
    const int32 today = GetCurrentDay();
    for (int32 test = 0; test < tests; ++test)
    {
        // The last step can leave the position one past the end, and a rebuilt list can be shorter
        // than the one it was counted on.
        if (mBalloonCheckPosition >= count || mBalloonCheckPosition < 0)
            mBalloonCheckPosition = 0;
        tBalloon& entry = mBalloons[size_t(mBalloonCheckPosition)];
        cIVQMMyZellBalloonAdvice* balloon = entry.advice;
        if (!balloon->CheckStatusFlags(tStatus::kStatusQueued) &&
            !balloon->AsIVQMAdvice()->CheckFlags(cIVQMAdvice::kAdviceFlagEvent) &&
            (today >= entry.nextCheckDay || force))
        {
            // A failed trigger puts the next test off by the advice's frequency: on day 100 with a
            // frequency of 30, it is tested again on day 130. A balloon that is queued gets its
            // new day when it is popped.
            if (balloon->GetRawTrigger())
                push_balloon_queue(kOrdinaryQueue, mBalloonCheckPosition);
            else
                entry.nextCheckDay = int32(int64(today) + balloon->AsIVQMAdvice()->GetFrequencyInDays());
        }
        ++mBalloonCheckPosition;
    }
}

void cVQMMyZell::queue_event_balloons()
{
    for (const auto& [eventID, subject] : mPendingEvents)
    {
        const auto [first, last] = mEventBalloons.equal_range(eventID);
        for (auto bound = first; bound != last; ++bound)
        {
            const int32 index = bound->second;
            cIVQMMyZellBalloonAdvice* balloon = balloon_at(index);
            if (!balloon || !balloon->GetRawTrigger())
                continue;
            cIVQMAdvice* advice = balloon->AsIVQMAdvice();
            // Done even when the balloon is already waiting, so that it speaks about the latest
            // event; only the push depends on the queued flag.
            advice->SetEventSubject(subject);
            advice->SetFlags(cIVQMAdvice::kAdviceFlagTextStale, true);
            if (!balloon->CheckStatusFlags(nsMyZellBalloons::tStatus::kStatusQueued))
                push_balloon_queue(kEventQueue, index);
        }
    }
}

void cVQMMyZell::simulate_day_events()
{
    if (mRecord.state == kNotInCity)
        return;
    ActivateLuaContext();
    queue_event_balloons();
    cVQMAdvisor::simulate_day_events();
}

cIVQMMyZellBalloonAdvice* cVQMMyZell::balloon_at(int32 index) const
{
    return index >= 0 && index < int32(mBalloons.size()) ? mBalloons[size_t(index)].advice : nullptr;
}

std::list<int32>& cVQMMyZell::balloon_queue(int32 queue)
{
    return queue == kEventQueue ? mEventBalloonQueue : mBalloonQueue;
}

// Does not look for the index in the queue, so callers check the queued flag first. The check day
// of 0 is only a placeholder until pop_balloon_queue sets a real one.
void cVQMMyZell::push_balloon_queue(int32 queue, int32 index)
{
    if (index < 0 || index >= int32(mBalloons.size()) || !mbBalloonsEnabled)
        return;
    tBalloon& entry = mBalloons[size_t(index)];
    entry.nextCheckDay = 0;
    entry.advice->SetStatusFlags(nsMyZellBalloons::tStatus::kStatusQueued, true);
    balloon_queue(queue).push_back(index);
}

// Takes the front off only if its status passes the mask; otherwise nothing changes. The waiting
// time runs from the day it leaves the queue: popped on day 14 with a frequency of 7, it is due on
// day 21, whenever it was queued.
bool cVQMMyZell::pop_balloon_queue(int32 queue, int32 mask)
{
    std::list<int32>& waiting = balloon_queue(queue);
    if (waiting.empty())
        return false;
    const int32 index = waiting.front();
    if (index < 0 || index >= int32(mBalloons.size()))
        return false;
    tBalloon& entry = mBalloons[size_t(index)];
    if (!entry.advice->CheckStatusFlags(mask))
        return false;
    entry.nextCheckDay = int32(int64(GetCurrentDay()) + entry.advice->AsIVQMAdvice()->GetFrequencyInDays());
    entry.advice->SetStatusFlags(nsMyZellBalloons::tStatus::kStatusAll, false);
    waiting.pop_front();
    return true;
}

// Retires a finished front, then drops balloons whose trigger no longer holds until one qualifies.
// That one is returned but left in the queue, where current_balloon finds it.
cIVQMMyZellBalloonAdvice* cVQMMyZell::get_next_balloon(int32 queue)
{
    using namespace nsMyZellBalloons;
    // The triggers read this resident's values, not the last active one's.
    ActivateLuaContext();
    pop_balloon_queue(queue, tStatus::kStatusFinished);
    std::list<int32>& waiting = balloon_queue(queue);
    while (!waiting.empty())
    {
        const int32 index = waiting.front();
        cIVQMMyZellBalloonAdvice* balloon = balloon_at(index);
        if (balloon && !balloon->CheckStatusFlags(tStatus::kStatusFinished) && balloon->GetRawTrigger())
            return balloon;
        // A front that cannot be popped is dropped all the same, so the
        // search always ends.
        if (!balloon || !pop_balloon_queue(queue, kAnyStatus))
            waiting.pop_front();
    }
    return nullptr;
}

cIVQMMyZellBalloonAdvice* cVQMMyZell::current_balloon(int32 queue)
{
    const std::list<int32>& waiting = balloon_queue(queue);
    if (waiting.empty())
        return nullptr;
    return balloon_at(waiting.front());
}

// Pops instead of clearing the lists, because popping also resets the status and sets the check
// day. Balloons still marked queued would never be tested again by simulate_balloons.
void cVQMMyZell::empty_all_balloon_queues()
{
    using namespace nsMyZellBalloons;
    for (const int32 queue : {kEventQueue, kOrdinaryQueue})
        for (int32 emptied = 0; emptied < kMostEmptied && pop_balloon_queue(queue, kAnyStatus); ++emptied)
        {
        }
}

cIVQMMyZellBalloonAdvice* cVQMMyZell::GetNextBalloonAdvice()
{
    return get_next_balloon(kOrdinaryQueue);
}

cIVQMMyZellBalloonAdvice* cVQMMyZell::GetNextBalloonEventAdvice()
{
    return get_next_balloon(kEventQueue);
}

cIVQMMyZellBalloonAdvice* cVQMMyZell::GetCurrentBalloonAdvice()
{
    return current_balloon(kOrdinaryQueue);
}

cIVQMMyZellBalloonAdvice* cVQMMyZell::GetCurrentBalloonEventAdvice()
{
    return current_balloon(kEventQueue);
}

void cVQMMyZell::start_balloon_window()
{
    stop_balloon_window();
    mBalloonWindow = cJXAutoRefCount<cVQMMyZellBalloonWinProc>(
        new cVQMMyZellBalloonWinProc(static_cast<cIVQMMyZell*>(this)));
    mBalloonWindow->Init();
}

// Shutdown has to come before the reference is dropped: until then the window goes on ticking and
// holds a reference on this resident.
void cVQMMyZell::stop_balloon_window()
{
    if (mBalloonWindow)
        mBalloonWindow->Shutdown();
    mBalloonWindow = nullptr;
}

// The durations live in the window object, so a newly started window uses its own defaults until
// this is called.
void cVQMMyZell::tune_balloon_window()
{
    if (!mBalloonWindow)
        return;
    mBalloonWindow->SetFadeDuration(mTuning.balloonFadeDuration);
    mBalloonWindow->SetShownDuration(mTuning.balloonShownDuration);
    mBalloonWindow->SetHiddenDuration(mTuning.balloonHiddenDuration);
}
