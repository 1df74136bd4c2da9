#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

class cSndAudioMixer;

// Stands in for an audio device when there is none: a thread that mixes the
// players at the device's pace and drops the result, so that sounds still
// end after their length.
class cSndNullSink
{
public:
    explicit cSndNullSink(cSndAudioMixer& mixer);
    // Stops and joins the thread.
    ~cSndNullSink();
    cSndNullSink(const cSndNullSink&) = delete;
    cSndNullSink& operator=(const cSndNullSink&) = delete;

private:
    void Run();

    cSndAudioMixer& mMixer;
    std::mutex mLock;
    std::condition_variable mWake;
    bool mStopping = false;
    std::thread mThread;
};
