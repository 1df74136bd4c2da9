#pragma once
#include <mutex>
#include <vector>

class cSndMixSource;

// Adds up the open players and audio queues into the output buffer. One lock
// guards the list and every player's playing state, so that the device's
// thread never sees a player half changed.
class cSndAudioMixer
{
public:
    // Held by the players while they change what the mix reads.
    std::mutex& Lock() { return mLock; }
    void Attach(cSndMixSource* source);
    void Detach(cSndMixSource* source);
    // Writes frames of interleaved output; silence where nothing plays.
    void Mix(float* out, int frames);

private:
    std::mutex mLock;
    std::vector<cSndMixSource*> mSources;
};
