#include "HBFrame/Net/JXNetwork/cJXNetLineReader.h"

#include "HBFrame/Net/JXNetwork/cJXNetStreamSocket.h"

cJXNetLineReader::cJXNetLineReader(cJXNetStreamSocket& connection, const cJXNetDeadline& deadline)
    : mConnection(connection), mDeadline(deadline)
{
}

bool cJXNetLineReader::ReadLine(cJXString& line, uint32 limit)
{
    line.Resize(0);
    while (!mbEnded)
    {
        if (TakeLine(line, limit))
            return true;
        switch (Receive())
        {
        case Arrival::kData:
            break;
        case Arrival::kClosed:
            mbEnded = true;
            line.FromChar(mPending.data(), static_cast<uint32>(mPending.size()));
            mPending.clear();
            return line.Strlen() > 0;
        case Arrival::kAbandoned:
            mbEnded = true;
            mPending.clear();
            return false;
        }
    }
    return false;
}

bool cJXNetLineReader::TakeLine(cJXString& line, uint32 limit)
{
    const size_t feed = mPending.find('\n');
    size_t length;
    size_t consumed;
    if (feed != std::string::npos && feed < limit)
    {
        length = feed > 0 && mPending[feed - 1] == '\r' ? feed - 1 : feed;
        consumed = feed + 1;
    }
    else if (mPending.size() >= limit)
        length = consumed = limit;
    else
        return false;
    line.FromChar(mPending.data(), static_cast<uint32>(length));
    mPending.erase(0, consumed);
    return true;
}

cJXNetLineReader::Arrival cJXNetLineReader::Receive()
{
    if (mPending.size() >= kMaxPending)
        return Arrival::kAbandoned;
    const uint32 remaining = mDeadline.Remaining();
    if (remaining == 0 || !mConnection.IsWaitingDataAvailable(remaining))
        return Arrival::kAbandoned;
    // Readable with nothing to read: the client has finished sending. Asked
    // before reading, so that the connection stays open for the answer.
    unsigned int waiting = 0;
    if (!mConnection.GetWaitingDataSize(waiting, 0) || waiting == 0)
        return Arrival::kClosed;
    char buffer[kReadSize];
    int size = kReadSize;
    if (!mConnection.Read(buffer, size))
        return Arrival::kClosed;
    mPending.append(buffer, static_cast<size_t>(size));
    return Arrival::kData;
}
