#pragma once

// What the radio asks of the application above it, which it cannot link to:
// whether the player chose the system's music application over the radio,
// and whether the application is ready for music yet. Unset, the answers
// are "no" and "yes".
struct tJXRadioHost
{
    bool (*usingMusicApplication)() = nullptr;
    bool (*readyToHearMusic)() = nullptr;
};
