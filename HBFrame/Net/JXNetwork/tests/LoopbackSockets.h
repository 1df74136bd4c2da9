#pragma once
#include "HBFrame/Net/JXNetwork/cJXINetSocketAddress.h"
#include "HBFrame/Net/JXNetwork/cJXNetStreamSocket.h"

#include <arpa/inet.h>

#include <string>
#include <string_view>

// Test sockets on 127.0.0.1 only, made with the socket layer itself.
namespace nLoopback
{
inline cJXINetSocketAddress Address(uint16 port)
{
    return cJXINetSocketAddress(htons(port), htonl(INADDR_LOOPBACK));
}

// The port the system gave a bound socket.
inline uint16 PortOf(cJXNetSocket& socket)
{
    cJXSocketAddress address;
    return socket.GetMyAddress(address) ? ntohs(address.GetPort()) : 0;
}

// Listens on a free port.
inline bool Listen(cJXNetStreamSocket& listener)
{
    return listener.CreateSocket() && listener.BindSocket(Address(0)) && listener.StartListen(5);
}

inline bool Connect(cJXNetStreamSocket& client, uint16 port)
{
    bool connected = false;
    return client.CreateSocket() && client.Connect(Address(port), connected, 0) && connected;
}

inline bool Send(cJXNetStreamSocket& socket, std::string_view bytes)
{
    int size = static_cast<int>(bytes.size());
    return socket.Write(bytes.data(), size, 0) && size == static_cast<int>(bytes.size());
}

// Everything the peer sends until it closes; stops early when nothing comes
// for a few seconds or after 512 KiB.
inline std::string ReceiveAll(cJXNetStreamSocket& socket)
{
    std::string received;
    char buffer[512];
    for (int reads = 0; reads < 1024 && socket.IsWaitingDataAvailable(3000); ++reads)
    {
        int size = sizeof buffer;
        if (!socket.Read(buffer, size))
            break;
        received.append(buffer, static_cast<size_t>(size));
    }
    return received;
}

// A listener with one client connected and its connection accepted.
struct ConnectedPair
{
    ConnectedPair()
    {
        bool accepted = false;
        ready = Listen(listener) && Connect(client, PortOf(listener)) && listener.Accept(server, accepted) &&
                accepted;
    }

    cJXNetStreamSocket listener;
    cJXNetStreamSocket client;
    cJXNetStreamSocket server;
    bool ready = false;
};
} // namespace nLoopback
