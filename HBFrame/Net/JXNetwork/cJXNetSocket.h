#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Net/JXNetwork/cJXSocketAddress.h"
#include "HBFrame/Net/JXNetwork/cJXSocketError.h"

// A socket over the system's POSIX sockets: creation, binding, addresses,
// readiness waits, options and the last error. Failures return false and
// leave their error, in Windows Sockets numbering, in the last error; a
// would-block counts as success without data. Used by one thread at a time.
class cJXNetSocket
{
public:
    enum ShutMode : int
    {
        kShutReceive = 0,
        kShutSend = 1,
        kShutBoth = 2,
    };
    enum WaitMode : int
    {
        kWaitRead = 1,
        kWaitWrite = 2,
    };
    // The events of asynchronous notification.
    enum Event : int
    {
        kEventRead = 1,
        kEventWrite = 2,
        kEventOutOfBand = 4,
        kEventAccept = 8,
        kEventConnect = 16,
        kEventClose = 32,
    };

    static constexpr unsigned long kNoSocket = ~0UL;
    static constexpr uint32 kWaitForever = 0xFFFFFFFF;
    static constexpr int kWaitFailed = -4;
    static constexpr int kStandardEvents =
        kEventRead | kEventWrite | kEventOutOfBand | kEventConnect | kEventClose;
    // A notification's message type is this plus its event.
    static constexpr uint32 kEventMessageBase = 0xAB2045C2;
    // Windows Sockets numbers the callers react to.
    static constexpr int32 kErrorWouldBlock = 10035;
    static constexpr int32 kErrorInProgress = 10036;
    static constexpr int32 kErrorNotConnected = 10057;

    cJXNetSocket() = default;
    cJXNetSocket(const cJXNetSocket&) = delete;
    cJXNetSocket& operator=(const cJXNetSocket&) = delete;
    virtual ~cJXNetSocket();

    virtual bool IsSocketCreated() const;
    virtual int GetSocket() const;
    virtual bool CloseSocket();
    virtual bool ShutDownSocket(ShutMode mode);
    virtual bool CreateSocket();
    virtual bool BindSocket(const cJXSocketAddress& address);
    virtual bool BindSocket();
    virtual bool SetSocketStyle(int family, int type, int protocol);
    // When set, destruction leaves the descriptor open.
    virtual void SetSaveSocketOnDelete(bool keep);
    virtual bool GetSocketAddress(cJXSocketAddress& address, unsigned long& descriptor);
    virtual bool GetMyAddress(cJXSocketAddress& address);
    virtual bool SetMyAddress(const cJXSocketAddress& address);
    virtual bool GetPeerAddress(cJXSocketAddress& address, unsigned long& descriptor);
    virtual bool GetMyPeerAddress(cJXSocketAddress& address);
    virtual bool SetPeerSocketAddress(const cJXSocketAddress& address);

    // Asynchronous notification is not available here: nothing registers,
    // and the starts answer false.
    virtual cIHBMessageTarget* GetAsyncNotificationTarget() const;
    virtual void SetAsyncNotificationTarget(cIHBMessageTarget* target);
    virtual bool StartAsyncStandardNotification();
    virtual bool StartAsyncAcceptNotification();
    virtual bool StartAsyncCustomNotification(int events);
    virtual bool StopAsyncNotification();

    virtual void SetID(int id);
    virtual int GetID() const;
    // The framework code of the last error.
    virtual int32 GetLastError() const;

    // Waits take milliseconds: kWaitForever has no limit, 0 only polls.
    virtual bool GetWaitingDataSize(unsigned int& size, unsigned int milliseconds);
    // True when readable in time (a listening socket: a connection waits).
    // A failed wait closes the descriptor.
    virtual bool IsWaitingDataAvailable(unsigned int milliseconds);
    virtual bool IsWritable(unsigned int milliseconds);
    // Bit 0 readable, bit 1 writable; kWaitFailed when the wait fails.
    virtual int IsReadableAndOrWritable(WaitMode mode, unsigned int milliseconds);

    virtual bool GetBroadcastOption(bool& on);
    virtual bool GetDebugOption(bool& on);
    virtual bool GetLingerOption(bool& on, unsigned int& seconds);
    virtual bool GetRouteOption(bool& route);
    virtual bool GetKeepAliveOption(bool& on);
    virtual bool GetOOBOption(bool& on);
    virtual bool GetReceiveBufferOption(unsigned int& bytes);
    virtual bool GetSendBufferOption(unsigned int& bytes);
    virtual bool GetReuseAddressOption(bool& on);
    virtual bool GetSendDelayOption(bool& on);
    virtual bool GetSendTimeout(unsigned int& milliseconds);
    virtual bool GetReceiveTimeout(unsigned int& milliseconds);
    virtual bool SetBroadcastOption(bool on);
    virtual bool SetDebugOption(bool on);
    // Only the low 16 bits of the seconds are kept.
    virtual bool SetLingerOption(bool on, unsigned int seconds);
    virtual bool SetRouteOption(bool route);
    virtual bool SetKeepAliveOption(bool on);
    virtual bool SetOOBOption(bool on);
    virtual bool SetReceiveBufferOption(unsigned int bytes);
    virtual bool SetSendBufferOption(unsigned int bytes);
    virtual bool SetReuseAddressOption(bool on);
    // The same option as the debug switch; nothing here uses it.
    virtual bool SetSendDelayOption(bool on);
    virtual bool SetSendTimeout(unsigned int milliseconds);
    virtual bool SetReceiveTimeout(unsigned int milliseconds);

    // Hands an event of this socket to DoMessage and then to the target as
    // a window message: the event's type, the socket, and 1 on error.
    virtual bool Notification(unsigned int descriptor, int event, int error);
    virtual bool DoMessage(cHBMessage& message);
    virtual bool SetupWindow();
    virtual bool ShutdownWindow();

    const cJXSocketError& GetLastSocketError() const { return mLastError; }

protected:
    int Descriptor() const { return static_cast<int>(mSocket); }
    // Takes the failed call's error into the last error; returns its
    // Windows Sockets number.
    int32 RecordLastError();
    void RecordError(int32 platformCode);
    // Closes the descriptor after a failed wait (forgets it when it is not
    // open any more), keeping the wait's error.
    void CloseAfterFailedWait();
    // poll on the descriptor: the ready events, 0 on time-out, -1 on failure
    // with errno set.
    int Wait(short events, unsigned int milliseconds) const;

    unsigned long mSocket = kNoSocket;
    bool mbBound = false;
    cJXSocketAddress mMyAddress;
    cJXSocketAddress mPeerAddress;
    int32 mFamily = cJXSocketAddress::kFamilyInternet;
    int32 mType = 1; // stream
    int32 mProtocol = 0;

private:
    // getpeername when peer is set, else getsockname.
    bool QueryAddress(bool peer, unsigned long descriptor, cJXSocketAddress& address);
    bool SetOption(int name, const void* value, unsigned int size);
    bool GetOption(int name, void* value, unsigned int size);
    bool SetFlagOption(int name, bool on);
    bool GetFlagOption(int name, bool& on);
    bool SetSizeOption(int name, unsigned int bytes);
    bool GetSizeOption(int name, unsigned int& bytes);
    bool SetTimeoutOption(int name, unsigned int milliseconds);
    bool GetTimeoutOption(int name, unsigned int& milliseconds);

    int32 mID = 0;
    cJXSocketError mLastError;
    bool mbSaveSocketOnDelete = false;
    cJXAutoRefCount<cIHBMessageTarget> mpNotificationTarget;
};
