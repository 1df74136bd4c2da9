// Arbitrary bytes read by the sequencing engine's readers; the first byte
// picks one: a property-set record through the form dispatcher (binary or
// XML by its first word), the second XML dialect, a track definition in the
// text form (as it is, after a length, after a "2DKT" header) or a cue
// file's entry table followed by a lookup of each word as an entry. What
// reads is written back; a track definition that read reads back the same
// fields, and every entry offset points inside the cue file.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Sound/AnyUint32.h"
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

#include <cstdint>
#include <cstring>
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
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    SetUpOnce();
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
