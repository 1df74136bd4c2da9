/*
 * Runs a real controller manager in a small test city, so that tests can send it messages and
 * watch what it does to its controllers. cControllerManagerWorld owns the city, clock, scripts and
 * lot manager and publishes them through globals before the manager is made; ControllerManagerTest
 * then starts the framework and the manager, and stops them in reverse order. Templates carry the
 * class ID of cListedController, so the manager makes controllers that count the calls they get.
 * Shut-downs and announced removals go into one shared log, which lets a test compare their order.
 * The attraction fixture uses real attractors in place of the counting controllers.
 */
#pragma once
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Controllers/cVQMAutomataController.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Controllers/tAttractorTemplate.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMAutomata/tests/Fixtures/TestAutomataManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataController.h"
#include "VQMLib/tests/Occupants/OccupantMessages.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A controller whose area is its position grown by its template's radius,
// and which notes its shut-down in the world's log. Its record keeps its
// occupant, template name, position and flags.
class cListedController : public cNullVQMAutomataController, public cIHBSerializable
{
public:
    // Template() writes this ID into its templates and cListedControllerDirector registers the
    // class under it; the two must agree, or the manager could not make the controller.
    static constexpr uint32 kCLSID = 0x7E57C001;
    // The fixture's log of removals and shut-downs, in order; null outside
    // a test.
    static inline std::vector<std::string>* spLog = nullptr;

