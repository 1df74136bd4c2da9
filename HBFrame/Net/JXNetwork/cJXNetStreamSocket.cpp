#include "HBFrame/Net/JXNetwork/cJXNetStreamSocket.h"

#include <poll.h>
#include <sys/socket.h>

bool cJXNetStreamSocket::CloseSocket()
{
    mConnectStatus = kNotConnected;
    return cJXNetSocket::CloseSocket();
}

bool cJXNetStreamSocket::ShutDownSocket(ShutMode mode)
{
    mConnectStatus = kShutDown;
    return cJXNetSocket::ShutDownSocket(mode);
}

bool cJXNetStreamSocket::DoMessage(cHBMessage& message)
{
    if (message.mType == kEventMessageBase + kEventClose)
        mConnectStatus = kNotConnected;
    else if (message.mType == kEventMessageBase + kEventConnect)
        mConnectStatus = message.mData2 != 0 ? kNotConnected : kConnected;
    return true;
}

bool cJXNetStreamSocket::IsSocketConnected()
{
    if (!IsSocketCreated())
        return false;
    if (Wait(POLLIN, 0) < 0)
    {
        CloseAfterFailedWait();
        return false;
    }
    return true;
}

bool cJXNetStreamSocket::StartListen(int backlog)
{
    if (listen(Descriptor(), backlog) != 0)
    {
        RecordLastError();
        return false;
    }
    mConnectStatus = kListening;
    return true;
}

bool cJXNetStreamSocket::StopListen()
{
    if (!IsSocketCreated())
        return true;
    if (!cJXNetSocket::CloseSocket())
        return false;
    mConnectStatus = kNotConnected;
    return true;
}

bool cJXNetStreamSocket::Connect(bool& connected, unsigned int)
{
    sockaddr_in peer = mPeerAddress.ToSystem();
    connected = connect(Descriptor(), reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0;
    if (!connected)
        return RecordLastError() == kErrorWouldBlock;
    mConnectStatus = kConnected;
    return true;
}

bool cJXNetStreamSocket::Connect(const cJXSocketAddress& address, bool& connected, unsigned int)
{
    mPeerAddress = address;
    return Connect(connected, 0);
}

int32 cJXNetStreamSocket::GetConnectStatus() const
{
    return mConnectStatus;
}

bool cJXNetStreamSocket::Accept(cJXNetStreamSocket& newSocket, bool& accepted)
{
    const bool answer = Accept(newSocket.mSocket, newSocket.mPeerAddress, accepted);
    if (accepted && answer)
    {
        newSocket.mConnectStatus = kConnected;
        newSocket.SetSocketStyle(mFamily, mType, mProtocol);
    }
    return answer;
}

bool cJXNetStreamSocket::Accept(unsigned long& descriptor, cJXSocketAddress& peer, bool& accepted)
{
    sockaddr_in system{};
    socklen_t length = sizeof system;
    const int connection = accept4(Descriptor(), reinterpret_cast<sockaddr*>(&system), &length, SOCK_CLOEXEC);
    accepted = connection >= 0;
    if (!accepted)
    {
        descriptor = kNoSocket;
        return RecordLastError() == kErrorWouldBlock;
    }
    descriptor = static_cast<unsigned long>(connection);
    peer.FromSystem(system);
    return true;
}

bool cJXNetStreamSocket::Read(void* buffer, int& size)
{
    if (size <= 0)
        return false;
    return Receive(buffer, size, 0);
}

bool cJXNetStreamSocket::Peek(void* buffer, int& size)
{
    if (size <= 0)
        return size == 0;
    return Receive(buffer, size, MSG_PEEK);
}

bool cJXNetStreamSocket::Write(const void* data, int& size, int flags)
{
    if (size <= 0)
        return size == 0;
    const ssize_t sent = send(Descriptor(), data, static_cast<size_t>(size), flags | MSG_NOSIGNAL);
    if (sent < 0)
    {
        size = 0;
        return IsNoDataYet(RecordLastError());
    }
    size = static_cast<int>(sent);
    return true;
}

bool cJXNetStreamSocket::ReadOOB(void* buffer, int& size)
{
    if (size <= 0)
        return size == 0;
    return Receive(buffer, size, MSG_OOB);
}

bool cJXNetStreamSocket::WriteOOB(const void* data, int& size, int flags)
{
    return Write(data, size, flags | MSG_OOB);
}

bool cJXNetStreamSocket::Receive(void* buffer, int& size, int flags)
{
    const ssize_t received = recv(Descriptor(), buffer, static_cast<size_t>(size), flags);
    if (received == 0)
    {
        size = 0;
        CloseSocket();
        RecordError(kErrorNotConnected);
        return false;
    }
    if (received < 0)
    {
        size = 0;
        return IsNoDataYet(RecordLastError());
    }
    size = static_cast<int>(received);
    return true;
}

bool cJXNetStreamSocket::IsNoDataYet(int32 platformCode)
{
    return platformCode == kErrorWouldBlock || platformCode == kErrorInProgress;
}
