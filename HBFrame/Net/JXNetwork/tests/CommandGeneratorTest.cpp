#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBCommandDispatcher.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Net/JXNetwork/cJXNetCommandGenerator.h"
#include "HBFrame/Net/JXNetwork/cJXNetLineReader.h"
#include "HBFrame/Net/JXNetwork/tests/LoopbackSockets.h"
#include "HBFrame/Net/JXNetwork/tests/cMemoryConnection.h"
#include "HBFrame/Tools/HBLog/cOutputBackEnd.h"
#include "HBFrame/Tools/HBLog/cService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <sys/socket.h>
#include <vector>

using namespace nLoopback;

namespace
{
constexpr const char* kHTTPHeader = "HTTP/1.1 200 OK\nServer: cJXNetCommandGenerator/1.0\n"
                                    "Content-type: text/plain\nConnection: close\n\r\n";

std::string HTTPAnswer(const std::string& command, const std::string& output)
{
    return kHTTPHeader + ("Command:\n   " + command + "\nResult:\n   " + output + "\n");
}

// Records each command as its name and arguments, and answers with the
// command's name followed by "-out".
class cRecordingDispatcher : public cTestCounted<cIHBCommandDispatcher>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    int32 ExecuteCommand(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) override
    {
        std::string call = mNames[id];
        for (uint32 p = in->GetFirstParameterID(); p != cIHBCommandParameterSet::kNoParameterID;
             p = in->GetNextParameterID(p))
        {
            cJXString text;
            (*in)[p].GetValString(text);
            call += std::string(" [") + text.ToChar() + "]";
        }
        mCalls.push_back(call);
        if (out)
            out->SetParameter(0, cJXVariant(cJXString((mNames[id] + "-out").c_str())));
        return 0;
    }

    std::map<uint32, std::string> mNames = {{0x10, "help"}, {0x20, "map"}, {0x30, "GET"}};
    std::vector<std::string> mCalls;
};

// Keeps the lines of one log group.
class cCaptureBackEnd : public nHBLog::cOutputBackEnd
{
public:
    void Output(const char* group, int, const char* text) override
    {
        if (std::string(group) == cJXNetCommandGenerator::kLogGroup)
            mLines.emplace_back(text);
    }

    std::vector<std::string> mLines;
};

uint16 PortOf(cJXNetCommandGenerator& listener)
{
    cJXSocketAddress address;
    return listener.GetListeningAddress(address) ? ntohs(address.GetPort()) : 0;
}

struct CommandGenerator : ::testing::Test
{
    CommandGenerator()
    {
        EXPECT_TRUE(framework.Start(messageServer));
        // As the application runs it: posts made during a tick wait for the next.
        messageServer->SetAlwaysClearQueueOnTick(false);
        commandServer->SetCommandDispatcher(&dispatcher);
        EXPECT_TRUE(framework.Start(commandServer));
        for (const auto& [id, name] : dispatcher.mNames)
            commandServer->RegisterCommand(id, name.c_str(), nullptr);
        EXPECT_TRUE(framework.Start(logService));
        logService->RemoveAllOutputBackEnds();
        logService->AddOutputBackEnd("capture", capture);
    }
    ~CommandGenerator() override
    {
        if (listener)
            listener->Shutdown();
    }

    // A listener on a free port of 127.0.0.1.
    cJXNetCommandGenerator& Start(uint32 pollInterval = 0, uint32 deadline = 3000, uint16 port = 0)
    {
        listener = new cJXNetCommandGenerator(port, pollInterval, deadline);
        listener->Init();
        return *listener;
    }

    // Connects, sends the request (and closes the sending side when asked),
    // has the listener check once and gives back all it answered.
    std::string Exchange(const std::string& request, bool closeSending = false)
    {
        cJXNetStreamSocket client;
        EXPECT_TRUE(Connect(client, PortOf(*listener)));
        EXPECT_TRUE(request.empty() || Send(client, request));
        if (closeSending)
            client.ShutDownSocket(cJXNetSocket::kShutSend);
        listener->CheckForCommands();
        return ReceiveAll(client);
    }

    cRecordingDispatcher dispatcher;
    cJXAutoRefCount<cCaptureBackEnd> capture{new cCaptureBackEnd};
    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer2> messageServer{new cHBMessageServer2};
    cJXAutoRefCount<cHBCommandServer> commandServer{new cHBCommandServer};
    cJXAutoRefCount<nHBLog::cService> logService{new nHBLog::cService};
    cJXAutoRefCount<cJXNetCommandGenerator> listener;
};

struct RequestCase
{
    const char* request;
    bool closeSending;
    std::vector<std::string> calls;
    std::string answer;
};

void ExpectAnswers(CommandGenerator& test, const std::vector<RequestCase>& cases)
{
    for (const RequestCase& c : cases)
    {
        test.dispatcher.mCalls.clear();
        EXPECT_EQ(test.Exchange(c.request, c.closeSending), c.answer) << c.request;
        EXPECT_EQ(test.dispatcher.mCalls, c.calls) << c.request;
    }
}
} // namespace

