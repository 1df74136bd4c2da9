/*
 * Writes each audio event as one string to mCalls, in call order, and reports success, so that a
 * test can compare a whole sequence of sounds at once.
 */
#pragma once
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMLib/tests/Utility/FakeService.h"

#include <string>
#include <vector>

// The audio events as "load B", "unload B", "start N", "end N",
// "velocity V", "throttle T" and "wobble W".
class cRecordingAudioEvents : public cFakeService<cIVQMLYRAEvents>
{
public:
    bool LoadSoundBank(cIKZPropertyHolder*, uint32 bank) override
    {
        // The property holder is not noted, so loads of one bank for two different holders read
        // the same.
        mCalls.push_back("load " + std::to_string(bank));
        return true;
    }
    bool UnloadSoundBank(cIKZPropertyHolder*, uint32 bank) override
    {
        mCalls.push_back("unload " + std::to_string(bank));
        return true;
    }
    bool StartSound(uint32 type) override
    {
        mCalls.push_back("start " + std::to_string(type));
        return true;
    }
    bool EndSound(uint32 type) override
    {
        mCalls.push_back("end " + std::to_string(type));
        return true;
    }
    bool SetParamVelocity(float velocity) override
    {
        // std::to_string writes floats with six decimals, so 0.5 is noted as "velocity 0.500000";
        // expected strings must match that.
        mCalls.push_back("velocity " + std::to_string(velocity));
        return true;
    }
    bool SetParamThrottle(float throttle) override
    {
        mCalls.push_back("throttle " + std::to_string(throttle));
        return true;
    }
    bool SetParamWobble(float wobble) override
    {
        mCalls.push_back("wobble " + std::to_string(wobble));
        return true;
    }

    // Grows until the test clears it.
    std::vector<std::string> mCalls;
};
