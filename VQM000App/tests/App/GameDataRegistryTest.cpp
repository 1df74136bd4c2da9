/*
 * Exercises the game data registry, a tree whose nodes hold reference-counted objects and whose
 * values pair a datum with a callback. The fixture owns one registry and a few objects and data to
 * enter in it; tests add entries below the root, then compare the returned IDs with what visits,
 * lookups and notifications report. The fakes only count or record, so reference leaks, wrong
 * order and unwanted callbacks show up as plain numbers. Notification kinds appear as bare
 * integers: 3 for an entry that exists when a target subscribes, 2 for a removed entry, 1 for
 * shutdown.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/App/cIVQMGameDataRegistryNotificationTarget.h"
#include "VQM000App/App/cVQMGameDataRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using tEntryID = cIVQMGameDataRegistry::tEntryID;

// An object of the test's own that counts its references, so that the
// registry's hold on it shows.
class cCounted : public cIHBUnknown
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBUnknown::kIID)
            return false;
        *out = this;
        // As with any COM-style query, the caller receives a reference and owes a Release, so a
        // lookup that forgets it would leave the count too high.
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    // Nothing is deleted at zero, because the tests own these objects as members or locals. A
    // count of 0 therefore means that nobody holds the object, and one Release too many wraps to
    // 4294967295 and fails the comparison.
    uint32 Release() override { return --mRefCount; }
    uint32 References() const { return mRefCount; }

private:
    uint32 mRefCount = 0;
};

// Answers the identity interface with another object, as an interface of a
// larger object does.
class cFace : public cUncounted<cIHBUnknown>
{
public:
    // The owner is a plain pointer and must outlive the face.
    explicit cFace(cIHBUnknown* owner) : mpOwner(owner) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBUnknown::kIID)
            return false;
        // The reference is taken on the owner, not on this object, because the owner is the
        // pointer handed out and later released.
        mpOwner->AddRef();
        *out = mpOwner;
        return true;
    }

private:
    cIHBUnknown* mpOwner;
};

class cRecordingTarget : public cUncounted<cIVQMGameDataRegistryNotificationTarget>
{
public:
    void OnGameDataRegistryNotification(cIVQMGameDataRegistry*, int kind, unsigned long entry) override
    {
        // Stores the kind and entry in order of arrival, so that a test can compare the whole
        // sequence at once. Tests clear the list after subscribing when they care only about later
        // events.
        mHeard.emplace_back(kind, entry);
    }
    std::vector<std::pair<int, tEntryID>> mHeard;
};

class cMessageTarget : public cUncounted<cIHBMessageTarget2>
{
public:
    bool DoMessage(cIHBMessage2* message) override
    {
        // The cast is unchecked: this target is only ever given the registry's own messages, which
        // are of the standard kind.
        auto* standard = static_cast<cIHBMessage2Standard*>(message);
        mHeard.push_back(
            {standard->GetType(), standard->GetVoid1(), standard->GetData2(), standard->GetData3()});
        return true;
    }
    struct cHeard
    {
        uint32 mType;
        void* mpRegistry;
        uint64 mKind;
        uint64 mEntry;
    };
    std::vector<cHeard> mHeard;
};

struct cValue
{
    int32 mValue = 0;
    // Counts callback runs, which lets a test prove that the registry refused an operation before
    // reaching the callback.
    int mCalls = 0;
};

// The value callback: with set it copies the variant into the datum, otherwise the datum into the
// variant. The datum must be a cValue, so entries added without one are never exchanged in these
// tests.
bool Exchange(void* datum, cIHBVariant& value, bool set, cIVQMGameDataRegistry*)
{
    auto* held = static_cast<cValue*>(datum);
    ++held->mCalls;
    if (set)
        held->mValue = value.GetValSint32();
    else
        value.SetValSint32(held->mValue);
    return true;
}

// The call callback ignores its parameter sets and only counts. Its different signature is what
// makes AddChildEntry create a call entry instead of a value.
bool Call(void* datum, cIHBCommandParameterSet*, cIHBCommandParameterSet*, cIVQMGameDataRegistry*)
{
    ++static_cast<cValue*>(datum)->mCalls;
    return true;
}

// Visitor that appends each entry to the vector passed as data. It returns true every time, so the
// visits run to their end.
bool Collect(tEntryID entry, void* data)
{
    static_cast<std::vector<tEntryID>*>(data)->push_back(entry);
    return true;
}

class GameDataRegistryTest : public ::testing::Test
{
protected:
    // The registry is held by a raw pointer, so the fixture takes a reference of its own here and
    // gives it back in the destructor.
    GameDataRegistryTest() { mRegistry->AddRef(); }
    // A destructor's body runs before the members are destroyed, so mA and mB are still alive if
    // the registry lets go of them here.
    ~GameDataRegistryTest() override { mRegistry->Release(); }

    tEntryID Root() { return mRegistry->GetRootNodeEntry(); }
    tEntryID AddNode(cIHBUnknown* object, const char* name, tEntryID parent)
    {
        return mRegistry->AddChildEntry(object, name, parent, 0, nullptr);
    }
    tEntryID AddValue(cValue* value, const char* name, tEntryID parent, int flags = 0)
    {
        return mRegistry->AddChildEntry(value, name, &Exchange, parent, flags, nullptr);
    }
    std::vector<tEntryID> Children(tEntryID entry)
    {
        std::vector<tEntryID> children;
        // The visit's result is ignored on purpose: for an entry that does not exist the vector
        // simply stays empty, which is what callers compare.
        mRegistry->VisitImmediateChildren(entry, &Collect, &children);
        return children;
    }

    cVQMGameDataRegistry* mRegistry = new cVQMGameDataRegistry;
    cCounted mA, mB;
    cValue mX, mY;
};
} // namespace

TEST_F(GameDataRegistryTest, ListsNodesNewestFirstThenValuesOldestFirst)
{
    const tEntryID a = AddNode(&mA, "A", Root());
    const tEntryID b = AddNode(&mB, "B", Root());
    const tEntryID x = AddValue(&mX, "X", Root());
    const tEntryID y = AddValue(&mY, "Y", Root());
    // Nodes come before values whatever the order of adding, and the two groups run in opposite
    // directions: B was added after A but is listed first, while X stays ahead of Y.
    EXPECT_EQ(Children(Root()), (std::vector<tEntryID>{b, a, x, y}));
    EXPECT_EQ(std::string(mRegistry->GetEntryName(b)->ToChar()), "B");
    EXPECT_EQ(mRegistry->GetParentNodeEntry(a), Root());
    EXPECT_EQ(mA.References(), 1u) << "a node holds its object";

    std::vector<tEntryID> breadthFirst;
    const tEntryID under = AddValue(nullptr, "under", a);
    EXPECT_TRUE(mRegistry->VisitBreadthFirst(Root(), &Collect, &breadthFirst));
    // One level is finished before the next begins, so "under" comes last although its parent a is
    // visited third.
    EXPECT_EQ(breadthFirst, (std::vector<tEntryID>{Root(), b, a, x, y, under}));

    // A second node for an object is its first; a second value is refused,
    // as is a parent that is no node.
    EXPECT_EQ(AddNode(&mA, "again", Root()), a);
    EXPECT_EQ(AddValue(&mX, "again", Root()), 0u);
    // An object already known is matched before the parent is examined, so this returns b even
    // though x is a value and can have no children. An object new to the registry is needed to
    // reach the refusal of the parent.
    EXPECT_EQ(AddNode(&mB, "child", x), b);
    cCounted other;
    EXPECT_EQ(AddNode(&other, "child", x), 0u);
}

TEST_F(GameDataRegistryTest, FindsNodesByObjectIdentityAndValuesByDatum)
{
    const tEntryID a = AddNode(&mA, "A", Root());
    cFace face(&mA);
    // The face has a different address from mA, so the lookup can only succeed by asking it for
    // its identity interface.
    EXPECT_EQ(mRegistry->GetEntryID(&face), a);
    EXPECT_EQ(mRegistry->GetNode(a), &mA);

    // A value without a datum is its own datum.
    const tEntryID own = mRegistry->AddChildEntry(nullptr, "own", &Exchange, a, 0, nullptr);
    // The entry's ID, read as a pointer, serves as the datum, and the lookup by datum works with
    // it as well.
    EXPECT_EQ(reinterpret_cast<tEntryID>(mRegistry->GetValue(own)), own);
    EXPECT_EQ(mRegistry->GetEntryID(reinterpret_cast<void*>(own)), own);

    const tEntryID call = mRegistry->AddChildEntry(&mY, "call", &Call, a, 0, nullptr);
    EXPECT_EQ(mRegistry->GetEntryID(static_cast<void*>(&mY)), call);
    // The flags passed in were 0; the registry set the call flag itself from the callback's type.
    EXPECT_TRUE(mRegistry->CheckEntryFlags(call, cIVQMGameDataRegistry::kEntryFlagCall));
    EXPECT_TRUE(mRegistry->DoValueCall(call, nullptr, nullptr));
    EXPECT_EQ(mY.mCalls, 1);
    // A node has no callback, so calling it fails.
    EXPECT_FALSE(mRegistry->DoValueCall(a, nullptr, nullptr));

    EXPECT_TRUE(mRegistry->SetEntryContext(call, &mX));
    EXPECT_EQ(mRegistry->GetEntryContext(call), &mX);
}

TEST_F(GameDataRegistryTest, AReadOnlyValueRefusesSetsWithoutAskingTheCallback)
{
    // The extra bit 1 is passed in to show that the registry drops it from a value entry.
    const tEntryID value = AddValue(&mX, "X", Root(), cIVQMGameDataRegistry::kEntryFlagReadOnly | 1);
    EXPECT_FALSE(mRegistry->CheckEntryFlags(value, 1)) << "values are never calls";
    cJXVariant variant(int32(7));
    EXPECT_FALSE(mRegistry->DoValueExchange(value, variant, true));
    EXPECT_EQ(mX.mCalls, 0);
    mX.mValue = 5;
    // Reading a read-only value is still allowed. It replaces the 7 in the variant with 5, and
    // that 5 is what the writable entry receives below.
    EXPECT_TRUE(mRegistry->DoValueExchange(value, variant, false));
    EXPECT_EQ(variant.GetValSint32(), 5);

    const tEntryID writable = AddValue(&mY, "Y", Root());
    EXPECT_TRUE(mRegistry->DoValueExchange(writable, variant, true));
    EXPECT_EQ(mY.mValue, 5);
}

// The tree is a with b and y below it, and x below b.
TEST_F(GameDataRegistryTest, RemovingANodeTellsTargetsDeepestFirstAndReleasesItsObjects)
{
    const tEntryID a = AddNode(&mA, "A", Root());
    const tEntryID b = AddNode(&mB, "B", a);
    const tEntryID x = AddValue(&mX, "X", b);
    const tEntryID y = AddValue(&mY, "Y", a);
    cRecordingTarget target;
    ASSERT_TRUE(mRegistry->AddNotificationTarget(&target));
    EXPECT_FALSE(mRegistry->AddNotificationTarget(&target));
    using cHeard = std::vector<std::pair<int, tEntryID>>;
    // Subscribing replays the existing tree depth first, parents before children and nodes before
    // values, so x under b comes before y.
    EXPECT_EQ(target.mHeard, (cHeard{{3, Root()}, {3, a}, {3, b}, {3, x}, {3, y}}));

    target.mHeard.clear();
    EXPECT_TRUE(mRegistry->RemoveChildEntry(&mA));
    // Removal runs in exactly the reverse order, without the root, so a target hears of each child
    // while its parent has not yet been reported gone.
    EXPECT_EQ(target.mHeard, (cHeard{{2, y}, {2, x}, {2, b}, {2, a}}));
    EXPECT_EQ(mA.References(), 0u);
    EXPECT_EQ(mB.References(), 0u);
    EXPECT_EQ(Children(Root()), std::vector<tEntryID>{});
    EXPECT_FALSE(mRegistry->RemoveChildEntry(&mA));
    // X was below b and went with the subtree, so its datum is no longer known either.
    EXPECT_FALSE(mRegistry->RemoveChildEntry(static_cast<void*>(&mX)));

    // The root's object stays.
    EXPECT_FALSE(mRegistry->RemoveChildEntry(mRegistry->GetNode(Root())));
    EXPECT_TRUE(mRegistry->RemoveNotificationTarget(&target));
    EXPECT_FALSE(mRegistry->RemoveNotificationTarget(&target));
}

TEST_F(GameDataRegistryTest, AMessageTargetHearsOfEveryEntryWhenItSubscribes)
{
    const tEntryID a = AddNode(&mA, "A", Root());
    const tEntryID x = AddValue(&mX, "X", Root());
    cMessageTarget target;
    // Passing the other target type selects messages in place of direct callbacks; the existing
    // entries are reported in the same tree order.
    ASSERT_TRUE(mRegistry->AddNotificationTarget(&target));
    EXPECT_FALSE(mRegistry->AddNotificationTarget(&target));
    ASSERT_EQ(target.mHeard.size(), 3u);
    const tEntryID expected[] = {Root(), a, x};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(target.mHeard[i].mType, 0x2BDFE414u);
        // The message carries an untyped pointer to the interface. The cast is needed because a
        // pointer to the concrete class may have another address than its interface base.
        EXPECT_EQ(target.mHeard[i].mpRegistry, static_cast<cIVQMGameDataRegistry*>(mRegistry));
        EXPECT_EQ(target.mHeard[i].mKind, 3u);
        EXPECT_EQ(target.mHeard[i].mEntry, expected[i]);
    }
    AddValue(&mY, "Y", Root());
    EXPECT_EQ(target.mHeard.size(), 3u) << "later additions are not messaged";
    EXPECT_TRUE(mRegistry->RemoveNotificationTarget(&target));
}

// Scripts hand entry IDs back, so one that names no live entry must find
// nothing, whatever the operation.
TEST_F(GameDataRegistryTest, StaleAndMadeUpEntryIDsFindNothing)
{
    const tEntryID a = AddNode(&mA, "A", Root());
    const tEntryID x = AddValue(&mX, "X", a);
    ASSERT_TRUE(mRegistry->RemoveChildEntry(&mA));
    // In turn: a removed node, a value removed along with it, zero, a number near a live ID, the
    // address of a real object that is no entry, and the highest possible value.
    for (tEntryID entry : {a, x, tEntryID(0), Root() + 1000, reinterpret_cast<tEntryID>(&mX), ~tEntryID(0)})
    {
        SCOPED_TRACE(entry);
        cJXVariant variant(int32(1));
        EXPECT_FALSE(mRegistry->IsValidEntry(entry));
        EXPECT_FALSE(mRegistry->IsNodeEntry(entry));
        EXPECT_EQ(mRegistry->GetNode(entry), nullptr);
        EXPECT_EQ(mRegistry->GetValue(entry), nullptr);
        EXPECT_EQ(mRegistry->GetEntryName(entry), nullptr);
        EXPECT_EQ(mRegistry->GetParentNodeEntry(entry), 0u);
        EXPECT_FALSE(mRegistry->DoValueExchange(entry, variant, false));
        EXPECT_FALSE(mRegistry->DoValueCall(entry, nullptr, nullptr));
        EXPECT_FALSE(mRegistry->SetEntryContext(entry, &mY));
        EXPECT_EQ(mRegistry->GetEntryContext(entry), nullptr);
        // Asking for no flags at all still fails, so the entry is checked before the mask.
        EXPECT_FALSE(mRegistry->CheckEntryFlags(entry, 0));
        EXPECT_EQ(AddValue(&mY, "Y", entry), 0u);
        EXPECT_EQ(Children(entry), std::vector<tEntryID>{});
        // There is no result to compare; the dump only has to return for an entry that does not
        // exist.
        mRegistry->DebugDumpRecursive(entry);
    }
    EXPECT_EQ(mX.mCalls, 0);
}

TEST_F(GameDataRegistryTest, ShutdownTellsTargetsAndReleasesEverything)
{
    AddNode(&mA, "A", Root());
    AddValue(&mX, "X", Root());
    cRecordingTarget target;
    mRegistry->AddNotificationTarget(&target);
    // Drops the three notices sent on subscribing, for the root, A and X.
    target.mHeard.clear();
    ASSERT_TRUE(mRegistry->Shutdown());
    // Shutdown sends one notice with entry 0 and no removal notice for A or X.
    EXPECT_EQ(target.mHeard, (std::vector<std::pair<int, tEntryID>>{{1, 0}}));
    EXPECT_EQ(mA.References(), 0u);
    EXPECT_FALSE(mRegistry->IsValidEntry(Root()));
    // The targets were dropped along with the entries, so there is nothing left to remove.
    EXPECT_FALSE(mRegistry->RemoveNotificationTarget(&target));
}

// An object that leaves the registry when it goes, as game objects do,
// finds itself gone already.
TEST_F(GameDataRegistryTest, AnObjectMayUnregisterItselfAsItIsReleased)
{
    class cSelfRemoving : public cJXUnknown
    {
    public:
        cSelfRemoving(cIVQMGameDataRegistry* registry, int* removed)
            : mpRegistry(registry), mpRemoved(removed)
        {
        }
        // Runs when the last reference goes, which is in the middle of the registry's own removal,
        // and so calls back into it. The result is written through a pointer because the object no
        // longer exists when the test looks.
        ~cSelfRemoving() override { *mpRemoved = mpRegistry->RemoveChildEntry(this) ? 1 : 0; }

    private:
        cIVQMGameDataRegistry* mpRegistry;
        int* mpRemoved;
    };
    // -1 tells a destructor that never ran apart from one whose removal was refused, which writes
    // 0.
    int removed = -1;
    cJXAutoRefCount<cIHBUnknown> object(new cSelfRemoving(mRegistry, &removed));
    const tEntryID entry = AddNode(object, "self", Root());
    // Leaves the registry as the only holder, so removing the entry destroys the object.
    object = nullptr;
    // A child below the object makes the removal cover a whole subtree, and its reference must be
    // released as well.
    AddNode(&mA, "A", entry);
    EXPECT_TRUE(mRegistry->RemoveChildEntry(mRegistry->GetNode(entry)));
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(mA.References(), 0u);
    EXPECT_EQ(Children(Root()), std::vector<tEntryID>{});
}