TEST_F(CommandGenerator, PlainLinesRunAsTheyStand)
{
    Start();
    ExpectAnswers(*this,
                  {
                      {"help\r\n", false, {"help"}, "help-out\n"},
                      {"map list\n", false, {"map [list]"}, "map-out\n"},
                      {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", false, {"GET [/] [HTTP/1.1]"}, "GET-out\n"},
                      {"post / HTTP/1.1\r\n\r\ncmd=help", false, {}, "\n"},
                      {"help", true, {"help"}, "help-out\n"},
                  });
}

TEST_F(CommandGenerator, HTTPPostsRunTheirDecodedFormBody)
{
    Start();
    const std::string post = "POST / HTTP/1.1\r\nHost: x\r\n";
    ExpectAnswers(
        *this, {
                   {(post + "Content-Length: 15\r\n\r\ncmd=map+list%21").c_str(),
                    false,
                    {"map [list!]"},
                    HTTPAnswer("map list!", "map-out")},
                   // The length cuts the body; without the blank it is no length.
                   {(post + "content-length: 13\r\n\r\ncmd=map+list%21+more\r\n").c_str(),
                    false,
                    {"map [list]"},
                    HTTPAnswer("map list", "map-out")},
                   {(post + "Content-Length:13\r\n\r\ncmd=map+list%21+more\r\n").c_str(),
                    false,
                    {"map [list!] [more]"},
                    HTTPAnswer("map list! more", "map-out")},
                   // Blank lines before the body are skipped; a closing client ends it.
                   {(post + "\r\n\r\n\r\ncmd=help").c_str(), true, {"help"}, HTTPAnswer("help", "help-out")},
                   {(post + "\r\nmap%20a").c_str(), true, {"map [a]"}, HTTPAnswer("map a", "map-out")},
                   {(post + "\r\na=b=c\n").c_str(), false, {}, HTTPAnswer("b=c", "")},
                   {(post + "Content-Length: 0\r\n\r\n").c_str(), false, {}, HTTPAnswer("", "")},
               });
}

TEST_F(CommandGenerator, RequestsThatNeverCompleteGetNoAnswer)
{
    Start(0, 50);
    const std::string post = "POST / HTTP/1.1\r\n";
    ExpectAnswers(*this, {
                             {"", true, {}, ""},
                             {(post + "Host: x").c_str(), true, {}, ""},
                             {(post + "Host: x\r\n\r\n").c_str(), true, {}, ""},
                         });

    // Silent clients hold the listener for the deadline only.
    for (const char* request : {"", "help", "POST / HTTP/1.1\r\n\r\n"})
    {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Exchange(request), "") << request;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << request;
    }
    EXPECT_TRUE(dispatcher.mCalls.empty());
}

TEST_F(CommandGenerator, ReadsEndOnceAndHoldBoundedInput)
{
    const std::string post = "POST / HTTP/1.1\r\nContent-Length: 15\r\n\r\ncmd=map+list%21";
    const struct
    {
        std::string bytes;
        size_t chunk;
        bool staysOpen;
        bool read;
        cJXNetCommandGenerator::CommunicationProtocol protocol;
        std::string command;
    } cases[] = {
        {post, 1, true, true, cJXNetCommandGenerator::kProtocolHTTP, "map list!"},
        {post + "tail", 7, true, true, cJXNetCommandGenerator::kProtocolHTTP, "map list!"},
        {"help\n", 1, true, true, cJXNetCommandGenerator::kProtocolPlainText, "help"},
        {"help", 512, false, true, cJXNetCommandGenerator::kProtocolPlainText, "help"},
        {"help", 512, true, false, cJXNetCommandGenerator::kProtocolUnknown, ""},
        {"POST / HTTP/1.1\r\nHost", 3, false, false, cJXNetCommandGenerator::kProtocolHTTP, ""},
        {std::string(cJXNetLineReader::kMaxPending + 1000, 'x') + "\n", 512, false, false,
         cJXNetCommandGenerator::kProtocolUnknown, ""},
        {post.substr(0, 39) + std::string(cJXNetLineReader::kMaxPending, 'y'), 512, false, true,
         cJXNetCommandGenerator::kProtocolHTTP, std::string(15, 'y')}, // cut at its length, long before
    };
    for (const auto& c : cases)
    {
        cMemoryConnection connection(c.bytes, c.chunk, c.staysOpen);
        cJXString command;
        auto protocol = cJXNetCommandGenerator::kProtocolUnknown;
        EXPECT_EQ(
            cJXNetCommandGenerator::ReadCommandInput(connection, cJXNetDeadline(3000), command, protocol),
            c.read)
            << c.bytes.substr(0, 40);
        EXPECT_EQ(protocol, c.protocol) << c.bytes.substr(0, 40);
        EXPECT_STREQ(command.ToChar(), c.command.c_str()) << c.bytes.substr(0, 40);
        EXPECT_LE(connection.mEndChecks, 1u) << c.bytes.substr(0, 40);
    }
}

