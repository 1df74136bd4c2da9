#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

#include <set>
#include <unordered_map>

// An automaton the class registry makes, with a radius of its own.
class cRegisteredAutomaton : public cTestAutomaton
{
public:
    static constexpr uint32 kCLSID = 0x7E57A071;
    uint32 GetHBCLSID() const override { return kCLSID; }
    void SetRadius(float radius) { mfRadius = radius; }

    // Its place and flags follow the automaton's own record, so that a
    // manager's saved list can be told apart whatever that record keeps.
    bool Write(cIHBOStream& stream) const override
    {
        if (!cTestAutomaton::Write(stream))
            return false;
        VQMWriteFloat3(stream, &mPosition.x);
        stream.SetUint32(mAutomataFlags);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        if (!cTestAutomaton::Read(stream))
            return false;
        VQMReadFloat3(stream, &mPosition.x);
        return stream.GetUint32(mAutomataFlags) && !stream.GetError();
    }
};

class cRegisteredAutomatonDirector : public cJXCOMDllDirector
{
public:
    cRegisteredAutomatonDirector()
    {
        AddCls(cRegisteredAutomaton::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMAutomaton*>(new cRegisteredAutomaton); });
    }
    uint32 GetDirectorID() const override { return 0x7E57A072; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// A base manager making registered automata of its default group; what
// the subclasses would set is set here by hand, and groups may be allowed
// without a catalogued exemplar.
class cTestAutomataManager : public cVQMAutomataManager
{
public:
    static constexpr uint32 kGroup = 0x7E570001;

    cTestAutomataManager()
    {
        mDefaultClassID = cRegisteredAutomaton::kCLSID;
        mDefaultAutomataGroup = kGroup;
        mAllowedGroups.insert(kGroup);
    }
    bool CanCreateGroup(uint32 group) const override
    {
        return mAllowedGroups.count(group) != 0 || cVQMAutomataManager::CanCreateGroup(group);
    }
    void HandleViewChanged() override
    {
        ++mViewChanges;
        cVQMAutomataManager::HandleViewChanged();
    }
    void AllowGroup(uint32 group) { mAllowedGroups.insert(group); }
    // The next scan catalogues exemplars of the type.
    void SetExemplarType(uint32 type) { mExemplarType = type; }
    void SetMinZoom(uint8 zoom) { mMinZoom = zoom; }
    void SetScriptSystem(cIVQMAutomataScriptSystem* scripts) { mpScriptSystem = scripts; }
    bool IsRecountNeeded() const { return mbRecountNeeded; }
    std::unordered_map<uint32, uint32>& GroupCounts() { return mGroupCounts; }
    const tTrackedGroups& TrackedGroups() const { return mTrackedGroups; }

    int mViewChanges = 0;
    std::set<uint32> mAllowedGroups;
};
