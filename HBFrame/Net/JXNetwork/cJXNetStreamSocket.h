#pragma once
#include "HBFrame/Net/JXNetwork/cJXNetSocket.h"

// A TCP socket: listening, accepting, connecting, reading and writing, and
// the state of its connection.
class cJXNetStreamSocket : public cJXNetSocket
{
public:
    enum ConnectStatus : int32
    {
        kNotConnected = 0,
        kConnected = 2,
        kListening = 3,
        kShutDown = 4,
    };

    bool CloseSocket() override;
    bool ShutDownSocket(ShutMode mode) override;
    // Follows the connection's notifications: made, failed or closed.
    bool DoMessage(cHBMessage& message) override;

    // With a descriptor, true unless polling it fails (which closes it).
    virtual bool IsSocketConnected();
    virtual bool StartListen(int backlog);
    virtual bool StopListen();
    // To the peer address. A would-block answers true without a connection.
    virtual bool Connect(bool& connected, unsigned int milliseconds);
    virtual bool Connect(const cJXSocketAddress& address, bool& connected, unsigned int milliseconds);
    virtual int32 GetConnectStatus() const;
    // No connection waiting answers true with accepted false.
    virtual bool Accept(cJXNetStreamSocket& newSocket, bool& accepted);
    virtual bool Accept(unsigned long& descriptor, cJXSocketAddress& peer, bool& accepted);
    // size in: room, out: bytes moved. A peer that closed gives false, size
    // 0, not-connected and a closed socket; no data yet gives true, size 0.
    virtual bool Read(void* buffer, int& size);
    virtual bool Peek(void* buffer, int& size);
    // Never raises SIGPIPE; a would-block sends nothing and answers true.
    virtual bool Write(const void* data, int& size, int flags);
    virtual bool ReadOOB(void* buffer, int& size);
    virtual bool WriteOOB(const void* data, int& size, int flags);

private:
    bool Receive(void* buffer, int& size, int flags);
    static bool IsNoDataYet(int32 platformCode);

    int32 mConnectStatus = kNotConnected;
};
