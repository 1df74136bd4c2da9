// The shape every simulator shares: its identity and count, its agents on
// the city's clock and its subscriptions, and its static shutdown.
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"
#include "VQMSim/Simulator/cVQMStaticShutdown.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{
using Clock = cVQMSimulator;

// A simulator of the shape, counting its shutdowns and the objects alive.
class cShapedSimulator : public cJXCountedObject<cShapedSimulator, eJXLastRelease::kShutdownThenDelete,
                                                 cIHBMessageTarget2, cIHBSerializable>
{
public:
    // The two message IDs only need to differ from each other, because the tests compare the
    // number of subscriptions held with the size of this array.
    static constexpr uint32 kCLSID = 0x1234ABCD;
    static constexpr std::array<uint32, 2> kMessages = {0x99EF1142, 0x99EF1143};

    // The count lives with the caller, so a test can still read it after the last release has
    // deleted the simulator.
    explicit cShapedSimulator(int& shutdowns) : mShutdowns(shutdowns) {}

    // Keeps both pointers because Shutdown needs them to undo what is joined here. Either may be
    // null, and a repeated call simply runs the same joins again.
    bool Init(cIVQMCity* city, cIHBMessageServer2* server)
    {
        mpCity = city;
        mpServer = server;
        mLinks.JoinClock(city, "cShapedSimulator", Clock::kAgentRunsEstablished,
                         {Clock::kIntervalSimulationBegin, Clock::kIntervalMonth, Clock::kIntervalIdle});
        mLinks.Subscribe(server, kMessages);
        return true;
    }
    // Runs on a direct call and again from the last release, and the count records both. The
    // pointers stay set afterwards, so the city and the server must outlive the simulator.
    bool Shutdown()
    {
        ++mShutdowns;
        mLinks.Unsubscribe(mpServer);
        mLinks.LeaveClock(mpCity);
        return true;
    }
    bool DoMessage(cIHBMessage2*) override { return true; }
    bool Write(cIHBOStream&) const override { return true; }
    bool Read(cIHBIStream&) override { return true; }
    uint32 GetHBCLSID() const override { return kCLSID; }
    uint32 RefCount() const { return mRefCount; }

private:
    // Private, so outside code can neither delete a simulator nor put one on the stack; it ends
    // with its last Release.
    ~cShapedSimulator() override = default;

    int& mShutdowns;
    cIVQMCity* mpCity = nullptr;
    cIHBMessageServer2* mpServer = nullptr;
    cVQMSimulatorLinks mLinks{this};
};

// An object whose table answers its message target under an older ID too,
// and itself under its class ID.
class cTabledObject
    : public cJXCountedObject<cTabledObject, eJXLastRelease::kDelete, cIHBSerializable, cIHBMessageTarget2>
{
public:
    static constexpr uint32 kOlderTargetIID = 0x7A2294AB;
    static constexpr uint32 kCLSID = 0x5678EF01;
    using tFaces = tJXFaces<cIHBSerializable, tJXFace<cIHBMessageTarget2, kOlderTargetIID>,
                            tJXFace<cTabledObject, kCLSID>>;

    explicit cTabledObject(bool& deleted) : mDeleted(deleted) {}
    bool DoMessage(cIHBMessage2*) override { return true; }
    bool Write(cIHBOStream&) const override { return true; }
    bool Read(cIHBIStream&) override { return true; }
    uint32 GetHBCLSID() const override { return kCLSID; }

private:
    // The flag is raised by the destructor itself, so it proves the deletion and not merely a
    // count that reached zero.
    ~cTabledObject() override { mDeleted = true; }
    bool& mDeleted;
};

// The agents the clock holds, by interval.
class cAgentClock : public cFakeSimulator
{
public:
    // A target that joins the same interval twice is held once, and the call still answers true.
    // The flags kept are those of the latest call, whatever its target or interval.
    bool AddAgent(cIHBMessageTarget2* target, int interval, const cIHBString&, uint32 flags) override
    {
        mAgents[interval].insert(target);
        mFlags = flags;
        return true;
    }
    // Takes the target out of every interval and answers true if it was in at least one. Emptied
    // sets stay in the map, so the tests ask IntervalsOf rather than whether the map is empty.
    bool RemoveAgent(cIHBMessageTarget2* target) override
    {
        bool removed = false;
        for (auto& [interval, targets] : mAgents)
            removed |= targets.erase(target) > 0;
        return removed;
    }
    std::set<int> IntervalsOf(cIHBMessageTarget2* target) const
    {
        std::set<int> intervals;
        for (const auto& [interval, targets] : mAgents)
            if (targets.count(target))
                intervals.insert(interval);
        return intervals;
    }
    std::map<int, std::set<cIHBMessageTarget2*>> mAgents;
    uint32 mFlags = 0;
};

