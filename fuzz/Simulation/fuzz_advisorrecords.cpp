// Arbitrary bytes as the advisor system's, an advisor's, an advice's, an
// advice subject's, the tutorial system's, the city planning advisor's and
// the neighbour-deal advice's records through the game save
// stream: a record that loads is started (the systems' Init and Shutdown,
// without scripts), then saves and loads again to the same bytes (see
// FuzzSavedRecord.h). Object references find no saved objects here.
#include "VQMAdvisors/Advice/cVQMAdviceSubject.h"
#include "VQMAdvisors/Departments/cVQMAdviceNeghborDeal.h"
#include "VQMAdvisors/Departments/cVQMAdvisorCityPlanning.h"
#include "VQMAdvisors/System/cVQMAdvisor.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialSystem.h"
#include "VQMAdvisors/tests/AdvisorClasses.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace fuzz_advisorrecords
{
namespace
{
void StartAndStopSystem(const cVQMAdvisorSystem& loaded)
{
    auto& system = const_cast<cVQMAdvisorSystem&>(loaded);
    FuzzRequire(system.Init());
    FuzzRequire(system.Shutdown());
}

void StartAndStopTutorial(const cVQMTutorialSystem& loaded)
{
    auto& tutorial = const_cast<cVQMTutorialSystem&>(loaded);
    FuzzRequire(tutorial.Init());
    FuzzRequire(tutorial.Shutdown());
}

// Without scripts an advisor has no entry to load from.
void InitAdvisor(const cVQMAdvisor& loaded)
{
    FuzzRequire(!const_cast<cVQMAdvisor&>(loaded).Init(1));
}

void CheckAdvice(const cVQMAdvice& loaded)
{
    FuzzRequire(loaded.CheckFlags(cIVQMAdvice::kAdviceFlagTextStale));
}

void CheckSubject(const cVQMAdviceSubject& loaded)
{
    auto& subject = const_cast<cVQMAdviceSubject&>(loaded);
    FuzzRequire(subject.HasLocation() || (subject.GetLocationX() == 0.0f && subject.GetLocationZ() == 0.0f));
}

// A landmark without an entry counts 0.
void CheckPlanning(const cVQMAdvisorCityPlanning& loaded)
{
    FuzzRequire(loaded.HasLandmark(0x7FFFFFFF) || loaded.GetLandmarkCount(0x7FFFFFFF) == 0);
}

void CheckDealAdvice(const cVQMAdviceNeghborDeal& loaded)
{
    FuzzRequire(loaded.CheckFlags(cIVQMAdvice::kAdviceFlagTextStale));
}

// The planning record of each version: 3 with two landmarks, and 1 and 2,
// which end after the three counts.
void WritePlanningSeeds(const std::function<void(const char*, const std::string&)>& write)
{
    cJXAutoRefCount<cVQMAdvisorCityPlanning> planning(new cVQMAdvisorCityPlanning);
    std::string bytes = nFuzzSavedRecord::SavedBytes(*planning);
    // The landmark count is the record's last word: two entries after it.
    bytes.replace(bytes.size() - 4, 4, std::string("\x02\0\0\0\x51\0\0\0\x01\0\0\0\x52\0\0\0\0\0\0\0", 20));
    write("planning-v3", bytes);
    std::string older = nFuzzSavedRecord::SavedBytes(*planning);
    older.resize(older.size() - 4);
    for (const char version : {'\x01', '\x02'})
    {
        older[0] = version;
        write(version == 1 ? "planning-v1" : "planning-v2", older);
    }
}

// With QM_ADVISOR_SEEDS naming a folder, the first run writes there the
// records of new objects and of a subject with a place and data.
void WriteSeeds(const char* folder)
{
    const auto writeBytes = [folder](const char* name, const std::string& bytes)
    {
        FuzzWriteFile(std::string(folder) + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()),
                      bytes.size());
    };
    const auto write = [&writeBytes](const char* name, const cIHBSerializable& record)
    { writeBytes(name, nFuzzSavedRecord::SavedBytes(record)); };
    cJXAutoRefCount<cVQMAdvisorSystem> system(new cVQMAdvisorSystem);
    write("advisor-system", *system);
    cJXAutoRefCount<cVQMAdvisor> advisor(new cVQMAdvisor);
    write("advisor", *advisor);
    cJXAutoRefCount<cVQMAdvice> advice(new cVQMAdvice);
    write("advice", *advice);
    cJXAutoRefCount<cVQMAdviceSubject> subject(new cVQMAdviceSubject);
    subject->SetLocation(4, 5);
    subject->SetData1(7);
    write("subject", *subject);
    cJXAutoRefCount<cVQMTutorialSystem> tutorial(new cVQMTutorialSystem);
    write("tutorial", *tutorial);
    WritePlanningSeeds(writeBytes);
    cJXAutoRefCount<cVQMAdviceNeghborDeal> dealAdvice(new cVQMAdviceNeghborDeal);
    dealAdvice->SetDealType(0x4773FFE2);
    write("deal-advice", *dealAdvice);
}

const nFuzzSavedRecord::Loader kAdvisorRecords[] = {
    {"advisor system", &nFuzzSavedRecord::LoadSaveLoad<cVQMAdvisorSystem, &StartAndStopSystem>},
    {"advisor", &nFuzzSavedRecord::LoadSaveLoad<cVQMAdvisor, &InitAdvisor>},
    {"advice", &nFuzzSavedRecord::LoadSaveLoad<cVQMAdvice, &CheckAdvice>},
    {"advice subject", &nFuzzSavedRecord::LoadSaveLoad<cVQMAdviceSubject, &CheckSubject>},
    {"tutorial system", &nFuzzSavedRecord::LoadSaveLoad<cVQMTutorialSystem, &StartAndStopTutorial>},
    {"city planning advisor", &nFuzzSavedRecord::LoadSaveLoad<cVQMAdvisorCityPlanning, &CheckPlanning>},
    {"neighbour-deal advice", &nFuzzSavedRecord::LoadSaveLoad<cVQMAdviceNeghborDeal, &CheckDealAdvice>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = []
    {
        nFuzzSavedRecord::StartFramework();
        RegisterAdvisorClasses();
        if (const char* folder = std::getenv("QM_ADVISOR_SEEDS"))
            WriteSeeds(folder);
        return true;
    }();
    (void)started;
    // No city, no interpreter, no messages.
    WL::spLua = nullptr;
    WL::spMS2 = nullptr;
    WL::spCity = nullptr;
    WL::spVQM = nullptr;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kAdvisorRecords);
    return 0;
}
} // namespace fuzz_advisorrecords

QM_FUZZ_ENTRY(advisorrecords)
