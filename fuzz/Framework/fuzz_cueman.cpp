// Arbitrary bytes read by the sequencing engine's readers; the first byte
// picks one: a property-set record through the form dispatcher (binary or
// XML by its first word), the second XML dialect, a track definition in the
// text form (as it is, after a length, after a "2DKT" header) or a cue
// file's entry table followed by a lookup of each word as an entry. What
// reads is written back; a track definition that read reads back the same
// fields, and every entry offset points inside the cue file. A first byte
// from 0xF0 on picks the later readers: a cue-list record (what reads
// writes back and reads back the same items), an engine configuration
// text applied without an engine, or a track debug file's text over a
// block of the same bytes.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/cCueDebugInfo.h"
#include "HBFrame/Sound/CueMan/cCueIniFile.h"
#include "HBFrame/Sound/CueMan/cCueList.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/CueMan/cCueManCOMDirector.h"
#include "HBFrame/Sound/CueMan/cCuePropertySetTrackResource.h"
#include "HBFrame/Sound/CueMan/cCueTrackDataBlock.h"
#include "HBFrame/Sound/CueMan/cHBExpatParser.h"
#include "HBFrame/Sound/CueMan/cHBPropertySetSerializerT.h"
#include "HBFrame/Sound/CueMan/cPropertySetUint32XmlReader.h"
#include "HBFrame/Sound/cHBPropertySetT.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fuzz_cueman
{
namespace
{
constexpr uint32 kInstance = 0x00001234;

// A framework whose registry makes the engine's XML parser, for the run.
void SetUpOnce()
{
    static const bool sDone = []
    {
        auto* framework = new cHBFramework();
        cHBFramework::sSetFrameWork(framework);
        JXGetCOMDllDirector()->AddDirector(GetCueManCOMDirector());
        framework->GetCOMObject()->RealInit();
        return true;
    }();
    (void)sDone;
}

cJXAutoRefCount<cMemoryRecord> Record(std::vector<uint8> bytes, uint32 type = 0)
{
    return cJXAutoRefCount<cMemoryRecord>(
        new cMemoryRecord(cHBPersistResourceKey(type, 1, kInstance), nullptr, std::move(bytes)));
}

void WriteBack(cIHBPropertySetT& set)
{
    for (bool binary : {true, false})
    {
        cJXAutoRefCount<cMemoryRecord> out = Record({});
        cHBPropertySetSerializerT::Write(*out, set, binary);
    }
}

void ReadRecord(std::vector<uint8> bytes)
{
    cJXAutoRefCount<cHBPropertySetT> set(new cHBPropertySetT);
    cJXAutoRefCount<cMemoryRecord> in = Record(std::move(bytes));
    if (cHBPropertySetSerializerT::Read(*in, *set))
        WriteBack(*set);
}

void ReadSecondDialect(const std::vector<uint8>& bytes)
{
    cJXAutoRefCount<cHBPropertySetT> set(new cHBPropertySetT);
    cJXAutoRefCount<cPropertySetUint32XmlReader> reader(new cPropertySetUint32XmlReader);
    cJXAutoRefCount<cHBExpatParser> parser(new cHBExpatParser);
    reader->SetTarget(set);
    parser->SetContentHandler(reader);
    const bool parsed =
        parser->Parse(reinterpret_cast<const char*>(bytes.data()), uint32(bytes.size()), true);
    parser->SetContentHandler(nullptr);
    if (parsed)
        WriteBack(*set);
}

cJXAutoRefCount<cCuePropertySetTrackResource> NewTrack()
{
    return cJXAutoRefCount<cCuePropertySetTrackResource>(new cCuePropertySetTrackResource(
        cHBPersistResourceKey(cCuePropertySetTrackResource::kTextType, 1, kInstance)));
}

void ReadTrackText(std::vector<uint8> bytes)
{
    auto track = NewTrack();
    if (!track->Read(*Record(std::move(bytes)), 0, nullptr))
        return;
    cJXAutoRefCount<cMemoryRecord> written = Record({});
    FuzzRequire(track->Write_OldFormat(*written));
    auto back = NewTrack();
    written->SeekAbsolute(0);
    FuzzRequire(back->ReadLegacyFormat(*written));
    uint32 key = 0;
    cIHBAny* value = nullptr;
    for (bool more = back->FirstKeyAndValue(&key, &value); more; more = back->NextKeyAndValue(&key, &value))
    {
        AnyUint32 mine;
        AnyUint32 theirs;
        FuzzRequire(track->Value(key, &mine) && back->Value(key, &theirs) && mine.Get() == theirs.Get());
    }
}

std::vector<uint8> Prefixed(const uint8* data, size_t size, bool tagged)
{
    std::vector<uint8> bytes;
    if (tagged)
    {
        bytes.assign({'2', 'D', 'K', 'T', 0, 0, 0, 0, 0, 0, 0, 0});
        bytes.insert(bytes.end(), data, data + size);
        return bytes;
    }
    const uint32 length = uint32(size);
    bytes.resize(4);
    std::memcpy(bytes.data(), &length, 4);
    bytes.insert(bytes.end(), data, data + size);
    return bytes;
}

void ScanCueFile(const uint8* data, size_t size)
{
    cJXAutoRefCount<cCueTrackDataBlock> block(new cCueTrackDataBlock);
    block->AdoptData(std::vector<uint8>(data, data + size));
    block->ScanEntryPoints();
    for (size_t at = 0; at + 4 <= size; ++at)
    {
        uint32 entry = 0;
        std::memcpy(&entry, data + at, 4);
        uint32 offset = 0;
        if (block->GetEntryPointOffset(entry, offset))
        {
            FuzzRequire(offset < block->DataSize());
            (void)*(volatile const uint8*)(block->DataStartAddress() + offset);
        }
    }
    cHBPersistResourceKey key;
    cCueMan::FilepathHasEmbeddedKey(cJXString(std::string(data, data + size).c_str()), key);
}
void ReadCueList(const uint8* data, size_t size)
{
    cJXAutoRefCount<cCueList> list(new cCueList);
    if (!list->ReadRecord(std::span<const uint8>(data, size)))
        return;
    cJXMemOStream written;
    FuzzRequire(list->WriteResource(written, 0, nullptr));
    cJXAutoRefCount<cCueList> back(new cCueList);
    FuzzRequire(back->ReadRecord(written.GetBytes()));
    FuzzRequire(back->NumItems() == list->NumItems());
    for (uint32 i = 0; i < list->NumItems(); ++i)
    {
        int32 mine = 0;
        int32 theirs = 0;
        FuzzRequire(list->GetValueByIndex(i, &mine) && back->GetValueByIndex(i, &theirs) && mine == theirs);
    }
    list->Choose();
}

void ApplyConfiguration(const uint8* data, size_t size)
{
    static cFuzzTempFile sFile;
    cJXAutoRefCount<cCueIniFile> ini(new cCueIniFile);
    ini->SetFilename(cJXString(sFile.Write(data, size).c_str()));
    ini->EnumDefaultEntries();
}

void ReadDebugText(const uint8* data, size_t size)
{
    cCueDebugInfo info;
    info.ReadDebugText(std::string(data, data + size), "/fuzz/", data, int32(size));
    for (const cSourceFileDebugInfo& record : info.Records())
        for (const cSourceFileDebugInfo::tPair& pair : record.Pairs())
        {
            FuzzRequire(pair.offset >= 0 && size_t(pair.offset) < size);
            const uint8* address = nullptr;
            if (info.GetDataAddressFromFilenameAndLineNum(record.Path(), pair.line, &address))
                FuzzRequire(address >= data && address < data + size);
            cJXString path;
            int32 line = 0;
            info.GetFilenameAndLineNumFromDataAddress(data + pair.offset, path, line);
        }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    SetUpOnce();
    if (data[0] >= 0xF0)
    {
        const uint8 later = uint8(data[0] - 0xF0) % 3;
        later == 0   ? ReadCueList(data + 1, size - 1)
        : later == 1 ? ApplyConfiguration(data + 1, size - 1)
                     : ReadDebugText(data + 1, size - 1);
        return 0;
    }
    const uint8 mode = data[0] % 6;
    const uint8* rest = data + 1;
    const size_t restSize = size - 1;
    switch (mode)
    {
    case 0:
        ReadRecord(std::vector<uint8>(rest, rest + restSize));
        break;
    case 1:
        ReadSecondDialect(std::vector<uint8>(rest, rest + restSize));
        break;
    case 2:
        ReadTrackText(std::vector<uint8>(rest, rest + restSize));
        break;
    case 3:
        ReadTrackText(Prefixed(rest, restSize, false));
        break;
    case 4:
        ReadTrackText(Prefixed(rest, restSize, true));
        break;
    default:
        ScanCueFile(rest, restSize);
        break;
    }
    return 0;
}
} // namespace fuzz_cueman

QM_FUZZ_ENTRY(cueman)