// The subscriptions the server holds.
class cSubscribingServer : public cFakeMessageServer2
{
public:
    // Answers false for a pair already held, which then stays held once.
    bool AddNotification(cIHBMessageTarget2* target, uint32 type) override
    {
        return mSubscriptions.insert({target, type}).second;
    }
    bool RemoveNotification(cIHBMessageTarget2* target, uint32 type) override
    {
        return mSubscriptions.erase({target, type}) > 0;
    }
    std::set<std::pair<cIHBMessageTarget2*, uint32>> mSubscriptions;
};

// The city's simulator is its own member clock, so whatever joins through the city shows up in
// mClock. That pointer is good only while the city lives.
class cClockCity : public cSizedCity
{
public:
    cClockCity() : cSizedCity(16, 16) { mpSimulator = &mClock; }
    cAgentClock mClock;
};

// Asks for an interface and returns a borrowed pointer, or null if it is refused. The caller must
// hold a reference of its own, because the one the query takes is given back at once. The cast
// from void* is right only when tFace is the type the ID answers with, so the ID of cIHBUnknown is
// asked for as the first interface listed.
template <class tFace> tFace* AskFace(cIHBUnknown* object, uint32 iid)
{
    void* out = nullptr;
    if (!object->QueryInterface(iid, &out))
        return nullptr;
    object->Release();
    return static_cast<tFace*>(out);
}

