#pragma once
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Controllers/cVQMAutomataController.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Fixtures/ControllerWorld.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

// A saved controller manager for the controller manager's fuzz target and
// its seeds: an attractor of the scripts' template "pull" on an automaton,
// a generator of the unknown template "spawn" at a point, and a queue point
// with two automata waiting. The serializer's index and class records of the
// save go into every fuzzed segment, so that the fuzzed manager record can
// refer to saved attractors, generators and automata, whose own records are
// read as the segment loads its objects.
namespace nFuzzControllerSave
{
inline constexpr uint32 kClasses[] = {cVQMAutomataController::kAttractorType,
                                      cVQMAutomataController::kGeneratorType, cRecordAutomaton::kCLSID};

class cFuzzControllerClock : public cUncounted<cNullVQM24HourClock>
{
public:
    uint32 GetHour() const override { return mHour; }
    uint32 mHour = 0;
};

// The city, ground, view and lots of the controllers, with a clock and
// scripts that know the attractor template "pull".
class cFuzzControllerWorld
{
public:
    cFuzzControllerWorld()
    {
        mWorld.mCity.mpClock = &mClock;
        mWorld.mCity.mpAutomataScriptSystem = &mScripts;
        mScripts.mControllerTemplates["pull"] = mAttractor.get();
        mGenerator->radius = 30.0f;
        mAttractor->radius = 60.0f;
    }

    cControllerWorld mWorld;
    cFuzzControllerClock mClock;
    cGroupScriptSystem mScripts;
    std::unique_ptr<tControllerTemplate> mAttractor{cVQMAutomataController::CreateTemplateInstance(
        cJXString("pull"), cVQMAutomataController::kAttractorType)};
    std::unique_ptr<tControllerTemplate> mGenerator{cVQMAutomataController::CreateTemplateInstance(
        cJXString("spawn"), cVQMAutomataController::kGeneratorType)};
};

// The automata module's classes and the saved automata's, once a process.
inline void RegisterClasses()
{
    static const bool registered = []
    {
        nFuzzSavedRecord::StartFramework();
        JXGetCOMDllDirector()->AddDirector(VQMAutomataGetCOMDirector());
        RegisterRecordAutomatonClass();
        return true;
    }();
    (void)registered;
}

struct tSavedControllers
{
    std::string mManager;
    std::string mIndex;
    std::map<uint32, std::string> mClassRecords;
};

inline void FillManager(cVQMAutomataControllerManager& manager, cFuzzControllerWorld& world)
{
    cJXAutoRefCount<cRecordAutomaton> fair(new cRecordAutomaton);
    manager.AddControllerFromTemplate(fair->AsOccupant(), world.mAttractor.get(), nullptr);
    const float point[3] = {700.0f, 0.0f, 700.0f};
    manager.AddControllerFromTemplate(nullptr, world.mGenerator.get(), point);
    tControllerQInfo* queuePoint = manager.GetControllerQInfo(fair->AsOccupant(), true);
    for (int waiting = 0; waiting < 2; ++waiting)
    {
        auto* automaton = new cRecordAutomaton;
        automaton->AddRef();
        queuePoint->queue.push_back(automaton);
    }
    world.mClock.mHour = 23;
    manager.DoAnimationTick(1, 33.0f);
    world.mClock.mHour = 2;
    manager.DoAnimationTick(2, 33.0f);
}

inline tSavedControllers SaveControllers()
{
    RegisterClasses();
    cFuzzControllerWorld world;
    cJXAutoRefCount<cVQMAutomataControllerManager> manager(new cVQMAutomataControllerManager);
    manager->Init();
    FillManager(*manager, world);
    cFuzzTempFile file;
    const std::string& path = file.Write(nullptr, 0);
    std::remove(path.c_str());
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    FuzzRequire(segment->Open(false, true));
    nFuzzSavedRecord::WriteTo(*segment, nFuzzSavedRecord::kFuzzedKey, *manager);
    FuzzRequire(segment->Close());
    manager->Shutdown();

    FuzzRequire(segment->Open(true, false));
    tSavedControllers saved;
    saved.mManager = nFuzzSavedRecord::RecordBytes(*segment, nFuzzSavedRecord::kFuzzedKey);
    saved.mIndex = nFuzzSavedRecord::RecordBytes(*segment, cVQMCOMSerializer::kIndexKey);
    for (uint32 classID : kClasses)
        saved.mClassRecords[classID] =
            nFuzzSavedRecord::RecordBytes(*segment, cVQMCOMSerializer::ClassKey(classID));
    segment->Close();
    std::remove(path.c_str());
    return saved;
}
} // namespace nFuzzControllerSave
