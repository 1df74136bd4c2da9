#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The full-window movie player of the start-up movies. There is no movie
// decoder here: opening fails (logged once per process) and the owner goes
// on as if the movie had been skipped. Main thread only.
class CQTPlayer
{
public:
    // How the picture fills the window.
    enum eScaleMode : int32
    {
        kScaleAspectFit = 0,
        kScaleStretch = 1,
        kScaleAspectFill = 2,
    };

    CQTPlayer() = default;
    CQTPlayer(const CQTPlayer&) = delete;
    CQTPlayer& operator=(const CQTPlayer&) = delete;
    ~CQTPlayer();

    // True when the movie at the UTF-8 path is ready to play.
    bool Open(const char* path);
    // Shows the movie and starts it; the argument is not used.
    void Play(unsigned char unused);
    void Stop();
    void Close();
    bool IsPlaying() const;
    bool IsOpen() const;

    void SetScaleMode(int32 mode) { mScaleMode = mode; }
    int32 GetScaleMode() const { return mScaleMode; }
    // Whether Play has started the open movie.
    bool HasStartedPlaying() const { return mbPlayStarted; }

private:
    int32 mScaleMode = kScaleAspectFit;
    bool mbPlayStarted = false;
};
