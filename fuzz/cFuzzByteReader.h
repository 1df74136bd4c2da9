#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

// Reads values off the front of the bytes; past their end every value is 0.
class cFuzzByteReader
{
public:
    cFuzzByteReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    template <class T> T Next()
    {
        T value{};
        const size_t count = std::min(sizeof(T), mSize - mPosition);
        // Empty input may come without any bytes behind it at all.
        if (count == 0)
            return value;
        std::memcpy(&value, mData + mPosition, count);
        mPosition += count;
        return value;
    }
    size_t Left() const { return mSize - mPosition; }
    // Up to count bytes off the front, as characters.
    std::pair<const char*, uint32_t> Take(size_t count)
    {
        count = std::min(count, Left());
        const char* taken = reinterpret_cast<const char*>(mData + mPosition);
        mPosition += count;
        return {taken, uint32_t(count)};
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPosition = 0;
};
