/*
 * Turns a record into its saved bytes and bytes back into a record by way of a real save segment.
 * Each public method opens a new segment, uses it and closes it before returning, so tests can
 * save, alter the bytes and load them again with no state carried between calls.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cIVQMDBSegmentOStream.h"
#include "VQMLib/Saving/cVQMDBSegment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

// A record's bytes in a save segment, and a record read back from bytes,
// each through a segment of its own in a temporary file.
class cDispatchSaves
{
public:
    static constexpr cHBPersistResourceKey kKey{0x7E5A0197, 0, 0};

    // The stream is closed before the size is asked for and the bytes are read, so the record is
    // complete by then.
    std::string Saved(const cIHBSerializable& record)
    {
        auto segment = Open();
        cIVQMDBSegmentOStream* out = nullptr;
        EXPECT_TRUE(segment->OpenOStream(kKey, &out, true));
        EXPECT_TRUE(record.Write(*out));
        EXPECT_TRUE(segment->CloseOStream(out));
        out->Release();
        std::string bytes(segment->GetRecordSize(kKey), '\0');
        uint32 size = uint32(bytes.size());
        segment->ReadRecord(kKey, bytes.data(), size);
        segment->Close();
        return bytes;
    }

    // Returns what the record's Read answered instead of expecting success, so a test can also
    // demand a refusal.
    bool Load(cIHBSerializable& record, std::string bytes)
    {
        auto segment = Open();
        EXPECT_TRUE(segment->WriteRecord(kKey, bytes.data(), uint32(bytes.size())));
        cIVQMDBSegmentIStream* in = nullptr;
        EXPECT_TRUE(segment->OpenIStream(kKey, &in));
        const bool read = record.Read(*in);
        segment->CloseIStream(in);
        in->Release();
        segment->Close();
        return read;
    }

private:
    cJXAutoRefCount<cVQMDBSegment> Open()
    {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("qm-dispatch-" + std::to_string(::getpid()))).string();
        // The process id keeps parallel test processes apart. Calls within one process share the
        // path, so the file left by the previous call is removed first.
        std::remove(path.c_str());
        cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
        segment->Init();
        segment->SetPath(cJXString(path.c_str()));
        EXPECT_TRUE(segment->Open(true, true));
        segment->EnableCompressionForAllRecords(false);
        return segment;
    }
};
