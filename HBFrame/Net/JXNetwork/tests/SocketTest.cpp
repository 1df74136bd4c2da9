#include "HBFrame/Net/JXNetwork/cJXNetStreamSocket.h"
#include "HBFrame/Net/JXNetwork/tests/LoopbackSockets.h"
#include "Platform/Tools/WinsockShims.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <vector>

using namespace nLoopback;

namespace
{
std::string ErrorText(const cJXNetSocket& socket)
{
    cJXString text;
    socket.GetLastSocketError().GetErrorString(text);
    return text.ToChar();
}

// Records the window messages a socket hands on.
class cRecordingTarget : public cIHBMessageTarget
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }
    bool DoMessage(cHBMessage& message) override
    {
        mMessages.push_back(message);
        return true;
    }

    uint32 mRefCount = 0;
    std::vector<cHBMessage> mMessages;
};
} // namespace

TEST(SocketError, PlatformCodesMapToFrameworkCodesAndTexts)
{
    const struct
    {
        int32 platformCode;
        int32 frameworkCode;
        const char* text;
    } cases[] = {
        {10061, 34, "Winsock error 10061 (WSAECONNREFUSED): The connection was refused"},
        {10035, 8, "Winsock error 10035 (WSAEWOULDBLOCK): Operation would block"},
        {10101, 45, "Winsock error 10101 (WSAEDISCO): Disconnect"},
        {11004, 52, "Winsock error 11004 (WSANO_DATA): No information of the requested type was available"},
        {0, 1, "Winsock error 0 (?\?\?): Unknown error or no error"},
        {10072, 1, "Winsock error 10072 (?\?\?): Unknown error or no error"},
        {115, 1, "Winsock error 115 (?\?\?): Unknown error or no error"},
    };
    for (const auto& c : cases)
    {
        cJXSocketError error;
        EXPECT_EQ(error.Init(c.platformCode), c.frameworkCode) << c.platformCode;
        EXPECT_EQ(error.GetErrorValue(), c.frameworkCode);
        cJXString text;
        error.GetErrorString(text);
        EXPECT_STREQ(text.ToChar(), c.text);
    }
}

TEST(StreamSocket, RefusedConnectionGivesItsWinsockText)
{
    // Bound but not listening: the port is ours and refuses connections.
    cJXNetStreamSocket closedPort;
    ASSERT_TRUE(closedPort.CreateSocket() && closedPort.BindSocket(Address(0)));
    cJXNetStreamSocket client;
    ASSERT_TRUE(client.CreateSocket());
    bool connected = true;
    EXPECT_FALSE(client.Connect(Address(PortOf(closedPort)), connected, 0));
    EXPECT_FALSE(connected);
    EXPECT_EQ(client.GetLastError(), 34);
    EXPECT_EQ(ErrorText(client), "Winsock error 10061 (WSAECONNREFUSED): The connection was refused");
}

TEST(StreamSocket, ConnectedPairCarriesBytesBothWays)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.ready);
    EXPECT_EQ(pair.client.GetConnectStatus(), cJXNetStreamSocket::kConnected);
    EXPECT_EQ(pair.server.GetConnectStatus(), cJXNetStreamSocket::kConnected);
    cJXSocketAddress peer;
    ASSERT_TRUE(pair.server.GetMyPeerAddress(peer));
    EXPECT_EQ(peer.GetAddress(), htonl(INADDR_LOOPBACK));
    EXPECT_EQ(peer.GetPort(), htons(PortOf(pair.client)));

    EXPECT_EQ(pair.client.IsReadableAndOrWritable(cJXNetSocket::WaitMode(3), 0), cJXNetSocket::kWaitWrite);
    ASSERT_TRUE(Send(pair.server, "ping"));
    unsigned int waiting = 0;
    ASSERT_TRUE(pair.client.GetWaitingDataSize(waiting, 3000));
    EXPECT_EQ(waiting, 4u);
    EXPECT_EQ(pair.client.IsReadableAndOrWritable(cJXNetSocket::WaitMode(3), 0), 3);

    char buffer[8] = {};
    int size = 2;
    ASSERT_TRUE(pair.client.Peek(buffer, size));
    EXPECT_EQ(std::string(buffer, size), "pi");
    size = sizeof buffer;
    ASSERT_TRUE(pair.client.Read(buffer, size));
    EXPECT_EQ(std::string(buffer, size), "ping");
    size = 0;
    EXPECT_FALSE(pair.client.Read(buffer, size));
    EXPECT_TRUE(pair.client.Write(buffer, size, 0));
}

