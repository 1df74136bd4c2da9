/*
 * Records what code under test asks of the automata controllers. The manager creates fake
 * controllers by template name, keeps a counted reference to each and writes requests to one event
 * list in call order, so a test can check both the sequence and the state of the controllers.
 * Group calls create no controllers; they only leave an event and the occupant.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataController.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataControllerManager.h"

#include <algorithm>
#include <string>
#include <vector>

// A controller that keeps its template name, its flags and whether it is on.
class cFakeAutomataController : public cNullVQMAutomataController
{
public:
    explicit cFakeAutomataController(std::string name) : mTemplateName(std::move(name)) {}

    void Activate(bool active) override { mActive = active; }
    // True if at least one of the asked bits is set: with flags 0x5, asking for 0x6 gives 0x4 and
    // so true.
    bool CheckFlag(tControllerFlag flag) const override { return (mFlags & flag) != 0; }
    // Changes only the bits in flag: turning 0x4 off in 0x5 leaves 0x1.
    void SetFlag(tControllerFlag flag, bool on) override { mFlags = on ? mFlags | flag : mFlags & ~flag; }
    bool HandleExitState(cIVQMAutomaton*, uint32) override { return true; }

    std::string mTemplateName;
    bool mActive = false;
    uint32 mFlags = 0;
};

// Makes a controller for every template name but the refused one, holding
// each until it is removed, and notes "add NAME", "remove NAME" and the
// occupant groups started and stopped, "group NAME" and "ungroup NAME".
class cFakeAutomataControllerManager : public cUncounted<cNullVQMAutomataControllerManager>
{
public:
    cIVQMAutomataController* AddControllerFromTemplateName(cIVQMOccupant*, const cJXString& name,
                                                           const float*) override
    {
        // Noted before the refusal check, so a refused template also leaves an "add" event
        // although no controller is made.
        mEvents.push_back("add " + std::string(name.Data()));
        if (mRefusedName == name.Data())
            return nullptr;
        mControllers.emplace_back(new cFakeAutomataController(name.Data()));
        // The caller gets a plain pointer without a reference of its own; the list's reference
        // keeps the controller alive until RemoveController.
        return mControllers.back();
    }
    bool RemoveController(cIVQMAutomataController* controller) override
    {
        const auto found = std::find_if(mControllers.begin(), mControllers.end(),
                                        [controller](const auto& held) { return held == controller; });
        // A controller not in the list, such as one already removed, gives false and leaves no
        // event.
        if (found == mControllers.end())
            return false;
        // The name must be read before the erase, which drops the list's reference and may destroy
        // the controller.
        mEvents.push_back("remove " + (*found)->mTemplateName);
        mControllers.erase(found);
        return true;
    }
    bool AddControllersFromOccupantGroup(const cJXString& group, cIVQMOccupant* occupant,
                                         const float*) override
    {
        mEvents.push_back("group " + std::string(group.Data()));
        mGroupOccupants.push_back(occupant);
        return true;
    }
    bool RemoveControllersFromOccupantGroup(const cJXString& group, cIVQMOccupant* occupant) override
    {
        mEvents.push_back("ungroup " + std::string(group.Data()));
        mGroupOccupants.push_back(occupant);
        return true;
    }

    // The most recently added controller still held: once that one is removed, the one added
    // before it is returned.
    cFakeAutomataController* Latest() const { return mControllers.empty() ? nullptr : mControllers.back(); }

    std::string mRefusedName;
    std::vector<std::string> mEvents;
    // Has one entry for each "group" or "ungroup" event, in the same order, but none for "add" or
    // "remove". After "add A", "group G", "ungroup G", entry 0 belongs to the second event.
    std::vector<cIVQMOccupant*> mGroupOccupants;
    std::vector<cJXAutoRefCount<cFakeAutomataController>> mControllers;
};
