#pragma once
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"

#include <string>
#include <vector>

using Key = cHBPersistResourceKey;
using Package = cJXAutoRefCount<cHBDBSegmentPackedFile>;

// n bytes that compress well, or (random) that do not.
inline std::string Bytes(size_t n, bool compressible, unsigned seed = 1)
{
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = compressible ? char('a' + (i / 7) % 5) : char(seed >> 16);
    }
    return bytes;
}

// Little-endian words, for packages built by hand.
inline std::string Words(std::initializer_list<uint32> words)
{
    std::string bytes;
    for (uint32 word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char(word >> shift);
    return bytes;
}

// A header with magic, the given major version and the index and hole
// fields; everything else zero.
inline std::string HeaderBytes(uint32 major, uint32 indexCount, uint32 indexPosition, uint32 indexSize,
                               uint32 holeCount = 0, uint32 holePosition = 0, uint32 holeSize = 0)
{
    std::string header = "DBPF" + Words({major, 0, 0, 0, 0, 0, 0, 7, indexCount, indexPosition, indexSize,
                                         holeCount, holePosition, holeSize});
    header.resize(96, '\0');
    return header;
}

// Each test's own folder, with packages opened in it.
class PackageFolder : public TempFolder
{
protected:
    Package Open(std::string_view name, bool write)
    {
        Package package(new cHBDBSegmentPackedFile());
        package->Init();
        package->SetPath(JXPath(name));
        mOpened = package->Open(true, write);
        return package;
    }

    static bool Put(cHBDBSegmentPackedFile& package, const Key& key, const std::string& bytes)
    {
        return package.WriteRecord(key, const_cast<char*>(bytes.data()), uint32(bytes.size()));
    }

    // The record read whole; "<absent>" when the read fails.
    static std::string Get(cHBDBSegmentPackedFile& package, const Key& key)
    {
        const uint32 size = package.GetRecordSize(key);
        if (size == 0xFFFFFFFF)
            return "<absent>";
        std::string bytes(size, '\0');
        uint32 read = size;
        if (size != 0 && package.ReadRecord(key, bytes.data(), read) != size)
            return "<absent>";
        return bytes;
    }

    // Writes bytes through a new record object and closes it.
    static bool PutThroughRecord(cHBDBSegmentPackedFile& package, const Key& key, const std::string& bytes)
    {
        cIHBPersistDBRecord* record = nullptr;
        if (!package.OpenRecord(key, &record, 3))
            return false;
        const bool written = record->SetFieldVoid(bytes.data(), uint32(bytes.size()));
        // A close that reports failure leaves the caller's reference.
        const bool closed = package.CloseRecord(&record);
        if (!closed)
            record->Release();
        return written && closed;
    }

    bool mOpened = false;
};
