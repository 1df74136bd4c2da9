#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Net/JXNetwork/cJXNetDeadline.h"

#include <string>

class cJXNetStreamSocket;

// Reads the lines of one request from a connection, never waiting past the
// exchange's deadline nor holding more than kMaxPending bytes without a line.
class cJXNetLineReader
{
public:
    static constexpr uint32 kNoLimit = 0xFFFFFFFF;
    static constexpr uint32 kMaxPending = 64 * 1024;
    static constexpr int kReadSize = 512;

    cJXNetLineReader(cJXNetStreamSocket& connection, const cJXNetDeadline& deadline);

    // The next line: the text before a line feed (without a carriage return
    // directly before it) or the first limit bytes, whichever ends first;
    // what it returns is consumed. When the client closes, the text it left
    // without a line feed is the last line, given once. False when nothing
    // is left, at the deadline, or when the pending text outgrows its bound.
    bool ReadLine(cJXString& line, uint32 limit);

private:
    enum class Arrival
    {
        kData,
        kClosed,
        kAbandoned,
    };

    bool TakeLine(cJXString& line, uint32 limit);
    Arrival Receive();

    cJXNetStreamSocket& mConnection;
    const cJXNetDeadline& mDeadline;
    std::string mPending;
    bool mbEnded = false;
};
