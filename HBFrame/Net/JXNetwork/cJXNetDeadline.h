#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <chrono>

// The moment by which one exchange with a client must be over; every wait
// of the exchange takes only what is left of it.
class cJXNetDeadline
{
public:
    explicit cJXNetDeadline(uint32 milliseconds)
        : mEnd(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds))
    {
    }

    // Whole milliseconds left; 0 once the deadline has come.
    uint32 Remaining() const
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(mEnd - std::chrono::steady_clock::now());
        return left.count() > 0 ? static_cast<uint32>(left.count()) : 0;
    }

private:
    std::chrono::steady_clock::time_point mEnd;
};
