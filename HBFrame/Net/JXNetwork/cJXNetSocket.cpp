#include "HBFrame/Net/JXNetwork/cJXNetSocket.h"

#include "Platform/Tools/WinsockShims.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace
{
// An error or a hang-up makes a socket ready both ways: the next call reports it.
constexpr short kReadable = POLLIN | POLLERR | POLLHUP;
constexpr short kWritable = POLLOUT | POLLERR | POLLHUP;

sockaddr* AsSystem(sockaddr_in& address)
{
    return reinterpret_cast<sockaddr*>(&address);
}
} // namespace

cJXNetSocket::~cJXNetSocket()
{
    if (IsSocketCreated() && !mbSaveSocketOnDelete)
        cJXNetSocket::CloseSocket();
    cJXNetSocket::ShutdownWindow();
}

bool cJXNetSocket::IsSocketCreated() const
{
    return mSocket != kNoSocket;
}

int cJXNetSocket::GetSocket() const
{
    return Descriptor();
}

bool cJXNetSocket::CloseSocket()
{
    mbBound = false;
    if (!IsSocketCreated())
        return true;
    const int descriptor = Descriptor();
    mSocket = kNoSocket;
    if (closesocket(descriptor) != 0)
    {
        RecordLastError();
        return false;
    }
    return true;
}

bool cJXNetSocket::ShutDownSocket(ShutMode mode)
{
    if (!IsSocketCreated() || shutdown(Descriptor(), mode) == 0)
        return true;
    RecordLastError();
    return false;
}

bool cJXNetSocket::CreateSocket()
{
    // Not inherited: a program started from the game must not keep the port.
    const int descriptor = socket(mFamily, mType | SOCK_CLOEXEC, mProtocol);
    if (descriptor < 0)
    {
        RecordLastError();
        return false;
    }
    mSocket = static_cast<unsigned long>(descriptor);
    return true;
}

bool cJXNetSocket::BindSocket(const cJXSocketAddress& address)
{
    mMyAddress = address;
    sockaddr_in system = address.ToSystem();
    mbBound = bind(Descriptor(), AsSystem(system), sizeof system) == 0;
    if (!mbBound)
        RecordLastError();
    return mbBound;
}

bool cJXNetSocket::BindSocket()
{
    return BindSocket(mMyAddress);
}

bool cJXNetSocket::SetSocketStyle(int family, int type, int protocol)
{
    mFamily = family;
    mType = type;
    mProtocol = protocol;
    return true;
}

void cJXNetSocket::SetSaveSocketOnDelete(bool keep)
{
    mbSaveSocketOnDelete = keep;
}

bool cJXNetSocket::GetSocketAddress(cJXSocketAddress& address, unsigned long& descriptor)
{
    return QueryAddress(false, descriptor, address);
}

bool cJXNetSocket::GetMyAddress(cJXSocketAddress& address)
{
    return GetSocketAddress(address, mSocket);
}

bool cJXNetSocket::SetMyAddress(const cJXSocketAddress& address)
{
    mMyAddress = address;
    return true;
}

bool cJXNetSocket::GetPeerAddress(cJXSocketAddress& address, unsigned long& descriptor)
{
    return QueryAddress(true, descriptor, address);
}

bool cJXNetSocket::GetMyPeerAddress(cJXSocketAddress& address)
{
    return GetPeerAddress(address, mSocket);
}

bool cJXNetSocket::SetPeerSocketAddress(const cJXSocketAddress& address)
{
    mPeerAddress = address;
    return true;
}

cIHBMessageTarget* cJXNetSocket::GetAsyncNotificationTarget() const
{
    return mpNotificationTarget;
}

void cJXNetSocket::SetAsyncNotificationTarget(cIHBMessageTarget* target)
{
    mpNotificationTarget = target;
}

bool cJXNetSocket::StartAsyncStandardNotification()
{
    return StartAsyncCustomNotification(kStandardEvents);
}

bool cJXNetSocket::StartAsyncAcceptNotification()
{
    return StartAsyncCustomNotification(kEventAccept);
}

bool cJXNetSocket::StartAsyncCustomNotification(int)
{
    return false;
}

bool cJXNetSocket::StopAsyncNotification()
{
    return StartAsyncCustomNotification(0);
}

void cJXNetSocket::SetID(int id)
{
    mID = id;
}

int cJXNetSocket::GetID() const
{
    return mID;
}

int32 cJXNetSocket::GetLastError() const
{
    return mLastError.GetErrorValue();
}

bool cJXNetSocket::GetWaitingDataSize(unsigned int& size, unsigned int milliseconds)
{
    size = 0;
    if (milliseconds != 0)
    {
        const int ready = Wait(POLLIN, milliseconds);
        if (ready < 0)
        {
            RecordLastError();
            return false;
        }
        if (ready == 0)
            return true;
    }
    unsigned long waiting = 0;
    if (ioctlsocket(Descriptor(), FIONREAD, &waiting) != 0)
    {
        RecordLastError();
        return false;
    }
    size = static_cast<unsigned int>(waiting);
    return true;
}