    // The class has two interface bases at different addresses, so the cast has to pick the
    // serializable part before the pointer becomes a void*. The caller receives a reference of its
    // own and must release it.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBSerializable::kIID)
            return cNullVQMAutomataController::QueryInterface(iid, out);
        *out = static_cast<cIHBSerializable*>(this);
        AddRef();
        return true;
    }
    // Both bases share one count: a reference taken through the serializable interface can be
    // released through the controller interface.
    uint32 AddRef() override { return cNullVQMAutomataController::AddRef(); }
    uint32 Release() override { return cNullVQMAutomataController::Release(); }

    bool Init() override
    {
        // Adds to the flags instead of replacing them. With the default kControllerEnabled already
        // set, the two bits added here make IsActive() true, unless the controller waits for a
        // delay.
        ++mInits;
        mFlags |= kControllerActive | kControllerOnScreen;
        return true;
    }
    bool Shutdown() override
    {
        // The name is read through the template, so a template that is still set must be alive at
        // shut-down.
        if (spLog)
            spLog->push_back("shutdown " + std::string(GetTemplateName().Data()));
        mFlags &= ~uint32(kControllerActive);
        return true;
    }
    uint32 GetControllerType() const override { return mpTemplate ? mpTemplate->controllerType : 0; }
    cIVQMOccupant* GetOccupant() override { return mpOccupant; }
    // The template's name wins while a template is set. A controller just read from a record has
    // no template and answers with the name from the record.
    const cJXString& GetTemplateName() const override { return mpTemplate ? mpTemplate->name : mName; }
    const tControllerTemplate* GetTemplate() const override { return mpTemplate; }
    float GetRadius() const override { return mpTemplate ? mpTemplate->radius : 0.0f; }
    bool IsActive() const override
    {
        // The mask comparison asks for the three bits together: a controller that is active and
        // enabled but off screen is not active here, though IsTickable(), which looks at one bit,
        // still lets it tick.
        constexpr uint32 kOn = kControllerActive | kControllerEnabled | kControllerOnScreen;
        return (mFlags & kOn) == kOn && !(mFlags & kControllerWaitingForDelay);
    }
    void GetPosition(float* position) override
    {
        // An occupant's position overrides mPosition, which stays unchanged underneath and is what
        // Write() saves.
        if (mpOccupant)
            mpOccupant->GetPosition(position);
        else
            std::copy(mPosition, mPosition + 3, position);
    }
    bool CheckFlag(tControllerFlag flag) const override { return (mFlags & flag) != 0; }
    void SetFlag(tControllerFlag flag, bool on) override
    {
        mFlags = on ? mFlags | flag : mFlags & ~uint32(flag);
    }
    void SetOccupant(cIVQMOccupant* occupant) override { mpOccupant = occupant; }
    void SetTemplate(const tControllerTemplate* controllerTemplate) override
    {
        // A template replaces the whole flag word, so bits set earlier, such as those from Init(),
        // are lost: call this before Init() or SetFlag(). Null only detaches the template and
        // leaves name and flags as they are.
        mpTemplate = controllerTemplate;
        if (controllerTemplate)
            mName = cJXString(), mFlags = controllerTemplate->flags;
    }
    void SetPosition(const float* position) override { std::copy(position, position + 3, mPosition); }
    void GetBoundingBox(float* min, float* max) override
    {
        // Both corners start at the position and spread along x and z only, so the box has no
        // height. At (100, 0, 100) with radius 50 it runs from (50, 0, 50) to (150, 0, 150).
        GetPosition(min);
        GetPosition(max);
        for (int axis : {0, 2})
            min[axis] -= GetRadius(), max[axis] += GetRadius();
    }
    bool IsPointWithinRadius(const float* point, float* distance) override
    {
        float at[3];
        GetPosition(at);
        // Height is ignored: from the origin, the point (30, 99, 40) is 50 away and still counts
        // as within a radius of 50. The distance is handed out for points outside the radius too.
        const float d = std::hypot(point[0] - at[0], point[2] - at[2]);
        if (distance)
            *distance = d;
        return d <= GetRadius();
    }
    void CheckTimeOfDay(const tControllerTime& now, const tControllerTime& elapsed) override
    {
        mLastNow = now;
        mLastElapsed = elapsed;
    }
    void CheckEffectTriggers() override { ++mTriggerChecks; }
    void NotifySourceDataChanged() override { ++mSourceChanges; }
    void HandleViewChanged() override { ++mViewChanges; }
    bool HandleRemoveAutomaton(cIVQMAutomaton*) override { return ++mRemovedAutomata, true; }
    bool IsExpired() const override { return mbExpired; }
    bool IsTickable() const override { return CheckFlag(kControllerActive); }
    void DoAnimationTick(float, uint32, const tControllerTime& elapsed) override
    {
        ++mTicks;
        // CheckTimeOfDay() writes the same field, so it holds the elapsed time of whichever call
        // came last.
        mLastElapsed = elapsed;
    }

    bool Write(cIHBOStream& stream) const override
    {
        // Read() must take the fields in this same order: occupant, name, position, flags. The
        // call counters, mbExpired and the template pointer are not part of the record.
        if (!VQMWriteHBSerializable(stream, mpOccupant))
            return false;
        stream.SetHBStr(GetTemplateName());
        VQMWriteFloat3(stream, mPosition);
        stream.SetUint32(mFlags);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        if (!VQMReadHBSerializable(stream, cIVQMOccupant::kIID, mpOccupant.AsPPVoidParam()))
            return false;
        stream.GetHBStr(mName);
        VQMReadFloat3(stream, mPosition);
        // The name and position reads above are not checked one by one; the stream's error state
        // is asked once, after the last field.
        return stream.GetUint32(mFlags) && !stream.GetError();
    }
    uint32 GetHBCLSID() const override { return kCLSID; }

    cJXString mName;
    // Not owned. The template has to outlive the controller, which the world ensures by keeping
    // its templates in a deque.
    const tControllerTemplate* mpTemplate = nullptr;
    cJXAutoRefCount<cIVQMOccupant> mpOccupant;
    float mPosition[3] = {};
    uint32 mFlags = kControllerEnabled;
    bool mbExpired = false;
    int mInits = 0;
    int mTicks = 0;
    int mTriggerChecks = 0;
    int mSourceChanges = 0;
    int mViewChanges = 0;
    int mRemovedAutomata = 0;
    tControllerTime mLastNow;
    tControllerTime mLastElapsed;
};

