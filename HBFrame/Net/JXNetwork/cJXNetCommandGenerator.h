#pragma once
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Net/JXNetwork/cIHBNetCommandGenerator.h"
#include "HBFrame/Net/JXNetwork/cJXNetDeadline.h"
#include "HBFrame/Net/JXNetwork/cJXNetStreamSocket.h"

// The debug command listener. On the main thread, from message server 2's
// tick, it accepts one connection per check on 127.0.0.1, reads one command
// line sent as plain text or as the form body of an HTTP POST, runs it
// through the command server and writes the output back. Each exchange
// holds the main loop for at most one connection deadline.
class cJXNetCommandGenerator : public cIHBNetCommandGenerator, public cIHBMessageTarget2
{
public:
    enum CommunicationProtocol : uint32
    {
        kProtocolUnknown = 0,
        kProtocolPlainText = 1,
        kProtocolHTTP = 2,
    };

    static constexpr uint16 kPort = 50020;
    static constexpr int kListenBacklog = 5;
    static constexpr uint32 kIdleMessageType = 0x0BBD947B;
    static constexpr uint32 kPollInterval = 250;        // milliseconds
    static constexpr uint32 kConnectionDeadline = 5000; // milliseconds
    static constexpr const char* kLogGroup = "NetCommandGenerator";

    // Port 0 takes any free port (see GetListeningAddress).
    explicit cJXNetCommandGenerator(uint16 port = kPort, uint32 pollInterval = kPollInterval,
                                    uint32 connectionDeadline = kConnectionDeadline);
    cJXNetCommandGenerator(const cJXNetCommandGenerator&) = delete;
    cJXNetCommandGenerator& operator=(const cJXNetCommandGenerator&) = delete;

    // Counts by hand: the last release goes through FinalRelease instead of deleting.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // The last reference shuts the listener down and destroys it.
    uint32 Release() override;
    // Listens and starts polling. Without a port to listen on it stays
    // initialised and never sees a connection; the failure is logged.
    bool Init() override;
    bool Shutdown() override;
    // The poll: checks for a connection once the interval has passed.
    bool DoMessage(cIHBMessage2* message) override;

    // The address listened on; false when not listening.
    bool GetListeningAddress(cJXSocketAddress& address);
    // Serves one waiting connection, if there is one, and closes it.
    void CheckForCommands();

    // One command from the connection. The first line is the command unless
    // it is an HTTP POST request line; then the command is the decoded form
    // body, which ends at a line feed or after Content-Length bytes.
    static bool ReadCommandInput(cJXNetStreamSocket& connection, const cJXNetDeadline& deadline,
                                 cJXString& command, CommunicationProtocol& protocol);
    // The value of the body's first form field, with everything after it:
    // "+" is a blank and "%" with two characters after it a byte in hex.
    static void DecodeHTTPCommandLine(const cJXString& body, cJXString& command);
    // Runs the command through the command server; its status (2 without one).
    static int32 ExecuteCommand(const cJXString& command, cJXString& output);
    static bool WriteCommandOutput(cJXNetStreamSocket& connection, const cJXNetDeadline& deadline,
                                   const cJXString& command, const cJXString& output,
                                   CommunicationProtocol protocol);

protected:
    virtual ~cJXNetCommandGenerator() = default;
    virtual void FinalRelease();

private:
    void StartListening();
    void PostIdleMessageToSelf();
    void ServeConnection(cJXNetStreamSocket& connection);
    static void Log(const cJXString& text);

    bool mbInitialised = false;
    uint32 mRefCount = 0;
    cJXNetStreamSocket mSocket;
    cJXTimer mPollTimer;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    const uint16 mPort;
    const uint32 mPollInterval;
    const uint32 mConnectionDeadline;
};
