/*
 * Checks which command each panel button runs, and which keys a text field's filter hands on to
 * its dialog. The panel tests give button messages straight to the window procedure and read the
 * commands that come out of the server in mLog. Both the server and the city view are reached
 * through WL pointers, so the view must be set before a press can have an effect.
 */
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/tests/CommandLog.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeView.h"
#include "VQMUI/Panels/cVQMPanelUIWinProc.h"
#include "VQMUI/Windows/cVQMCtabFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Counts the messages it is handed.
class cCountingWin : public cHBWinGen
{
public:
    bool DoMessage(cHBMessage& message) override
    {
        mReceived.push_back(message.mType);
        return true;
    }
    std::vector<uint32> mReceived;
};

cHBMessage ButtonPress(uint32 control)
{
    return {cHBMessage::Command, cHBMessage::kStandardNotification, control, 0};
}

// The cast through uint8 keeps a character above 127 from turning into a huge number by sign
// extension.
cHBMessage Typed(char character)
{
    return {cHBMessage::Character, uint8(character), 0, 0};
}

class PanelCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpServer->Init();
        mpServer->SetCommandDispatcher(&mLog);
        WL::spCommandServer = mpServer;
    }
    void TearDown() override
    {
        mpServer->Shutdown();
        WL::spCommandServer = nullptr;
        // The tests point this at mView, which dies with the fixture.
        WL::spView3D = nullptr;
    }
    bool Press(uint32 control)
    {
        cHBMessage message = ButtonPress(control);
        return mpProcedure->DoWinProcMessage(nullptr, message);
    }

    cJXAutoRefCount<cHBCommandServer> mpServer{new cHBCommandServer};
    cCommandLog mLog;
    cJXAutoRefCount<cVQMPanelUIWinProc> mpProcedure{new cVQMPanelUIWinProc};
    cFakeView mView;
};
} // namespace

// The same press is sent twice, so only the view can account for the difference.
TEST_F(PanelCommandsTest, AButtonDoesNothingUntilTheCityViewExists)
{
    EXPECT_FALSE(Press(0x26C10A3D));
    EXPECT_TRUE(mLog.mCommands.empty());

    WL::spView3D = &mView;
    EXPECT_TRUE(Press(0x26C10A3D));
    EXPECT_EQ(mLog.mCommands, std::vector<uint32>{0x6A935E36});
}

TEST_F(PanelCommandsTest, EachButtonRunsItsCommandAndOtherControlsPassOn)
{
    WL::spView3D = &mView;
    for (uint32 control : {0x26C10A3Eu, 0x8A1DA655u, 0xC98F4F48u, 0xCA1DA670u})
        EXPECT_TRUE(Press(control)) << std::hex << control;
    EXPECT_EQ(mLog.mCommands, (std::vector<uint32>{0x6A935E3C, 0x6A935E4B, 0x6A935E39, 0x6A935E45}));

    EXPECT_FALSE(Press(0x12345678));
    // A known button with another notification code is no press; both fields must match.
    cHBMessage otherNotification{cHBMessage::Command, 0x287259F7, 0x26C10A3D, 0};
    EXPECT_FALSE(mpProcedure->DoWinProcMessage(nullptr, otherNotification));
    EXPECT_EQ(mLog.mCommands.size(), 4u);
}

TEST(CtabFilter, ReturnAndTabReachTheDialogAndOtherKeysStayInTheField)
{
    cJXAutoRefCount<cCountingWin> dialog(new cCountingWin);
    cJXAutoRefCount<cVQMCtabFilter> filter(new cVQMCtabFilter(dialog));
    for (char character : {'\t', '\r'})
    {
        cHBMessage message = Typed(character);
        EXPECT_TRUE(filter->DoMessage(nullptr, message)) << int(character);
    }
    cHBMessage letter = Typed('a');
    EXPECT_FALSE(filter->DoMessage(nullptr, letter));
    // A tab as KeyDown stays in the field: the message type decides as well as the key. The dialog
    // has therefore received two messages, not three.
    cHBMessage keyDown{cHBMessage::KeyDown, '\t', 0, 0};
    EXPECT_FALSE(filter->DoMessage(nullptr, keyDown));
    EXPECT_EQ(dialog->mReceived, (std::vector<uint32>{cHBMessage::Character, cHBMessage::Character}));
}