TEST(SimulatorShapeTest, AnswersEachInterfaceOfItsTableAndTheBaseAsTheFirst)
{
    int shutdowns = 0;
    auto* simulator = new cShapedSimulator(shutdowns);
    simulator->AddRef();
    // The simulator reaches cIHBUnknown through both of its interfaces, so the cast names the one
    // to go by.
    cIHBUnknown* unknown = static_cast<cIHBMessageTarget2*>(simulator);
    EXPECT_EQ(AskFace<cIHBMessageTarget2>(unknown, cIHBMessageTarget2::kIID),
              static_cast<cIHBMessageTarget2*>(simulator));
    EXPECT_EQ(AskFace<cIHBSerializable>(unknown, cIHBSerializable::kIID),
              static_cast<cIHBSerializable*>(simulator));
    EXPECT_EQ(AskFace<cIHBMessageTarget2>(unknown, cIHBUnknown::kIID),
              static_cast<cIHBMessageTarget2*>(simulator));
    // Starts as a known address that is not null, so a refused query that wrote anything to it,
    // even null, would show.
    void* untouched = &shutdowns;
    EXPECT_FALSE(unknown->QueryInterface(0xDEADBEEF, &untouched));
    EXPECT_EQ(untouched, &shutdowns);
    // One reference is left, the test's own: each answered query was paired with a release, and
    // the refused one took none.
    EXPECT_EQ(simulator->RefCount(), 1u);
    EXPECT_EQ(unknown->Release(), 0u);
    EXPECT_EQ(shutdowns, 1);

    bool deleted = false;
    auto* tabled = new cTabledObject(deleted);
    tabled->AddRef();
    // Enters by the serializable face this time, which is listed first here and so is also the
    // answer to the base ID.
    cIHBUnknown* face = static_cast<cIHBSerializable*>(tabled);
    EXPECT_EQ(AskFace<cIHBSerializable>(face, cIHBUnknown::kIID), static_cast<cIHBSerializable*>(tabled));
    EXPECT_EQ(AskFace<cIHBMessageTarget2>(face, cTabledObject::kOlderTargetIID),
              static_cast<cIHBMessageTarget2*>(tabled));
    EXPECT_EQ(AskFace<cTabledObject>(face, cTabledObject::kCLSID), tabled);
    // A table that names the interface's own ID no longer answers it.
    EXPECT_EQ(AskFace<cIHBMessageTarget2>(face, cIHBMessageTarget2::kIID), nullptr);
    // With a second reference the count goes 2, 1, 0, and only the last step may delete.
    face->AddRef();
    EXPECT_EQ(face->Release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(face->Release(), 0u);
    EXPECT_TRUE(deleted);
}

TEST(SimulatorShapeTest, JoinsItsIntervalsAndShutdownUndoesAgentsAndSubscriptions)
{
    cClockCity city;
    cSubscribingServer server;
    int shutdowns = 0;
    auto* simulator = new cShapedSimulator(shutdowns);
    simulator->AddRef();
    // The clock and the server hold targets by this interface pointer, so the checks look them up
    // by the same one.
    cIHBMessageTarget2* target = simulator;
    simulator->Init(&city, &server);
    // Handling the simulation-begin message means joining interval 0.
    EXPECT_EQ(city.mClock.IntervalsOf(target),
              (std::set<int>{Clock::kIntervalSimulationBegin, Clock::kIntervalMonth, Clock::kIntervalIdle}));
    EXPECT_EQ(city.mClock.mFlags, Clock::kAgentRunsEstablished);
    EXPECT_EQ(server.mSubscriptions.size(), cShapedSimulator::kMessages.size());
    // A second start joins nothing twice.
    simulator->Init(&city, &server);
    EXPECT_EQ(server.mSubscriptions.size(), cShapedSimulator::kMessages.size());

    // A direct shutdown leaves the reference count alone, so the simulator lives on and can be
    // started again.
    simulator->Shutdown();
    EXPECT_TRUE(city.mClock.IntervalsOf(target).empty());
    EXPECT_TRUE(server.mSubscriptions.empty());
    // Started again, and the last release shuts it down once more.
    simulator->Init(&city, &server);
    EXPECT_FALSE(server.mSubscriptions.empty());
    simulator->Release();
    // One shutdown was the direct call and the other came from the last release.
    EXPECT_EQ(shutdowns, 2);
    // The simulator is gone by now. Its old pointer serves only as a key to look up and must not
    // be followed.
    EXPECT_TRUE(city.mClock.IntervalsOf(target).empty());
    EXPECT_TRUE(server.mSubscriptions.empty());
}

TEST(SimulatorShapeTest, LinksDoNothingWithoutAClockOrServer)
{
    int shutdowns = 0;
    auto* simulator = new cShapedSimulator(shutdowns);
    simulator->AddRef();
    // Null goes through joining and subscribing here, and again through their undoing when the
    // release below shuts the simulator down.
    simulator->Init(nullptr, nullptr);
    simulator->Release();
    EXPECT_EQ(shutdowns, 1);
}

// Records the shutdowns the application is given and runs them as it quits.
class cShutdownListApp : public cNullVQMApp
{
public:
    using tCallback = std::pair<bool (*)(void*), void*>;
    // Keeps duplicates, so a second registration of the same callback would show in the size of
    // the list.
    bool RegisterShutdownCallbackFunction(bool (*function)(void*), void* data) override
    {
        mCallbacks.emplace_back(function, data);
        return true;
    }
    // Removes every equal pair and answers true even when there was none.
    bool UnregisterShutdownCallbackFunction(bool (*function)(void*), void* data) override
    {
        std::erase(mCallbacks, tCallback(function, data));
        return true;
    }
    // The list is moved out before the callbacks run, because a callback may unregister itself,
    // and erasing from the vector being walked would invalidate the loop.
    void Quit()
    {
        const std::vector<tCallback> callbacks = std::move(mCallbacks);
        mCallbacks.clear();
        for (const auto& [function, data] : callbacks)
            function(data);
    }
    std::vector<tCallback> mCallbacks;
};

// Declared ahead of its body because it and gStatics need each other: the object takes its
// address, and the body calls the object.
bool ClearStatics(void*);
int gStaticClears = 0;
cVQMStaticShutdown gStatics(&ClearStatics);

bool ClearStatics(void*)
{
    ++gStaticClears;
    // Ends the started state and drops the registration, so that a later Start succeeds and
    // registers afresh.
    gStatics.Finish();
    return true;
}

TEST(SimulatorShapeTest, StaticShutdownRegistersOncePerStartAndClears)
{
    cShutdownListApp app;
    // The application is reached through this global, so it must be set before Start and cleared
    // before the local app goes out of scope.
    WL::spVQM = &app;
    gStaticClears = 0;
    EXPECT_TRUE(gStatics.Start());
    EXPECT_FALSE(gStatics.Start());
    ASSERT_EQ(app.mCallbacks.size(), 1u);
    EXPECT_EQ(app.mCallbacks.front().first, &ClearStatics);
    app.Quit();
    EXPECT_EQ(gStaticClears, 1);
    EXPECT_FALSE(gStatics.Started());
    // The next run starts it again; a shutdown called first leaves no
    // registration behind.
    EXPECT_TRUE(gStatics.Start());
    // Called directly, with the registration still in the list, so Finish has to take it out; in
    // Quit the list was already empty by then.
    ClearStatics(nullptr);
    EXPECT_TRUE(app.mCallbacks.empty());
    EXPECT_EQ(gStaticClears, 2);
    WL::spVQM = nullptr;
}
} // namespace
