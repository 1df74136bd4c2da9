#pragma once

// Something the mixer adds into the output: a player, or an audio queue of
// the DirectSound emulation. Called on the output's thread, under the
// mixer's lock.
class cSndMixSource
{
public:
    // Adds the next frames of interleaved output-format samples to out.
    virtual void MixInto(float* out, int frames) = 0;

protected:
    ~cSndMixSource() = default;
};
