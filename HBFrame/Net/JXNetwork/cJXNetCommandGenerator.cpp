#include "HBFrame/Net/JXNetwork/cJXNetCommandGenerator.h"

#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Net/JXNetwork/JXNetText.h"
#include "HBFrame/Net/JXNetwork/cJXINetSocketAddress.h"
#include "HBFrame/Net/JXNetwork/cJXNetLineReader.h"
#include "HBFrame/Tools/HBLog/cIService.h"

#include <arpa/inet.h>
#include <climits>
#include <string>
#include <string_view>
#include <sys/socket.h>

namespace
{
using CommandServerPtr =
    cJXSysServPtr<cIHBCommandServer, cIHBCommandServer::kIID, cIHBCommandServer::kServiceID>;
using MessageServerPtr =
    cJXSysServPtr<cIHBMessageServer2, cIHBMessageServer2::kIID, cHBMessageServer2::kServiceID>;
using LogServicePtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

constexpr std::string_view kContentLengthHeader = "content-length: ";
constexpr std::string_view kHTTPAnswerHeader = "HTTP/1.1 200 OK\n"
                                               "Server: cJXNetCommandGenerator/1.0\n"
                                               "Content-type: text/plain\n"
                                               "Connection: close\n"
                                               "\r\n";

std::string_view View(const cJXString& text)
{
    return {text.Data(), text.Strlen()};
}

bool IsHTTPRequestLine(std::string_view line)
{
    return line.starts_with("POST") && line.find("HTTP/") != std::string_view::npos;
}

// A "Content-Length: " header (the blank required) sets the body's length.
void ReadContentLength(std::string_view header, uint32& limit)
{
    if (header.size() < kContentLengthHeader.size() ||
        !nJXNetText::EqualsIgnoringCase(header.substr(0, kContentLengthHeader.size()), kContentLengthHeader))
        return;
    const std::string value(nJXNetText::TrimBlanks(header.substr(header.find(' '))));
    limit = static_cast<uint32>(JXAtoi64A(value.c_str()));
}

// The headers up to the empty line, then the first line that is not empty.
bool ReadHTTPBody(cJXNetLineReader& reader, cJXString& command)
{
    uint32 limit = cJXNetLineReader::kNoLimit;
    bool headerEnded = false;
    cJXString line;
    for (;;)
    {
        // A length of 0 announces an empty body: there is nothing to wait for.
        if (headerEnded && limit == 0)
            return true;
        if (!reader.ReadLine(line, headerEnded ? limit : cJXNetLineReader::kNoLimit))
            return false;
        if (line.Strlen() == 0)
            headerEnded = true;
        else if (!headerEnded)
            ReadContentLength(View(line), limit);
        else
        {
            cJXNetCommandGenerator::DecodeHTTPCommandLine(line, command);
            return true;
        }
    }
}

std::string Answer(const cJXString& command, const cJXString& output,
                   cJXNetCommandGenerator::CommunicationProtocol protocol)
{
    std::string answer;
    if (protocol == cJXNetCommandGenerator::kProtocolHTTP)
    {
        answer.append(kHTTPAnswerHeader);
        answer.append("Command:\n   ").append(View(command)).append("\n");
        answer.append("Result:\n   ");
    }
    answer.append(View(output)).append("\n");
    return answer;
}

cJXString AddressText(const cJXSocketAddress& address)
{
    in_addr host{address.GetAddress()};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &host, text, sizeof text);
    cJXString result;
    result.Sprintf("%s:%u", text, static_cast<unsigned>(ntohs(address.GetPort())));
    return result;
}
} // namespace

cJXNetCommandGenerator::cJXNetCommandGenerator(uint16 port, uint32 pollInterval, uint32 connectionDeadline)
    : mPort(port), mPollInterval(pollInterval), mConnectionDeadline(connectionDeadline)
{
}

bool cJXNetCommandGenerator::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIHBNetCommandGenerator::kIID:
    case cIHBNetCommandGenerator::kIIDGenerator:
        *out = static_cast<cIHBNetCommandGenerator*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    default:
        return false;
    }
    AddRef();
    return true;
}

uint32 cJXNetCommandGenerator::AddRef()
{
    return ++mRefCount;
}

uint32 cJXNetCommandGenerator::Release()
{
    if (mRefCount < 2)
    {
        FinalRelease();
        return 0;
    }
    return --mRefCount;
}

void cJXNetCommandGenerator::FinalRelease()
{
    Shutdown();
    delete this;
}

bool cJXNetCommandGenerator::Init()
{
    if (mbInitialised)
        return true;
    mbInitialised = true;
    mPollTimer.Start();
    StartListening();
    if (!mpMessageServer)
    {
        MessageServerPtr server;
        mpMessageServer = server;
        if (mpMessageServer)
            mpMessageServer->AddNotification(this, kIdleMessageType);
    }
    PostIdleMessageToSelf();
    return true;
}

bool cJXNetCommandGenerator::Shutdown()
{
    if (!mbInitialised)
        return true;
    mbInitialised = false;
    // The subscription may hold the last reference.
    cJXAutoRefCount<cIHBNetCommandGenerator> self(this);
    if (mpMessageServer)
    {
        mpMessageServer->RemoveNotification(this, kIdleMessageType);
        mpMessageServer = nullptr;
    }
    if (mSocket.GetConnectStatus() == cJXNetStreamSocket::kListening)
    {
        mSocket.StopListen();
        mSocket.ShutDownSocket(cJXNetSocket::kShutBoth);
        mSocket.CloseSocket();
    }
    return true;
}