TEST(StreamSocket, ReadAfterThePeerClosedClosesTheSocket)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.ready);
    ASSERT_TRUE(pair.client.CloseSocket());
    char buffer[16];
    int size = sizeof buffer;
    EXPECT_FALSE(pair.server.Read(buffer, size));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(pair.server.GetLastError(), 30);
    EXPECT_FALSE(pair.server.IsSocketCreated());
    EXPECT_EQ(pair.server.GetConnectStatus(), cJXNetStreamSocket::kNotConnected);
}

TEST(StreamSocket, WritingToAVanishedPeerFailsWithoutASignal)
{
    // SIGPIPE keeps its default here: a send that raised it would end the test.
    ConnectedPair pair;
    ASSERT_TRUE(pair.ready);
    ASSERT_TRUE(pair.client.CloseSocket());
    bool failed = false;
    for (int attempt = 0; attempt < 100 && !failed; ++attempt)
    {
        int size = 4;
        failed = !pair.server.Write("ping", size, 0);
        if (failed)
        {
            EXPECT_EQ(size, 0);
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_NE(pair.server.GetLastError(), 8);
}

TEST(StreamSocket, ReadAfterAReceiveTimeOutIsNoDataYet)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.ready);
    ASSERT_TRUE(pair.server.SetReceiveTimeout(1));
    char buffer[16];
    int size = sizeof buffer;
    EXPECT_TRUE(pair.server.Read(buffer, size));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(pair.server.GetLastError(), 8);
    EXPECT_TRUE(pair.server.IsSocketConnected());
}

TEST(StreamSocket, ListenerTellsAtOnceWhetherAConnectionWaits)
{
    cJXNetStreamSocket listener;
    ASSERT_TRUE(Listen(listener));
    EXPECT_EQ(listener.GetConnectStatus(), cJXNetStreamSocket::kListening);
    EXPECT_FALSE(listener.IsWaitingDataAvailable(0));

    cJXNetStreamSocket client;
    ASSERT_TRUE(Connect(client, PortOf(listener)));
    EXPECT_TRUE(listener.IsWaitingDataAvailable(0));
    cJXNetStreamSocket server;
    bool accepted = false;
    ASSERT_TRUE(listener.Accept(server, accepted));
    EXPECT_TRUE(accepted);

    // Without a connection waiting, a listener that does not block answers
    // "would block": true, but nothing accepted.
    unsigned long nonBlocking = 1;
    ASSERT_EQ(ioctlsocket(listener.GetSocket(), FIONBIO, &nonBlocking), 0);
    cJXNetStreamSocket none;
    EXPECT_TRUE(listener.Accept(none, accepted));
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(none.IsSocketCreated());
    EXPECT_EQ(listener.GetLastError(), 8);

    EXPECT_TRUE(listener.StopListen());
    EXPECT_EQ(listener.GetConnectStatus(), cJXNetStreamSocket::kNotConnected);
    EXPECT_FALSE(listener.IsSocketCreated());
}

