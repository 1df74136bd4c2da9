#pragma once
#include "VQMAudio/cIVQMLYRAEvents.h"
#include "VQMLib/tests/Utility/FakeService.h"

#include <string>
#include <vector>

// The audio events as "start N", "end N" and "wobble W".
class cRecordingAudioEvents : public cFakeService<cIVQMLYRAEvents>
{
public:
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
    bool SetParamWobble(float wobble) override
    {
        mCalls.push_back("wobble " + std::to_string(wobble));
        return true;
    }

    std::vector<std::string> mCalls;
};