class cListedControllerDirector : public cJXCOMDllDirector
{
public:
    cListedControllerDirector()
    {
        // The cast names the controller base first, because a cListedController reaches
        // cIHBUnknown through both of its bases and a direct conversion would be ambiguous.
        AddCls(cListedController::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMAutomataController*>(new cListedController); });
    }
    uint32 GetDirectorID() const override { return 0x7E57C002; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// Notes in the world's log the controllers whose removal is announced.
class cControllerMessages : public cOccupantMessages
{
public:
    bool MessageSend(cIHBMessage2* message) override
    {
        auto* standard = static_cast<cIHBMessage2Standard*>(message);
        // The sender has to store the controller as a cIVQMAutomataController*, since the void
        // pointer carries no type to adjust. The name is copied into the log at once, so the entry
        // stays valid after the controller is gone. The message goes on to the base class whether
        // it was noted or not.
        if (message->GetType() == cVQMAutomataControllerManager::kMsgControllerRemoved && mpLog)
            mpLog->push_back(
                "removed " +
                std::string(
                    static_cast<cIVQMAutomataController*>(standard->GetVoid1())->GetTemplateName().Data()));
        return cOccupantMessages::MessageSend(message);
    }

    std::vector<std::string>* mpLog = nullptr;
};

// Time stands at 0:00 until a test sets the fields; it never moves by itself.
class cControllerManagerClock : public cUncounted<cNullVQM24HourClock>
{
public:
    uint32 GetHour() const override { return mHour; }
    uint32 GetMinute() const override { return mMinute; }

    uint32 mHour = 0;
    uint32 mMinute = 0;
};

// A square city of 64 cells (an 8 by 8 controller grid of 1024 m) unless
// told otherwise before the manager starts.
class cControllerManagerCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return mCells; }
    int32 CellCountZ() const override { return mCells; }
    // A cell is 16 m wide, and the size is worked out from mCells so that the two can't disagree:
    // 64 cells give 1024 m, 128 would give 2048 m.
    float SizeX() const override { return float(mCells) * 16.0f; }
    float SizeZ() const override { return float(mCells) * 16.0f; }

    int32 mCells = 64;
};

// Puts the occupants it is told of on one lot.
class cSharedLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        // Occupants in the set get the same lot object, so comparing their lots by pointer finds
        // them equal. Others get null, as if they stood on no lot. The set holds plain pointers
        // and keeps no occupant alive.
        return mOnLot.count(occupant) ? &mLot : nullptr;
    }

    std::set<cIVQMOccupant*> mOnLot;
    cUncounted<cNullVQMLot> mLot;
};

class cSwitchedAutomataManager : public cUncounted<cNullVQMAutomataManager>
{
public:
    bool IsActive() override { return mbActive; }
    bool mbActive = true;
};

// A 64-cell city with a clock, scripts that know the templates and groups
// a test gives, occupants (registered automata), a lot manager, and active
// vehicle and pedestrian managers, installed where the game finds them.
class cControllerManagerWorld
{
public:
    static constexpr uint32 kOccupantGroups = cVQMAutomataControllerManager::kPropOccupantGroups;

    // Runs before the members of a derived fixture are built, so the globals are in place when
    // ControllerManagerTest creates its manager. The city's controller manager stays null until
    // SetUp() enters it.
    cControllerManagerWorld()
    {
        cListedController::spLog = &mLog;
        mCity.mpClock = &mClock;
        mCity.mpAutomataScriptSystem = &mScripts;
        mCity.mpAutomataControllerManager = nullptr;
        WL::spCity = &mCity;
        WL::spLotManager = &mLots;
        WL::spVehicleManager = &mVehicles;
        WL::spPedestrianManager = &mPedestrians;
    }
    ~cControllerManagerWorld()
    {
        WL::spCity = nullptr;
        WL::spVehicleManager = nullptr;
        WL::spPedestrianManager = nullptr;
        // mLog is destroyed after this body ends. With the pointer cleared, a controller that
        // shuts down later skips its entry instead of writing to a dead vector.
        cListedController::spLog = nullptr;
    }
    cControllerManagerWorld(const cControllerManagerWorld&) = delete;
    cControllerManagerWorld& operator=(const cControllerManagerWorld&) = delete;

