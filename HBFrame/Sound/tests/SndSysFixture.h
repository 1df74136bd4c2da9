#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/tests/cFakeSndRenderer.h"
#include "HBFrame/Sound/tests/cManualSndSys.h"
#include "HBFrame/Sound/tests/cRecordingHandler.h"

#include <gtest/gtest.h>

// A started sound system that the test updates by hand, with a renderer
// so that queued events are dispatched.
class SndSysFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mSounds->Init());
        ASSERT_TRUE(mSounds->GetInitFlag());
        mSounds->RegisterRenderer(mRenderer);
    }
    void TearDown() override { mSounds->Shutdown(); }

    cJXAutoRefCount<cRecordingHandler> Handler(bool accepts, const char* name = "")
    {
        cJXAutoRefCount<cRecordingHandler> handler(new cRecordingHandler(accepts, name));
        handler->mpLog = &mAsked;
        return handler;
    }

    cJXAutoRefCount<cManualSndSys> mSounds{new cManualSndSys};
    cJXAutoRefCount<cFakeSndRenderer> mRenderer{new cFakeSndRenderer};
    std::vector<std::string> mAsked;
};
