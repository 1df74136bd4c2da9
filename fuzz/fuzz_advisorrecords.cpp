// Arbitrary bytes as the advisor system's, an advisor's, an advice's, an
// advice subject's and the tutorial system's records through the game save
// stream: a record that loads is started (the systems' Init and Shutdown,
// without scripts), then saves and loads again to the same bytes (see
// FuzzSavedRecord.h). Object references find no saved objects here.
#include "VQMAdvisors/cVQMAdviceSubject.h"
#include "VQMAdvisors/cVQMAdvisor.h"
#include "VQMAdvisors/cVQMAdvisorSystem.h"
#include "VQMAdvisors/cVQMTutorialSystem.h"
#include "VQMAdvisors/tests/AdvisorClasses.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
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

// With QM_ADVISOR_SEEDS naming a folder, the first run writes there the
// records of new objects and of a subject with a place and data.
void WriteSeeds(const char* folder)
{
    const auto write = [folder](const char* name, const cIHBSerializable& record)
    {
        const std::string bytes = nFuzzSavedRecord::SavedBytes(record);
        FuzzWriteFile(std::string(folder) + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()),
                      bytes.size());
    };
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
}

const nFuzzSavedRecord::Loader kAdvisorRecords[] = {
    {"advisor system", &nFuzzSavedRecord::LoadSaveLoad<cVQMAdvisorSystem, &StartAndStopSystem>},
    {"advisor", &nFuzzSavedRecord::LoadSaveLoad<cVQMAdvisor, &InitAdvisor>},
    {"advice", &nFuzzSavedRecord::LoadSaveLoad<cVQMAdvice, &CheckAdvice>},
    {"advice subject", &nFuzzSavedRecord::LoadSaveLoad<cVQMAdviceSubject, &CheckSubject>},
    {"tutorial system", &nFuzzSavedRecord::LoadSaveLoad<cVQMTutorialSystem, &StartAndStopTutorial>},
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
