#pragma once

// Drives the system's music application when the player chose it over the
// radio. This platform has no scripting interface to such an application:
// nothing plays, and the bridge never reports playing.
class iTunesPlayer
{
public:
    // The application plays what it has selected; the name and the flags have no effect.
    static void PlayPlaylist(const char* name, bool, bool);
    static void Stop();
    static bool IsPlaying();
};
