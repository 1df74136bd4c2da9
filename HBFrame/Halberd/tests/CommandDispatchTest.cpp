#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cHBMessage2CommandDispatcher.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include "HBFrame/Halberd/tests/TestCounted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr uint32 kAdd = 0x100;
constexpr uint32 kSilent = 0x200;

// Implements "Add": sums its text arguments into output 0 and reports the
// count as its status. "Silent" sets no status.
class cCommandTarget : public cTestCounted<cIHBMessageTarget2>
{
public:
    bool DoMessage(cIHBMessage2* message) override
    {
        cJXAutoRefCount<cIHBUnknown> call;
        if (!message->QueryInterface(0x4B99446A, call.AsPPVoidParam()))
            return false;
        auto* standard = static_cast<cIHBMessage2Standard*>(message);
        auto* in = static_cast<cIHBCommandParameterSet*>(standard->GetVoid1());
        auto* out = static_cast<cIHBCommandParameterSet*>(standard->GetVoid2());
        mTypes.push_back(message->GetType());
        if (message->GetType() != kAdd)
            return true;
        int32 sum = 0;
        for (uint32 id = in->GetFirstParameterID(); id != cIHBCommandParameterSet::kNoParameterID;
             id = in->GetNextParameterID(id))
        {
            cJXString text;
            (*in)[id].GetValString(text);
            sum += std::stoi(text.ToChar());
        }
        out->SetParameter(0, cJXVariant(sum));
        out->SetStatusParameterValue(int32(in->GetParameterCount()));
        return true;
    }

    std::vector<uint32> mTypes;
};

struct CommandDispatch : ::testing::Test
{
    CommandDispatch()
    {
        messages->AddNotification(&target, kAdd);
        messages->AddNotification(&target, kSilent);
        cJXAutoRefCount<cHBMessage2CommandDispatcher> dispatcher(new cHBMessage2CommandDispatcher(messages));
        dispatcher->Init();
        server->SetCommandDispatcher(dispatcher);
        server->Init();
        server->RegisterCommand(kAdd, "Add", "numbers");
        server->RegisterCommand(kSilent, "Silent", nullptr);
    }
    ~CommandDispatch() override
    {
        server->Shutdown();
        messages->RemoveNotification(&target, kAdd);
        messages->RemoveNotification(&target, kSilent);
    }

    cCommandTarget target;
    cJXAutoRefCount<cHBMessageServer2> messages{new cHBMessageServer2};
    cJXAutoRefCount<cHBCommandServer> server{new cHBCommandServer};
};
} // namespace

TEST_F(CommandDispatch, CommandsRunAsMessagesAndReturnTheirStatus)
{
    cJXAutoRefCount<cHBCommandParameterSet> out(new cHBCommandParameterSet);
    EXPECT_EQ(server->ExecuteCommand("add 2 3 4", cIHBCommandServer::kNulTerminated, out), 3);
    EXPECT_EQ(out->GetParameter(0)->GetValSint32(), 9);
    cJXString text;
    server->ConvertCommandOutputToString(out, text);
    EXPECT_STREQ(text.ToChar(), "9 3");

    EXPECT_EQ(server->ExecuteCommand("Add", cIHBCommandServer::kNulTerminated, nullptr), 0);
    EXPECT_EQ(target.mTypes, (std::vector<uint32>{kAdd, kAdd}));
}

TEST_F(CommandDispatch, MissingStatusReadsAsZeroAndIsFilledIn)
{
    cJXAutoRefCount<cHBCommandParameterSet> out(new cHBCommandParameterSet);
    EXPECT_EQ(server->ExecuteCommand(kSilent, nullptr, out), 0);
    ASSERT_NE(out->GetParameter(cIHBCommandParameterSet::kStatusParameterID), nullptr);
    EXPECT_EQ(out->GetParameter(cIHBCommandParameterSet::kStatusParameterID)->GetValSint32(), 0);
    EXPECT_EQ(server->ExecuteCommandFormatted("Unknown %d", nullptr, 1), 2);
    EXPECT_EQ(target.mTypes, std::vector<uint32>{kSilent});
}

TEST(CommandDispatcher, WithoutAMessageServerNothingRuns)
{
    cJXAutoRefCount<cHBMessage2CommandDispatcher> dispatcher(new cHBMessage2CommandDispatcher);
    dispatcher->Init();
    EXPECT_EQ(dispatcher->ExecuteCommand(kAdd, nullptr, nullptr), 2);
}
