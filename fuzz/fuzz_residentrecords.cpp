// Arbitrary bytes as a resident's record of any version through the game
// save stream: a record that loads keeps its fields in their ranges and a
// portrait name inside the resident folder, saves and loads again to the
// same bytes (see FuzzSavedRecord.h), and a resident that read it starts on
// the advisor scripts' entry and stops again. Object references find no
// saved objects here.
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/cVQMAdvisorSystem.h"
#include "VQMAdvisors/tests/AdvisorClasses.h"
#include "VQMAdvisors/tests/ResidentClasses.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_residentrecords
{
namespace
{
constexpr const char* kScripts =
    "advisors = { { id = 31, class_id = 0x4A1DBBBF, advice_type = 31, name = 'Rosa' } }\n"
    "advices = { { type = 31, guid = 0x7A0D0501, class_id = 0x6A9335DE, title = 'x',"
    " trigger = 'myzell ~= nil and myzell.state == 2' } }\n";

// The interpreter and advisor system the residents start on, made once.
void StartScripts()
{
    static cKZLua* lua = new cKZLua;
    FuzzRequire(lua->Open(0x7E));
    FuzzRequire(lua->DoString(kScripts) == 0);
    WL::spLua = lua;
    static cVQMAdvisorSystem* system = new cVQMAdvisorSystem;
    FuzzRequire(system->Init());
}

void CheckRanges(const cVQMMyZell& loaded)
{
    auto& resident = const_cast<cVQMMyZell&>(loaded);
    FuzzRequire(loaded.GetState() >= 0 && loaded.GetState() <= 6);
    FuzzRequire(resident.GetSlot() <= 4 && resident.GetSign() <= 11);
    FuzzRequire(resident.GetWealth() >= 0 && resident.GetWealth() <= 3);
    const cIHBString& file = resident.GetBitmapFile();
    FuzzRequire(file.Strlen() == 0 || cVQMMyZell::IsPlainFileName(file));
}

// A resident that read the record settles what depends on it at Init.
void StartAndStop(cVQMDBSegment& segment)
{
    cJXAutoRefCount<cVQMMyZell> resident(new cVQMMyZell);
    if (!nFuzzSavedRecord::ReadFrom(segment, nFuzzSavedRecord::kFuzzedKey, *resident))
        return;
    FuzzRequire(resident->Init(1));
    FuzzRequire(resident->GetState() == 0 || resident->GetDispatch());
    FuzzRequire(resident->Shutdown());
}

// With QM_RESIDENT_SEEDS naming a folder, the first run writes there a new
// resident's record and one of a resident at home, as each record version
// would label it.
void WriteSeeds(const char* folder)
{
    const auto write = [folder](const std::string& name, const std::string& bytes)
    {
        FuzzWriteFile(std::string(folder) + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()),
                      bytes.size());
    };
    cJXAutoRefCount<cTestResident> resident(new cTestResident);
    write("resident-new", nFuzzSavedRecord::SavedBytes(*resident));
    tMyZellRecord& fields = resident->Fields();
    fields.state = cIVQMMyZell::kAtHome;
    fields.slot = 2;
    fields.wealth = 2;
    fields.generation = 3;
    fields.bio.FromChar("Bio");
    fields.bitmapFile.FromChar("rosa.png");
    fields.dispatch = nullptr;
    std::string atHome = nFuzzSavedRecord::SavedBytes(*resident);
    for (const uint16 version : {10, 11, 12, 13, 14, 15, 16, 17})
    {
        atHome[0] = char(version);
        write("resident-home-v" + std::to_string(version), atHome);
    }
}

const nFuzzSavedRecord::Loader kResidentRecords[] = {
    {"resident", &nFuzzSavedRecord::LoadSaveLoad<cVQMMyZell, &CheckRanges>},
    {"resident started", &StartAndStop},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = []
    {
        nFuzzSavedRecord::StartFramework();
        RegisterAdvisorClasses();
        RegisterResidentClasses();
        StartScripts();
        if (const char* folder = std::getenv("QM_RESIDENT_SEEDS"))
            WriteSeeds(folder);
        return true;
    }();
    (void)started;
    // No city, no messages: the residents find no buildings, region or registry.
    WL::spMS2 = nullptr;
    WL::spCity = nullptr;
    WL::spVQM = nullptr;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kResidentRecords);
    return 0;
}
} // namespace fuzz_residentrecords

QM_FUZZ_ENTRY(residentrecords)