TEST(StreamSocket, OptionsAreStoredAsTheSystemKeepsThem)
{
    cJXNetStreamSocket socket;
    ASSERT_TRUE(socket.CreateSocket());

    ASSERT_TRUE(socket.SetLingerOption(true, 70000));
    bool on = false;
    unsigned int seconds = 0;
    ASSERT_TRUE(socket.GetLingerOption(on, seconds));
    EXPECT_TRUE(on);
    EXPECT_EQ(seconds, 4464u);

    ASSERT_TRUE(socket.SetRouteOption(false));
    int dontRoute = 0;
    socklen_t length = sizeof dontRoute;
    ASSERT_EQ(getsockopt(socket.GetSocket(), SOL_SOCKET, SO_DONTROUTE, &dontRoute, &length), 0);
    EXPECT_EQ(dontRoute, 1);
    bool route = true;
    ASSERT_TRUE(socket.GetRouteOption(route));
    EXPECT_FALSE(route);

    unsigned int milliseconds = 0;
    ASSERT_TRUE(socket.SetSendTimeout(1500) && socket.GetSendTimeout(milliseconds));
    EXPECT_EQ(milliseconds, 1500u);
    ASSERT_TRUE(socket.SetReceiveTimeout(2000) && socket.GetReceiveTimeout(milliseconds));
    EXPECT_EQ(milliseconds, 2000u);
    ASSERT_TRUE(socket.SetKeepAliveOption(true) && socket.GetKeepAliveOption(on));
    EXPECT_TRUE(on);
    ASSERT_TRUE(socket.SetReuseAddressOption(true) && socket.GetReuseAddressOption(on));
    EXPECT_TRUE(on);

    socket.CloseSocket();
    EXPECT_FALSE(socket.SetKeepAliveOption(true));
    EXPECT_EQ(socket.GetLastError(), 3); // bad descriptor
}

TEST(StreamSocket, FailedWaitClosesTheDescriptorAndKeepsItsError)
{
    cJXNetStreamSocket socket;
    EXPECT_FALSE(socket.IsWaitingDataAvailable(0));
    EXPECT_EQ(socket.GetLastError(), 3);

    ASSERT_TRUE(socket.CreateSocket());
    // A descriptor that is not open any more: the wait cannot be made.
    ASSERT_EQ(closesocket(socket.GetSocket()), 0);
    EXPECT_FALSE(socket.IsWaitingDataAvailable(3000));
    EXPECT_EQ(socket.GetLastError(), 3);
    EXPECT_FALSE(socket.IsSocketCreated());
}

TEST(StreamSocket, NotificationsReachTheSocketAndItsTarget)
{
    cJXNetStreamSocket socket;
    ASSERT_TRUE(socket.CreateSocket());
    cRecordingTarget target;
    socket.SetAsyncNotificationTarget(&target);
    EXPECT_FALSE(socket.StartAsyncStandardNotification());
    EXPECT_FALSE(socket.StartAsyncAcceptNotification());
    const unsigned int descriptor = static_cast<unsigned int>(socket.GetSocket());

    EXPECT_TRUE(socket.Notification(descriptor, cJXNetSocket::kEventConnect, 0));
    EXPECT_EQ(socket.GetConnectStatus(), cJXNetStreamSocket::kConnected);
    EXPECT_TRUE(socket.Notification(descriptor, cJXNetSocket::kEventClose, 0));
    EXPECT_EQ(socket.GetConnectStatus(), cJXNetStreamSocket::kNotConnected);
    EXPECT_TRUE(socket.Notification(descriptor, cJXNetSocket::kEventConnect, 10061));
    EXPECT_EQ(socket.GetConnectStatus(), cJXNetStreamSocket::kNotConnected);
    EXPECT_EQ(socket.GetLastError(), 34);
    EXPECT_FALSE(socket.Notification(descriptor + 1, cJXNetSocket::kEventRead, 0));

    ASSERT_EQ(target.mMessages.size(), 3u);
    EXPECT_EQ(target.mMessages[0].mType, 0xAB2045D2u);
    EXPECT_EQ(target.mMessages[0].mData1, reinterpret_cast<uintptr_t>(&socket));
    EXPECT_EQ(target.mMessages[1].mType, 0xAB2045E2u);
    EXPECT_EQ(target.mMessages[2].mData2, 1u);
    socket.SetAsyncNotificationTarget(nullptr);
    EXPECT_EQ(target.mRefCount, 0u);
}