bool cJXNetSocket::IsWaitingDataAvailable(unsigned int milliseconds)
{
    const int ready = Wait(POLLIN, milliseconds);
    if (ready < 0)
    {
        CloseAfterFailedWait();
        return false;
    }
    return (ready & kReadable) != 0;
}

bool cJXNetSocket::IsWritable(unsigned int milliseconds)
{
    const int ready = Wait(POLLOUT, milliseconds);
    if (ready < 0)
    {
        RecordLastError();
        return false;
    }
    return (ready & kWritable) != 0;
}

int cJXNetSocket::IsReadableAndOrWritable(WaitMode mode, unsigned int milliseconds)
{
    const short wanted =
        static_cast<short>(((mode & kWaitRead) ? POLLIN : 0) | ((mode & kWaitWrite) ? POLLOUT : 0));
    const int ready = Wait(wanted, milliseconds);
    if (ready < 0)
        return kWaitFailed;
    int answer = 0;
    if ((mode & kWaitRead) && (ready & kReadable))
        answer |= kWaitRead;
    if ((mode & kWaitWrite) && (ready & kWritable))
        answer |= kWaitWrite;
    return answer;
}

bool cJXNetSocket::GetBroadcastOption(bool& on)
{
    return GetFlagOption(SO_BROADCAST, on);
}

bool cJXNetSocket::GetDebugOption(bool& on)
{
    return GetFlagOption(SO_DEBUG, on);
}

bool cJXNetSocket::GetLingerOption(bool& on, unsigned int& seconds)
{
    linger value{};
    if (!GetOption(SO_LINGER, &value, sizeof value))
        return false;
    on = value.l_onoff != 0;
    seconds = static_cast<unsigned int>(value.l_linger);
    return true;
}

bool cJXNetSocket::GetRouteOption(bool& route)
{
    bool dontRoute = false;
    if (!GetFlagOption(SO_DONTROUTE, dontRoute))
        return false;
    route = !dontRoute;
    return true;
}

bool cJXNetSocket::GetKeepAliveOption(bool& on)
{
    return GetFlagOption(SO_KEEPALIVE, on);
}

bool cJXNetSocket::GetOOBOption(bool& on)
{
    return GetFlagOption(SO_OOBINLINE, on);
}

bool cJXNetSocket::GetReceiveBufferOption(unsigned int& bytes)
{
    return GetSizeOption(SO_RCVBUF, bytes);
}

bool cJXNetSocket::GetSendBufferOption(unsigned int& bytes)
{
    return GetSizeOption(SO_SNDBUF, bytes);
}

bool cJXNetSocket::GetReuseAddressOption(bool& on)
{
    return GetFlagOption(SO_REUSEADDR, on);
}

bool cJXNetSocket::GetSendDelayOption(bool& on)
{
    return GetFlagOption(SO_DEBUG, on);
}

bool cJXNetSocket::GetSendTimeout(unsigned int& milliseconds)
{
    return GetTimeoutOption(SO_SNDTIMEO, milliseconds);
}

bool cJXNetSocket::GetReceiveTimeout(unsigned int& milliseconds)
{
    return GetTimeoutOption(SO_RCVTIMEO, milliseconds);
}

bool cJXNetSocket::SetBroadcastOption(bool on)
{
    return SetFlagOption(SO_BROADCAST, on);
}

bool cJXNetSocket::SetDebugOption(bool on)
{
    return SetFlagOption(SO_DEBUG, on);
}

bool cJXNetSocket::SetLingerOption(bool on, unsigned int seconds)
{
    const linger value{on ? 1 : 0, static_cast<int>(seconds & 0xFFFF)};
    return SetOption(SO_LINGER, &value, sizeof value);
}

bool cJXNetSocket::SetRouteOption(bool route)
{
    return SetFlagOption(SO_DONTROUTE, !route);
}

bool cJXNetSocket::SetKeepAliveOption(bool on)
{
    return SetFlagOption(SO_KEEPALIVE, on);
}

bool cJXNetSocket::SetOOBOption(bool on)
{
    return SetFlagOption(SO_OOBINLINE, on);
}

bool cJXNetSocket::SetReceiveBufferOption(unsigned int bytes)
{
    return SetSizeOption(SO_RCVBUF, bytes);
}

bool cJXNetSocket::SetSendBufferOption(unsigned int bytes)
{
    return SetSizeOption(SO_SNDBUF, bytes);
}

bool cJXNetSocket::SetReuseAddressOption(bool on)
{
    return SetFlagOption(SO_REUSEADDR, on);
}

bool cJXNetSocket::SetSendDelayOption(bool on)
{
    return SetFlagOption(SO_DEBUG, on);
}

