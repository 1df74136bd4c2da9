/*
 * Appends values to one growing byte vector, lowest byte first whatever the byte order of the
 * host. Each appending call returns the builder itself, so a record can be written as one chain.
 */
#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <initializer_list>
#include <string_view>
#include <vector>

// Builds the bytes of a test record, little-endian.
class SndRecordBytes
{
public:
    SndRecordBytes& Word(uint32 value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            mBytes.push_back(uint8(value >> shift));
        return *this;
    }
    SndRecordBytes& Half(uint16 value)
    {
        mBytes.push_back(uint8(value));
        mBytes.push_back(uint8(value >> 8));
        return *this;
    }
    SndRecordBytes& Text(std::string_view text)
    {
        mBytes.insert(mBytes.end(), text.begin(), text.end());
        return *this;
    }
    SndRecordBytes& Bytes(const std::vector<uint8>& bytes)
    {
        mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    SndRecordBytes& Bytes(std::initializer_list<uint8> bytes)
    {
        mBytes.insert(mBytes.end(), bytes);
        return *this;
    }
    // Returns a reference into the builder, so a chain on a temporary must have its result copied
    // before the full expression ends.
    const std::vector<uint8>& Get() const { return mBytes; }

private:
    std::vector<uint8> mBytes;
};
