// Arbitrary bytes as a string-table record of the game's texts, read by the
// string resource factory through the resource manager and loaded as the
// game loads a text. A text that reads writes back and reads again the same;
// the loaded text is the stored one with its bullets turned into zero-width
// spaces, none left and the length unchanged. With QM_STRINGTABLE_SEEDS set
// to a folder, the first input also writes there a text as the factory
// writes it.
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_stringtable
{
namespace
{
constexpr uint32 kFactoryClass = 0x7E5A2001;
constexpr cHBPersistResourceKey kTextKey(kVQMTextResourceType, 0x7E5A2000, 7);

std::string Bytes(const cIHBString& text)
{
    return std::string(text.Data(), text.Strlen());
}

// Written by the factory into a fresh record and read back by it.
std::string WrittenAndReadBack(cJXStringResourceFactory& factory, cIHBPersistResource& resource)
{
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord(kTextKey, nullptr, {}));
    FuzzRequire(factory.SerialWrite(resource, *record));
    FuzzRequire(record->SeekAbsolute(0));
    cJXAutoRefCount<cIHBPersistResource> again;
    FuzzRequire(
        factory.CreateInstance(kVQMTextResourceType, cIHBPersistResource::kIID, again.AsPPVoidParam()));
    FuzzRequire(again->SetKey(kTextKey));
    FuzzRequire(factory.SerialRead(*again, *record));
    cJXAutoRefCount<cIHBString> text;
    FuzzRequire(again->QueryInterface(cIHBString::kIID, text.AsPPVoidParam()));
    return Bytes(*text);
}

void WriteSeed(cJXStringResourceFactory& factory, const char* folder)
{
    cJXAutoRefCount<cIHBPersistResource> resource;
    FuzzRequire(
        factory.CreateInstance(kVQMTextResourceType, cIHBPersistResource::kIID, resource.AsPPVoidParam()));
    FuzzRequire(resource->SetKey(kTextKey));
    cJXAutoRefCount<cIHBString> text;
    FuzzRequire(resource->QueryInterface(cIHBString::kIID, text.AsPPVoidParam()));
    text->FromChar("Build \xE2\x80\xA2 Roads \xE2\x80\xA2 #City#");
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord(kTextKey, nullptr, {}));
    FuzzRequire(factory.SerialWrite(*resource, *record));
    FuzzWriteFile(std::string(folder) + "/narrow", record->mBytes.data(), record->mBytes.size());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment);
    cJXAutoRefCount<cJXStringResourceFactory> factory(new cJXStringResourceFactory);
    manager->RegisterObjectFactory(kFactoryClass, kVQMTextResourceType, factory);
    manager->RegisterDBSegment(*segment);
    segment->Put(kTextKey, std::vector<uint8>(data, data + size));
    WL::spRM = manager;

    cJXAutoRefCount<cIHBString> stored;
    cJXString loaded("old text");
    const bool read =
        manager->GetPrivateResource(kTextKey, cIHBString::kIID, stored.AsPPVoidParam(), 0, nullptr);
    FuzzRequire(VQMLoadString(loaded, kTextKey.group, kTextKey.instance, nullptr) == read);
    if (read)
    {
        cJXAutoRefCount<cIHBPersistResource> resource;
        FuzzRequire(stored->QueryInterface(cIHBPersistResource::kIID, resource.AsPPVoidParam()));
        FuzzRequire(WrittenAndReadBack(*factory, *resource) == Bytes(*stored));
        FuzzRequire(loaded.Strlen() == stored->Strlen());
        FuzzRequire(loaded.Find(cJXString("\xE2\x80\xA2"), 0, true) == cIHBString::kNotFound);
    }
    else
        FuzzRequire(loaded.Strlen() == 0);
    WL::spRM = nullptr;
    manager->Shutdown();
    static const bool seeded = [&]
    {
        if (const char* folder = std::getenv("QM_STRINGTABLE_SEEDS"))
            WriteSeed(*factory, folder);
        return true;
    }();
    (void)seeded;
    return 0;
}
} // namespace fuzz_stringtable

QM_FUZZ_ENTRY(stringtable)
