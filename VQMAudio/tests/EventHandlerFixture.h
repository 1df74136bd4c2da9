#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAudio/Handlers/cVQMAudioEventHandler.h"
#include "VQMAudio/tests/cFakeAudioScape.h"
#include "VQMAudio/tests/cFakeStationRadio.h"
#include "VQMAudio/tests/cListeningMessageServer2.h"
#include "VQMAudio/tests/cPostingGameSndSys.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

// A started game event handler over a recording sound system, a radio with
// the two stations, a fake audio-scape manager and the test's preferences
// and message servers; its clock moves only when the test sets sNowMs.
class EventHandlerFixture : public testing::Test
{
protected:
    static inline uint32 sNowMs = 0;

    void SetUp() override
    {
        sNowMs = 0;
        mpSavedMessages = WL::spMS2;
        mpSavedPreferences = WL::spPreferences;
        WL::spMS2 = &mMessages;
        WL::spPreferences = &mPreferences;
        mpHandler = new cVQMAudioEventHandler(Services());
        ASSERT_TRUE(mpHandler->Init());
        mMessages.mPosted.clear();
    }

    void TearDown() override
    {
        mpHandler->Shutdown();
        mpHandler = nullptr;
        WL::spMS2 = mpSavedMessages;
        WL::spPreferences = mpSavedPreferences;
    }

    cVQMAudioEventHandler::tServices Services(bool withScape = true)
    {
        cVQMAudioEventHandler::tServices services;
        services.mpSounds = mSounds;
        services.mpRadio = mRadio;
        services.mpScape = withScape ? &mScape : nullptr;
        services.mpMessages = &mMessages;
        services.mpCanvasMessages = &mCanvasMessages;
        services.mClock = [] { return sNowMs; };
        return services;
    }

    static cJXAutoRefCount<cJXMessage2Standard> Make(uint32 type)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        return message;
    }
    // A message with its first data words; more are set on the result.
    void Send(uint32 type, std::initializer_list<uint64> data = {}, cIHBUnknown* object = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message = Make(type);
        auto word = data.begin();
        if (word != data.end())
            message->SetData1(*word++);
        if (word != data.end())
            message->SetData2(*word++);
        if (word != data.end())
            message->SetData3(*word++);
        message->SetIHBUnknown(object);
        mpHandler->DoMessage(message);
    }
    // Hands the posted messages back to the handler, as the server's tick would.
    void DeliverPosted()
    {
        auto posted = std::move(mMessages.mPosted);
        mMessages.mPosted.clear();
        for (auto& message : posted)
            mpHandler->DoMessage(message);
    }

    cJXAutoRefCount<cPostingGameSndSys> mSounds{new cPostingGameSndSys};
    cJXAutoRefCount<cFakeStationRadio> mRadio{new cFakeStationRadio};
    cFakeAudioScape mScape;
    cListeningMessageServer2 mMessages;
    cListeningMessageServer2 mCanvasMessages;
    VQMPreferences mPreferences;
    cJXAutoRefCount<cVQMAudioEventHandler> mpHandler;

private:
    cIHBMessageServer2* mpSavedMessages = nullptr;
    VQMPreferences* mpSavedPreferences = nullptr;
};