TEST(CommandGeneratorDecoding, FormBodiesBecomeCommandLines)
{
    const struct
    {
        const char* body;
        const char* command;
    } cases[] = {
        {"cmd=map+list%21", "map list!"},
        {"a=b=c", "b=c"},
        {"map%20list", "map list"},
        {"x=%41%42&y=1", "AB&y=1"},
        {"x=+ +help+\t", "help"},
        {"x=ab%", "ab"},
        {"x=ab%4", "ab"},
        {"x=%4", ""},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        cJXString command("stale");
        cJXNetCommandGenerator::DecodeHTTPCommandLine(cJXString(c.body), command);
        EXPECT_STREQ(command.ToChar(), c.command) << c.body;
    }
}

TEST_F(CommandGenerator, TheTickServesOneConnectionPerCheck)
{
    Start();
    cJXNetStreamSocket first, second;
    ASSERT_TRUE(Connect(first, PortOf(*listener)) && Send(first, "help\r\n"));
    ASSERT_TRUE(Connect(second, PortOf(*listener)) && Send(second, "map x\r\n"));

    messageServer->OnTick(1);
    EXPECT_EQ(dispatcher.mCalls, (std::vector<std::string>{"help"}));
    EXPECT_EQ(messageServer->GetMessageQueueSize(), 1u); // the next poll is on its way
    messageServer->OnTick(2);
    EXPECT_EQ(dispatcher.mCalls, (std::vector<std::string>{"help", "map [x]"}));
    EXPECT_EQ(ReceiveAll(first), "help-out\n");
    EXPECT_EQ(ReceiveAll(second), "map-out\n");

    listener->Shutdown();
    messageServer->OnTick(3);
    EXPECT_EQ(messageServer->GetMessageQueueSize(), 0u);
}

TEST_F(CommandGenerator, ChecksWaitForThePollInterval)
{
    Start(cJXNetCommandGenerator::kPollInterval);
    cJXNetStreamSocket client;
    ASSERT_TRUE(Connect(client, PortOf(*listener)) && Send(client, "help\r\n"));
    messageServer->OnTick(1);
    EXPECT_TRUE(dispatcher.mCalls.empty());
    EXPECT_EQ(messageServer->GetMessageQueueSize(), 1u);
}

TEST_F(CommandGenerator, ListensOnLoopbackAndLogsEachPeer)
{
    Start();
    cJXSocketAddress address;
    ASSERT_TRUE(listener->GetListeningAddress(address));
    EXPECT_EQ(address.GetAddress(), htonl(INADDR_LOOPBACK));

    cJXNetStreamSocket client;
    ASSERT_TRUE(Connect(client, PortOf(*listener)) && Send(client, "help\n"));
    listener->CheckForCommands();
    ASSERT_EQ(capture->mLines.size(), 1u);
    EXPECT_EQ(capture->mLines[0],
              "accepted a connection from 127.0.0.1:" + std::to_string(nLoopback::PortOf(client)) + "\n");
}

TEST_F(CommandGenerator, APortInUseLeavesItQuietlyIdle)
{
    cJXNetStreamSocket occupant;
    ASSERT_TRUE(Listen(occupant));
    const uint16 port = nLoopback::PortOf(occupant);
    Start(0, 3000, port);
    cJXSocketAddress address;
    EXPECT_FALSE(listener->GetListeningAddress(address));
    ASSERT_EQ(capture->mLines.size(), 1u);
    EXPECT_EQ(capture->mLines[0],
              "cannot listen on 127.0.0.1:" + std::to_string(port) +
                  ": Winsock error 10048 (WSAEADDRINUSE): The specified address is already in use\n");
    listener->CheckForCommands();
    messageServer->OnTick(1);
    EXPECT_TRUE(listener->Shutdown());
}

TEST_F(CommandGenerator, AnswersItsInterfacesAndGoesWithItsLastReference)
{
    auto* generator = new cJXNetCommandGenerator(0);
    generator->AddRef();
    EXPECT_TRUE(generator->Init());
    EXPECT_TRUE(generator->Init());
    for (uint32 iid : {1u, 0x2BBDA365u, 0x2BBDA368u})
    {
        void* face = nullptr;
        ASSERT_TRUE(generator->QueryInterface(iid, &face));
        EXPECT_EQ(face, static_cast<cIHBNetCommandGenerator*>(generator));
        generator->Release();
    }
    void* target = nullptr;
    ASSERT_TRUE(generator->QueryInterface(cIHBMessageTarget2::kIID, &target));
    EXPECT_EQ(target, static_cast<cIHBMessageTarget2*>(generator));
    generator->Release();
    void* none = nullptr;
    EXPECT_FALSE(generator->QueryInterface(0x12345678, &none));
    EXPECT_EQ(none, nullptr);

    // A message of another type is ignored, and answered as handled.
    cJXAutoRefCount<cJXMessage2Standard> other(new cJXMessage2Standard);
    other->SetType(0x12345678);
    EXPECT_TRUE(generator->DoMessage(other));

    // The message server's subscription holds one reference until shutdown.
    EXPECT_TRUE(generator->Shutdown());
    EXPECT_TRUE(generator->Shutdown());
    EXPECT_EQ(generator->Release(), 0u);
}
