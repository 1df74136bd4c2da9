/*
 * Lets automaton states run while their effects are read back as text. cStateTestAutomaton notes
 * the animations and sounds asked of it and opens inherited state through small accessors, while
 * cRecordingAutomataController notes state callbacks and gives preset answers, and
 * cAutomatonEventRecorder turns callback messages into strings. Each object keeps its own list, so
 * the order of entries between two lists is not recorded.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tBehaviorTemplate.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataController.h"

#include <cstdio>
#include <string>
#include <vector>

// An automaton that notes the animations and sounds its states ask for.
class cStateTestAutomaton : public cVQMAutomaton
{
public:
    cStateTestAutomaton() : cVQMAutomaton(nullptr, cHBPersistResourceKey{}) {}

    uint32 GetHBCLSID() const override { return 0x7E57A170; }
    // Noted without calling the base class, so no animation really starts.
    bool PlayAnim(uint32 offset) override
    {
        mCalls.push_back("anim " + std::to_string(offset));
        return true;
    }
    bool PlayAnim(const cHBPersistResourceKey& key) override
    {
        char text[64];
        // The numbers are in hex without a prefix: 16, 2 and 255 give "anim key 10 2 ff". Three
        // 32-bit values need at most 36 characters with the terminator, so the buffer is long
        // enough.
        std::snprintf(text, sizeof text, "anim key %x %x %x", key.type, key.group, key.instance);
        mCalls.push_back(text);
        // Unlike the offset and name versions, this one goes on to the base class, whose result is
        // returned.
        return cVQMAutomaton::PlayAnim(key);
    }
    bool PlayAnimByName(const cJXString& name) override
    {
        mCalls.push_back(std::string("anim ") + name.Data());
        return true;
    }
    bool StartSFX(uint32 id) override
    {
        mCalls.push_back("start sfx " + std::to_string(id));
        return true;
    }
    bool StopSFX(uint32 id) override
    {
        mCalls.push_back("stop sfx " + std::to_string(id));
        return true;
    }

    void Place(const cQ3DVector3& position)
    {
        // Goes through MoveTo instead of assigning mPosition, so the move takes the base class's
        // own route.
        const float p[3] = {position.x, position.y, position.z};
        MoveTo(p, nullptr);
    }
    cQ3DVector3 Position() const { return mPosition; }
    cQ3DVector3 Heading() const { return mOrientation; }
    uint32 Flags() const { return mAutomataFlags; }
    size_t Depth() const { return mStateStack.size(); }
    cIVQMAutomataController* AttractionController() const { return mpAttractionController; }

    // Every key gives a bare animated instance, as if it loaded.
    bool MakeModelInstance(const cHBPersistResourceKey&, cIQ3DModelInstanceAnimated** out) override
    {
        *out = new cQ3DModelInstanceAnimated;
        (*out)->AddRef();
        // The AddRef above gives the caller a reference that it must release.
        return true;
    }
    size_t ModelCount() const { return mModels.size(); }

    std::vector<std::string> mCalls;

protected:
    // Protected, so a test cannot put the automaton on the stack or delete it directly; it has to
    // be held by reference count.
    ~cStateTestAutomaton() override = default;
};

// Hears an automaton's callback messages as "event value".
class cAutomatonEventRecorder : public cJXCountedInterface<cIHBMessageTarget2>
{
public:
    bool DoMessage(cIHBMessage2* message) override
    {
        // The cast is unchecked, so this target must be sent standard messages only.
        auto* standard = static_cast<cIHBMessage2Standard*>(message);
        mEvents.push_back(std::to_string(standard->GetData2()) + " " + std::to_string(standard->GetData3()));
        return true;
    }

    std::vector<std::string> mEvents;
};

// A controller that notes what it hears and answers as set up.
class cRecordingAutomataController : public cNullVQMAutomataController
{
public:
    cIVQMOccupant* GetOccupant() override { return mpOccupant; }
    void GetPosition(float* position) override
    {
        position[0] = mPosition.x;
        position[1] = mPosition.y;
        position[2] = mPosition.z;
    }
    // One shared bit is enough: with mFlags at 6, flag 2 gives true and flag 1 gives false.
    bool CheckFlag(tControllerFlag flag) const override { return (mFlags & flag) != 0; }
    bool HandleStateTick(cIVQMAutomaton*, uint32 state, float) override
    {
        mCalls.push_back("tick " + std::to_string(state));
        // The tick is noted whichever answer mbHandlesTicks gives; enter and exit have no such
        // switch and return true.
        return mbHandlesTicks;
    }
    bool HandleEnterState(cIVQMAutomaton*, uint32 state) override
    {
        mCalls.push_back("enter " + std::to_string(state));
        return true;
    }
    bool HandleExitState(cIVQMAutomaton*, uint32 state) override
    {
        mCalls.push_back("exit " + std::to_string(state));
        return true;
    }
    const tBehaviorTemplate* GetBehaviorTemplate(float, const cQ3DVector3&) override { return mpBehavior; }

    // Lets a test compare the count before and after, to see whether references taken on the
    // controller were given back.
    uint32 References() const { return mRefCount; }

    // Borrowed, as is mpBehavior: the test must keep both objects alive while the controller can
    // be asked for them.
    cIVQMOccupant* mpOccupant = nullptr;
    cQ3DVector3 mPosition;
    uint32 mFlags = 0;
    bool mbHandlesTicks = false;
    const tBehaviorTemplate* mpBehavior = nullptr;
    std::vector<std::string> mCalls;
};
