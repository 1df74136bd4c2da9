#pragma once
#include <chrono>

// Whether a pass of the main loop may leave the screen as it is. While the
// city view is at rest (the next frame would look like the last) and no input
// came for a while, frames come at a low rate, so that what changes beside
// the view (a panel's date or funds) still shows within a rest period; input,
// anything moving in the view or work waiting for it bring every frame back
// at once.
class cVQMQuietFrames
{
public:
    using tClock = std::chrono::steady_clock;
    static constexpr tClock::duration kRestPeriod = std::chrono::milliseconds(400);
    static constexpr tClock::duration kInputGrace = std::chrono::seconds(1);

    void NoteInput(tClock::time_point now) { mLastInput = now; }
    // False when the pass must draw, which then counts as its frame.
    bool MaySkipFrame(bool viewAtRest, tClock::time_point now);

private:
    tClock::time_point mLastInput{};
    tClock::time_point mLastFrame{};
};