    // A template of listed controllers that the scripts know by name.
    tControllerTemplate& Template(const std::string& name, float radius = 50.0f, uint32 flags = 0)
    {
        // Growing a deque at its end leaves references to its elements valid, so the pointer given
        // to the scripts and the reference returned survive later calls. A vector could move the
        // templates.
        tControllerTemplate& made = mTemplates.emplace_back();
        made.name = cJXString(name.c_str());
        made.classID = cListedController::kCLSID;
        made.radius = radius;
        // The caller's flags are added to the defaults and cannot remove one; a test that needs a
        // default off must change the returned template.
        made.flags = tControllerTemplate::kDefaultFlags | flags;
        mScripts.mControllerTemplates[name] = &made;
        return made;
    }
    // The group only points at its templates, so they must live as long as it does; those made by
    // Template() do.
    cVQMOccupantGroupTemplate& Group(uint32 id, std::vector<const tControllerTemplate*> templates)
    {
        cVQMOccupantGroupTemplate& made = mGroups.emplace_back(id);
        made.mControllerTemplates = std::move(templates);
        mScripts.mGroups[id] = &made;
        return made;
    }
    // An occupant at (x, 0, z) in the occupant groups; the world holds it.
    cIVQMOccupant* Occupant(float x, float z, std::vector<uint32> groups = {})
    {
        auto* made = new cRegisteredAutomaton;
        // The counted pointer takes the new object at once. What the caller gets back is a plain
        // pointer, good until TearDown() clears mOccupants.
        mOccupants.emplace_back(made);
        const float at[3] = {x, 0.0f, z};
        made->SetPosition(at);
        // Without groups the property is not set at all, which differs from a property holding an
        // empty list.
        if (!groups.empty())
            cKZPropertyHelp::SetPropertyValue(made->AsPropertyHolder(), kOccupantGroups, groups);
        return made->AsOccupant();
    }
    // Release() returns the count that is left, so the pair reads the count without changing it: 2
    // rises to 3 and 2 is returned. Someone must already hold a reference, or the Release() would
    // destroy the object.
    static uint32 References(cIHBUnknown* object)
    {
        object->AddRef();
        return object->Release();
    }
    // The cast is unchecked: pass only controllers made under cListedController::kCLSID, not the
    // real attractors of the attraction fixture.
    static cListedController* Listed(cIVQMAutomataController* controller)
    {
        return static_cast<cListedController*>(controller);
    }
    static size_t ControllerCount(const cVQMAutomataControllerManager& manager)
    {
        // The manager files its controllers by occupant, so the map's own size would count
        // occupants. Two occupants with 2 and 1 controllers give 3.
        size_t count = 0;
        for (const auto& [occupant, controllers] : manager.GetControllers())
            count += controllers.size();
        return count;
    }

    std::vector<std::string> mLog;
    cAutomatonWorld mAutomata;
    cSharedLotManager mLots;
    cControllerManagerClock mClock;
    cGroupScriptSystem mScripts;
    cControllerManagerCity mCity;
    cSwitchedAutomataManager mVehicles;
    cSwitchedAutomataManager mPedestrians;
    std::deque<tControllerTemplate> mTemplates;
    std::deque<cVQMOccupantGroupTemplate> mGroups;
    // Declared last and so destroyed first, while the city and the other services are still there.
    std::vector<cJXAutoRefCount<cIVQMAutomaton>> mOccupants;
};

// Each join takes the address of a director, so the directors are declared first: they are built
// before the joins and destroyed after them.
class cListedControllerDirectors
{
public:
    cListedControllerDirector mControllers;
    cRegisteredAutomatonDirector mAutomata;
    cJoinedDirector mJoinedControllers{&mControllers};
    cJoinedDirector mJoinedAutomata{&mAutomata};
};

// A started controller manager in the controller world, with a class
// registry that makes listed controllers and registered automata, and
// message server 2 noting removals in the log.
class ControllerManagerTest : public ::testing::Test, protected cControllerManagerWorld
{
protected:
    void SetUp() override
    {
        // The framework must run before the manager starts. The city learns of the manager before
        // Init(), so code that asks the city for it during the start finds it. The AddRef() is the
        // fixture's own reference, which TearDown() gives back.
        mFramework->GetCOMObject()->RealInit();
        mMessages.mpLog = &mLog;
        mCity.mpAutomataControllerManager = mManager;
        mManager->AddRef();
        mManager->Init();
    }
    void TearDown() override
    {
        mManager->Release();
        // Cleared here by hand because mFramework belongs to the derived class and is destroyed
        // before the world's members; left alone, the occupants would be released after the
        // framework is gone.
        mOccupants.clear();
        mFramework->GetCOMObject()->RealShutdown();
    }

