#pragma once
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegmentOStream.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Saved records read from fuzzed bytes through the game save stream. A
// record that loads is written, read into a fresh object and written again:
// both writes must agree, so nothing a load accepts is lost or changed by the
// next save.
namespace nFuzzSavedRecord
{
inline constexpr cHBPersistResourceKey kFuzzedKey{0x7E5A0010, 0, 0};
inline constexpr cHBPersistResourceKey kFirstSaveKey{0x7E5A0011, 0, 0};
inline constexpr cHBPersistResourceKey kSecondSaveKey{0x7E5A0012, 0, 0};

inline void StartFramework()
{
    static cHBFramework framework;
    cHBFramework::sSetFrameWork(&framework);
    framework.GetCOMObject()->RealInit();
}

inline bool ReadFrom(cVQMDBSegment& segment, const cHBPersistResourceKey& key, cIHBSerializable& record)
{
    cIVQMDBSegmentIStream* in = nullptr;
    if (!segment.OpenIStream(key, &in))
        return false;
    const bool read = record.Read(*in);
    segment.CloseIStream(in);
    in->Release();
    return read;
}

inline void WriteTo(cVQMDBSegment& segment, const cHBPersistResourceKey& key, const cIHBSerializable& record)
{
    cIVQMDBSegmentOStream* out = nullptr;
    FuzzRequire(segment.OpenOStream(key, &out, true));
    FuzzRequire(record.Write(*out));
    FuzzRequire(segment.CloseOStream(out));
    out->Release();
}

inline std::string RecordBytes(cVQMDBSegment& segment, const cHBPersistResourceKey& key)
{
    std::string bytes(segment.GetRecordSize(key), '\0');
    uint32 size = uint32(bytes.size());
    FuzzRequire(segment.ReadRecord(key, bytes.data(), size) == bytes.size());
    return bytes;
}

// The bytes the record writes into a fresh save segment, as a seed.
inline std::string SavedBytes(const cIHBSerializable& record)
{
    cFuzzTempFile file;
    const std::string path = file.Write(nullptr, 0);
    std::remove(path.c_str());
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    FuzzRequire(segment->Open(true, true));
    WriteTo(*segment, kFuzzedKey, record);
    std::string bytes = RecordBytes(*segment, kFuzzedKey);
    segment->Close();
    return bytes;
}

template <class tRecord, void (*tCheck)(const tRecord&)> void LoadSaveLoad(cVQMDBSegment& segment)
{
    cJXAutoRefCount<tRecord> record(new tRecord);
    if (!ReadFrom(segment, kFuzzedKey, *record))
        return;
    tCheck(*record);
    WriteTo(segment, kFirstSaveKey, *record);
    cJXAutoRefCount<tRecord> reloaded(new tRecord);
    FuzzRequire(ReadFrom(segment, kFirstSaveKey, *reloaded));
    WriteTo(segment, kSecondSaveKey, *reloaded);
    FuzzRequire(RecordBytes(segment, kFirstSaveKey) == RecordBytes(segment, kSecondSaveKey));
}

// One kind of record: LoadSaveLoad of its class and its check.
struct Loader
{
    const char* name;
    void (*loadSaveLoad)(cVQMDBSegment& segment);
};

// A fresh save segment in the process's temporary file holding the bytes as
// the fuzzed record, given to each loader in turn.
template <size_t kCount>
void WithFuzzedRecord(const uint8_t* data, size_t size, const Loader (&loaders)[kCount])
{
    static const bool started = (StartFramework(), true);
    static cFuzzTempFile file;
    (void)started;
    const std::string& path = file.Write(nullptr, 0);
    std::remove(path.c_str());
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    FuzzRequire(segment->Open(true, true));
    // The records are under test here, not the compressor (it has a target
    // of its own): packing every save of a large grid took most of each run.
    FuzzRequire(segment->EnableCompressionForAllRecords(false));
    FuzzRequire(segment->WriteRecord(kFuzzedKey, const_cast<uint8_t*>(data), uint32(size)));
    for (const Loader& loader : loaders)
        loader.loadSaveLoad(*segment);
    segment->Close();
}
} // namespace nFuzzSavedRecord