bool cJXNetCommandGenerator::DoMessage(cIHBMessage2* message)
{
    // Other types are none of its business, and handled as far as it goes.
    if (message->GetType() != kIdleMessageType)
        return true;
    if (mPollTimer.GetElapsedTime() >= mPollInterval)
    {
        mPollTimer.Restart();
        CheckForCommands();
    }
    PostIdleMessageToSelf();
    return true;
}

bool cJXNetCommandGenerator::GetListeningAddress(cJXSocketAddress& address)
{
    return mSocket.GetConnectStatus() == cJXNetStreamSocket::kListening && mSocket.GetMyAddress(address);
}

void cJXNetCommandGenerator::CheckForCommands()
{
    if (mSocket.GetConnectStatus() != cJXNetStreamSocket::kListening || !mSocket.IsWaitingDataAvailable(0))
        return;
    cJXNetStreamSocket connection;
    bool accepted = false;
    if (!mSocket.Accept(connection, accepted) || !accepted)
        return;
    cJXSocketAddress peer;
    connection.GetMyPeerAddress(peer);
    cJXString text;
    text.Sprintf("accepted a connection from %s", AddressText(peer).ToChar());
    Log(text);
    ServeConnection(connection);
    connection.ShutDownSocket(cJXNetSocket::kShutBoth);
    connection.CloseSocket();
}

bool cJXNetCommandGenerator::ReadCommandInput(cJXNetStreamSocket& connection, const cJXNetDeadline& deadline,
                                              cJXString& command, CommunicationProtocol& protocol)
{
    command.Resize(0);
    protocol = kProtocolUnknown;
    cJXNetLineReader reader(connection, deadline);
    cJXString line;
    if (!reader.ReadLine(line, cJXNetLineReader::kNoLimit))
        return false;
    if (!IsHTTPRequestLine(View(line)))
    {
        protocol = kProtocolPlainText;
        command = line;
        return true;
    }
    protocol = kProtocolHTTP;
    return ReadHTTPBody(reader, command);
}

void cJXNetCommandGenerator::DecodeHTTPCommandLine(const cJXString& body, cJXString& command)
{
    const std::string_view text = View(body);
    const size_t equals = text.find('=');
    std::string decoded;
    for (size_t i = equals == std::string_view::npos ? 0 : equals + 1; i < text.size(); ++i)
    {
        if (text[i] == '+')
            decoded += ' ';
        else if (text[i] != '%')
            decoded += text[i];
        else if (i + 2 < text.size())
        {
            decoded += static_cast<char>(JXAtoUint32HexA(std::string(text.substr(i + 1, 2)).c_str()));
            i += 2;
        }
        else
            ++i; // a cut-off escape goes, with the one character after it
    }
    command.FromChar(decoded.data(), static_cast<uint32>(decoded.size()));
    command.Trim();
}

int32 cJXNetCommandGenerator::ExecuteCommand(const cJXString& command, cJXString& output)
{
    CommandServerPtr server;
    if (!server)
        return cIHBCommandServer::kCommandNotRun;
    cIHBCommandParameterSet* results = nullptr;
    server->CreateCommandParameterSet(&results);
    const int32 status = server->ExecuteCommand(command.Data(), command.Strlen(), results);
    server->ConvertCommandOutputToString(results, output);
    if (results)
        results->Release();
    return status;
}

bool cJXNetCommandGenerator::WriteCommandOutput(cJXNetStreamSocket& connection,
                                                const cJXNetDeadline& deadline, const cJXString& command,
                                                const cJXString& output, CommunicationProtocol protocol)
{
    const std::string answer = Answer(command, output, protocol);
    size_t sent = 0;
    while (sent < answer.size())
    {
        // A client that stops reading costs the rest of the deadline, no more.
        const uint32 remaining = deadline.Remaining();
        if (remaining == 0 || !connection.IsWritable(remaining))
            return false;
        int size = static_cast<int>(std::min<size_t>(answer.size() - sent, INT_MAX));
        if (!connection.Write(answer.data() + sent, size, MSG_DONTWAIT))
            return false;
        sent += static_cast<size_t>(size);
    }
    return true;
}

void cJXNetCommandGenerator::StartListening()
{
    // Loopback only: the commands drive the whole game. Reusing the address
    // lets a restarted game listen while old connections still linger.
    const cJXINetSocketAddress address(htons(mPort), htonl(INADDR_LOOPBACK));
    if (mSocket.CreateSocket() && mSocket.SetReuseAddressOption(true) && mSocket.BindSocket(address) &&
        mSocket.StartListen(kListenBacklog))
        return;
    cJXString error;
    mSocket.GetLastSocketError().GetErrorString(error);
    cJXString text;
    text.Sprintf("cannot listen on %s: %s", AddressText(address).ToChar(), error.ToChar());
    Log(text);
}

void cJXNetCommandGenerator::PostIdleMessageToSelf()
{
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kIdleMessageType);
    mpMessageServer->MessagePost(message, false);
}

void cJXNetCommandGenerator::ServeConnection(cJXNetStreamSocket& connection)
{
    const cJXNetDeadline deadline(mConnectionDeadline);
    connection.SetSendTimeout(mConnectionDeadline);
    connection.SetReceiveTimeout(mConnectionDeadline);
    cJXString command;
    CommunicationProtocol protocol;
    if (!ReadCommandInput(connection, deadline, command, protocol))
        return;
    cJXString output;
    ExecuteCommand(command, output);
    WriteCommandOutput(connection, deadline, command, output, protocol);
}

void cJXNetCommandGenerator::Log(const cJXString& text)
{
    LogServicePtr log;
    if (log)
        log->Output(kLogGroup, "%s\n", text.ToChar());
}