    size_t ControllerCount() const { return cControllerManagerWorld::ControllerCount(*mManager); }
    // Mind the argument order: data4 comes before data2. The object becomes a void*, so cast it
    // first to the interface type the receiver expects.
    bool Send(uint32 type, void* object = nullptr, uint64 data4 = 0, uint64 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetVoid1(object);
        message->SetData2(data2);
        message->SetData4(data4);
        return mManager->DoMessage(message);
    }
    void Tick(float milliseconds = 33.0f) { mManager->DoMessage(AnimationTick(milliseconds)); }
    // What the manager answers to the cheat typed with that text.
    bool EnterCheat(const char* text, uint32 id = cVQMAutomataControllerManager::kCheatControllers)
    {
        cJXString typed(text);
        cHBMessage cheat{};
        cheat.mType = cIHBCheatCodeManager::kCheatCodeEnteredMessage;
        cheat.mData1 = id;
        // The address must be that of the cIHBString part, because the receiver sees only an
        // integer. The string lives on this stack frame, which is enough as DoMessage() is called
        // directly and not queued.
        cheat.mData2 = reinterpret_cast<uintptr_t>(static_cast<cIHBString*>(&typed));
        return mManager->DoMessage(cheat);
    }
    static cJXAutoRefCount<cJXMessage2Standard> AnimationTick(float milliseconds)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMAutomataControllerManager::kMsgAnimationTick);
        message->SetData2(1);
        // The field is an integer, so it carries the float's bit pattern. Plain conversion would
        // store 33, which read back as a float is almost zero.
        message->SetData3(std::bit_cast<uint32>(milliseconds));
        return message;
    }

    TestFramework mFramework;
    cListedControllerDirectors mDirectors;
    cControllerMessages mMessages;
    // A plain pointer without a reference until SetUp() takes one; TearDown() releases that one,
    // so the fixture has no delete.
    cVQMAutomataControllerManager* mManager = new cVQMAutomataControllerManager;
};

// Real attractors, placed at points and switched on, pulling a walker of
// their group.
class ControllerManagerAttractionTest : public ControllerManagerTest
{
protected:
    // Written both into the attractor's automataGroups and into the walker's occupant groups; the
    // two meet only through this value.
    static constexpr uint32 kWalkers = 0x7E57C0A1;
    static constexpr uint32 kTemplateIgnoresLot = 0x40;

    cIVQMAutomataController* Attractor(float x, float radius,
                                       uint32 calendar = tControllerTemplate::kEveryDay)
    {
        auto* made = static_cast<tAttractorTemplate*>(cVQMAutomataController::CreateTemplateInstance(
            cJXString("pull"), cVQMAutomataController::kAttractorType));
        // The fixture owns the template and frees it in its destructor, after TearDown() has
        // released the manager whose attractors use it.
        mAttractorTemplates.emplace_back(made);
        made->radius = radius;
        made->calendar = calendar;
        made->automataGroups = {kWalkers};
        made->flags |= kTemplateIgnoresLot;
        // Two points of equal height make the curve flat: the strength is 2 at any distance from 0
        // to the radius, so results don't hinge on where a walker stands.
        made->strength.SetResponseCurveData({{0.0f, 2.0f}, {radius, 2.0f}});
        // Walker() uses the same z, so the distance between the two is just the difference in x:
        // an attractor at 500 and a walker at 530 are 30 m apart.
        const float at[3] = {x, 0.0f, 500.0f};
        cIVQMAutomataController* attractor = mManager->AddControllerFromTemplate(nullptr, made, at);
        // The manager may return null; that is passed on for the test to check, without touching
        // the flag.
        if (attractor)
            attractor->SetFlag(cIVQMAutomataController::kControllerOnScreen, true);
        return attractor;
    }
    cIVQMOccupant* Walker(float x)
    {
        cIVQMOccupant* walker = Occupant(x, 500.0f);
        walker->AddOccupantGroup(kWalkers);
        return walker;
    }

    cJoinedDirector mAutomataClasses{VQMAutomataGetCOMDirector()};
    std::vector<std::unique_ptr<tControllerTemplate>> mAttractorTemplates;
};