bool cJXNetSocket::SetSendTimeout(unsigned int milliseconds)
{
    return SetTimeoutOption(SO_SNDTIMEO, milliseconds);
}

bool cJXNetSocket::SetReceiveTimeout(unsigned int milliseconds)
{
    return SetTimeoutOption(SO_RCVTIMEO, milliseconds);
}

bool cJXNetSocket::Notification(unsigned int descriptor, int event, int error)
{
    if (error != 0)
        RecordError(error);
    if (descriptor != static_cast<unsigned int>(Descriptor()))
        return false;
    const bool known = event == kEventRead || event == kEventWrite || event == kEventOutOfBand ||
                       event == kEventAccept || event == kEventConnect || event == kEventClose;
    cHBMessage message;
    message.mType = known ? kEventMessageBase + static_cast<uint32>(event) : 0;
    message.mData1 = reinterpret_cast<uintptr_t>(this);
    message.mData2 = error != 0 ? 1 : 0;
    DoMessage(message);
    if (mpNotificationTarget)
        mpNotificationTarget->DoMessage(message);
    return true;
}

bool cJXNetSocket::DoMessage(cHBMessage&)
{
    return true;
}

bool cJXNetSocket::SetupWindow()
{
    return true;
}

bool cJXNetSocket::ShutdownWindow()
{
    return true;
}

int32 cJXNetSocket::RecordLastError()
{
    const int32 platformCode = WSAGetLastError();
    RecordError(platformCode);
    return platformCode;
}

void cJXNetSocket::RecordError(int32 platformCode)
{
    mLastError.Init(platformCode);
}

void cJXNetSocket::CloseAfterFailedWait()
{
    const bool notOpen = errno == EBADF;
    const int32 waitError = WSAGetLastError();
    // A number that is no longer open may already name another thread's file.
    if (notOpen)
        mSocket = kNoSocket;
    CloseSocket();
    RecordError(waitError);
}

int cJXNetSocket::Wait(short events, unsigned int milliseconds) const
{
    if (!IsSocketCreated())
    {
        errno = EBADF;
        return -1;
    }
    pollfd entry{Descriptor(), events, 0};
    const int timeout =
        milliseconds == kWaitForever ? -1 : static_cast<int>(std::min<unsigned int>(milliseconds, INT_MAX));
    int ready;
    do
        ready = poll(&entry, 1, timeout);
    while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return -1;
    if (entry.revents & POLLNVAL)
    {
        errno = EBADF;
        return -1;
    }
    return ready == 0 ? 0 : entry.revents;
}

bool cJXNetSocket::SetOption(int name, const void* value, unsigned int size)
{
    if (setsockopt(Descriptor(), SOL_SOCKET, name, value, size) == 0)
        return true;
    RecordLastError();
    return false;
}

bool cJXNetSocket::GetOption(int name, void* value, unsigned int size)
{
    socklen_t length = size;
    if (getsockopt(Descriptor(), SOL_SOCKET, name, value, &length) == 0)
        return true;
    RecordLastError();
    return false;
}

bool cJXNetSocket::QueryAddress(bool peer, unsigned long descriptor, cJXSocketAddress& address)
{
    sockaddr_in system{};
    socklen_t length = sizeof system;
    const int socket = static_cast<int>(descriptor);
    const int result = peer ? getpeername(socket, AsSystem(system), &length)
                            : getsockname(socket, AsSystem(system), &length);
    if (result != 0)
    {
        RecordLastError();
        return false;
    }
    address.FromSystem(system);
    return true;
}

bool cJXNetSocket::SetSizeOption(int name, unsigned int bytes)
{
    const int value = static_cast<int>(bytes);
    return SetOption(name, &value, sizeof value);
}

bool cJXNetSocket::GetSizeOption(int name, unsigned int& bytes)
{
    int value = 0;
    if (!GetOption(name, &value, sizeof value))
        return false;
    bytes = static_cast<unsigned int>(value);
    return true;
}

bool cJXNetSocket::SetFlagOption(int name, bool on)
{
    const int value = on ? 1 : 0;
    return SetOption(name, &value, sizeof value);
}

bool cJXNetSocket::GetFlagOption(int name, bool& on)
{
    int value = 0;
    if (!GetOption(name, &value, sizeof value))
        return false;
    on = value != 0;
    return true;
}

bool cJXNetSocket::SetTimeoutOption(int name, unsigned int milliseconds)
{
    const timeval value{static_cast<time_t>(milliseconds / 1000),
                        static_cast<suseconds_t>(milliseconds % 1000 * 1000)};
    return SetOption(name, &value, sizeof value);
}

bool cJXNetSocket::GetTimeoutOption(int name, unsigned int& milliseconds)
{
    timeval value{};
    if (!GetOption(name, &value, sizeof value))
        return false;
    milliseconds = static_cast<unsigned int>(value.tv_sec * 1000 + value.tv_usec / 1000);
    return true;
}
