#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBPackedFileHeader.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cIVQMDBSegmentOStream.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/Saving/cVQMDBSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A saved-city package at the path, opened for writing or for reading.
inline cJXAutoRefCount<cVQMDBSegment> OpenRecordPackage(const std::string& path, bool write)
{
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment());
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    EXPECT_TRUE(segment->Open(!write, write));
    return segment;
}

// A save of the record under the key with every object it refers to.
inline void SaveRecordPackage(const cIHBSerializable& record, const cHBPersistResourceKey& key,
                              const std::string& path)
{
    auto segment = OpenRecordPackage(path, true);
    cIVQMDBSegmentOStream* out = nullptr;
    ASSERT_TRUE(segment->OpenOStream(key, &out, true));
    EXPECT_TRUE(record.Write(*out));
    EXPECT_TRUE(segment->CloseOStream(out));
    out->Release();
    EXPECT_TRUE(segment->SaveClassObjects());
    EXPECT_TRUE(segment->Close());
}

// What the record's Read answers for the save at the path; a save whose
// records refer to no object keeps no objects to load.
inline bool LoadRecordPackage(cIHBSerializable& record, const cHBPersistResourceKey& key,
                              const std::string& path, bool withObjects = true)
{
    auto segment = OpenRecordPackage(path, false);
    if (withObjects)
    {
        EXPECT_TRUE(segment->LoadClassObjects(cVQMCOMSerializer::kCurrentSaveVersion));
    }
    cIVQMDBSegmentIStream* in = nullptr;
    if (!segment->OpenIStream(key, &in))
        return false;
    const bool read = record.Read(*in);
    segment->CloseIStream(in);
    in->Release();
    segment->Close();
    return read;
}

inline std::vector<uint8> RecordPackageBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The package's bytes with the header's creation and modification times
// cleared: the one part two saves of the same records may not share.
inline std::vector<uint8> RecordPackageBytesButSaveTimes(const std::string& path)
{
    std::vector<uint8> bytes = RecordPackageBytes(path);
    for (const auto word : {cHBDBPackedFileHeader::kWordCreated, cHBDBPackedFileHeader::kWordModified})
        if (bytes.size() >= (word + 1) * 4u)
            std::fill_n(bytes.begin() + word * 4, 4, uint8(0));
    return bytes;
}
