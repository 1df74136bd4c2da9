// Arbitrary bytes read as exemplar and cohort records: as they stand, and
// after each of the binary and text signatures, so every input is tried in
// both forms. Parents and references resolve against a small fixed package
// of cohorts. A record that reads is listed, read through the typed helpers
// and written back in both forms.
#include "HBFrame/Jaxell/Objects/cIHBUnknownList.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/tests/RecordForms.h"
#include "fuzz/FuzzEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_exemplars
{
namespace
{
constexpr cHBPersistResourceKey kBase(cIKZResExemplarCohort::kType, 0x10, 1);
constexpr cHBPersistResourceKey kMiddle(cIKZResExemplarCohort::kType, 0x10, 2);
constexpr cHBPersistResourceKey kFuzzed[] = {{cIKZResExemplar::kType, 0x20, 1},
                                             {cIKZResExemplarCohort::kType, 0x20, 2}};

std::string Uint32Bytes(uint32 value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

void PutPackage(cRecordForms& forms)
{
    forms.Put(kBase, "CQZT1###\r\nParentCohort=Key:{0,0,0}\r\nPropCount=2\r\n"
                     "0x00000001:{\"unknown\"}=Uint32:2:{0x00000007,0x00000010}\r\n"
                     "0x00000020:{\"unknown\"}=String:0:{\"base\"}\r\n");
    // Binary, below the first, with one value and a reference to it.
    std::string middle = "CQZB1###";
    for (const uint32 word : {kBase.type, kBase.group, kBase.instance, 2u, 2u})
        middle += Uint32Bytes(word);
    middle += '\0' + Uint32Bytes(9) + Uint32Bytes(0x0F);
    middle += Uint32Bytes(3) + '\x01';
    for (const uint32 word : {kBase.type, kBase.group, kBase.instance})
        middle += Uint32Bytes(word);
    forms.Put(kMiddle, middle);
}

void Probe(cIKZPropertyHolder* holder, cIHBUnknown* resource, cRecordForms& forms)
{
    cIHBUnknownList* list = nullptr;
    if (holder->GetPropertyList(&list) && list)
        list->Release();
    for (const uint32 id : {1u, 2u, 3u, 0x10u, 0x20u})
    {
        uint32 number = 0;
        std::vector<uint32> words;
        std::vector<float> floats;
        cHBPersistResourceKey key;
        cJXString text;
        cKZPropertyHelp::GetPropertyValue(holder, id, number);
        cKZPropertyHelp::GetPropertyValue(holder, id, words);
        cKZPropertyHelp::GetPropertyValue(holder, id, floats);
        cKZPropertyHelp::GetPropertyValue(holder, id, key);
        cKZPropertyHelp::GetPropertyValue(holder, id, text);
    }
    cJXAutoRefCount<cIHBPersistResource> asResource;
    resource->QueryInterface(cIHBPersistResource::kIID, asResource.AsPPVoidParam());
    for (cKZResRecordFactory* factory : {static_cast<cKZResRecordFactory*>(forms.mExemplars),
                                         static_cast<cKZResRecordFactory*>(forms.mCohorts)})
        for (const bool text : {true, false})
        {
            cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, {}));
            factory->SetWriteMode(text);
            factory->Write(*asResource, *record);
        }
}

void ReadAs(const std::string& bytes)
{
    cRecordForms forms;
    PutPackage(forms);
    for (const cHBPersistResourceKey& key : kFuzzed)
        forms.Put(key, bytes);
    if (auto exemplar = forms.Load<cIKZResExemplar>(kFuzzed[0]))
        Probe(exemplar->AsIKZPropertyHolder(), exemplar, forms);
    if (auto cohort = forms.Load<cIKZResExemplarCohort>(kFuzzed[1]))
        Probe(cohort->AsIKZPropertyHolder(), cohort, forms);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* signature : {"", "EQZB1###", "EQZT1###\r\n", "CQZB1###", "CQZT1###\r\n"})
        ReadAs(signature + bytes);
    return 0;
}
} // namespace fuzz_exemplars

QM_FUZZ_ENTRY(exemplars)
