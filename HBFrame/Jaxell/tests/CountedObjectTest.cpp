/*
 * Checks how counted objects answer interface queries, count their references and go away. Small
 * classes combine the counting templates with made-up interfaces, and `tDestructionCounted` wraps
 * them to report each destruction through an int owned by the test. `Ask` queries and at once
 * gives the reference back, so a test can compare addresses without changing the count. That only
 * works while the caller holds a reference of its own. Two shapes differ on purpose: one is
 * deleted by its owner, the other hands out references without counting them.
 */
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"

#include <gtest/gtest.h>

namespace
{
class cIFirstFace : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6A1F0001;
};

class cISecondFace : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6A1F0002;
};

class cIAddedFace : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6A1F0003;
};

// Counts its destructions, so that a test sees exactly when it goes.
template <class tCounted> class tDestructionCounted : public tCounted
{
public:
    // Holds a reference to the test's counter, which must outlive the object.
    explicit tDestructionCounted(int& destroyed) : mDestroyed(destroyed) {}
    // A copy reports to the same counter as its original, so destroying both adds two.
    tDestructionCounted(const tDestructionCounted& other) : tCounted(other), mDestroyed(other.mDestroyed) {}
    ~tDestructionCounted() override { ++mDestroyed; }

    // The base depends on the template parameter, so `this->` is needed for the compiler to look
    // the member up there.
    uint32 Count() const { return this->mRefCount; }

private:
    int& mDestroyed;
};

class cTwoFaced : public tDestructionCounted<
                      cJXCountedObject<cTwoFaced, eJXLastRelease::kDelete, cIFirstFace, cISecondFace>>
{
public:
    using tDestructionCounted::tDestructionCounted;
};

class cOneFaced : public tDestructionCounted<cJXCountedInterface<cISecondFace>>
{
public:
    using tDestructionCounted::tDestructionCounted;
};

// Its last release does not delete it, which is what lets a test keep one on the stack.
class cOwnerHeld : public cJXCountedObject<cOwnerHeld, eJXLastRelease::kOwnerDeletes, cIFirstFace>
{
public:
    uint32 Count() const { return mRefCount; }
};

class cWithAddedFace : public cJXAddedFaces<cWithAddedFace, cOneFaced, cIAddedFace>
{
public:
    using cJXAddedFaces::cJXAddedFaces;
};

// An object that hands out references without counting them, over shapes
// that count.
template <class tCounted> class tUncountedOver : public tCounted
{
public:
    using tCounted::tCounted;
    // Counts the calls but leaves the inherited count alone. A query that bumped that count
    // directly, instead of calling this virtual method, would show up as a nonzero `Count()`.
    uint32 AddRef() override
    {
        ++mAddRefs;
        return 1;
    }
    uint32 Release() override { return 1; }

    uint32 mAddRefs = 0;
};

// Returns the answered address, or null on a miss. The object needs a reference beforehand: with a
// count of 0 the query would raise it to 1, and the release here would destroy the object before
// the caller compares the address.
void* Ask(cIHBUnknown* object, uint32 iid)
{
    void* out = nullptr;
    if (!object->QueryInterface(iid, &out))
        return nullptr;
    object->Release();
    return out;
}
} // namespace

TEST(CountedObject, AnswersItsInterfacesAndTheBaseAsTheFirstAndLeavesTheOutPointerOnAMiss)
{
    int destroyed = 0;
    auto* object = new cTwoFaced(destroyed);
    object->AddRef();
    // `cIHBUnknown` is a base of both faces, so a direct cast from the object would be ambiguous.
    // Going through the second face also shows that a query gives the same answers from either
    // side.
    cIHBUnknown* unknown = static_cast<cISecondFace*>(object);
    EXPECT_EQ(Ask(unknown, cIFirstFace::kIID), static_cast<cIFirstFace*>(object));
    EXPECT_EQ(Ask(unknown, cISecondFace::kIID), static_cast<cISecondFace*>(object));
    EXPECT_EQ(Ask(unknown, cIHBUnknown::kIID), static_cast<cIFirstFace*>(object));
    // Any non-null address serves as a marker here; a miss must leave it in place, not clear it.
    void* untouched = &destroyed;
    EXPECT_FALSE(unknown->QueryInterface(cIAddedFace::kIID, &untouched));
    EXPECT_EQ(untouched, &destroyed);
    EXPECT_EQ(object->Count(), 1u);
    EXPECT_EQ(unknown->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(CountedObject, TheReleaseThatFindsFewerThanTwoReferencesDestroys)
{
    int destroyed = 0;
    auto* object = new cOneFaced(destroyed);
    EXPECT_EQ(object->AddRef(), 1u);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(destroyed, 1);

    // An object nobody has referenced yet goes with its first release.
    auto* fresh = new cOneFaced(destroyed);
    EXPECT_EQ(fresh->Release(), 0u);
    EXPECT_EQ(destroyed, 2);
}

TEST(CountedObject, OneInterfaceAnswersOnlyItAndTheBase)
{
    int destroyed = 0;
    auto* object = new cOneFaced(destroyed);
    object->AddRef();
    EXPECT_EQ(Ask(object, cISecondFace::kIID), static_cast<cISecondFace*>(object));
    EXPECT_EQ(Ask(object, cIHBUnknown::kIID), static_cast<cISecondFace*>(object));
    EXPECT_EQ(Ask(object, cIFirstFace::kIID), nullptr);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(CountedObject, ACopyStartsWithNoReferences)
{
    int destroyed = 0;
    auto* original = new cTwoFaced(destroyed);
    original->AddRef();
    original->AddRef();
    // The original holds two references at this point. Had the copy taken over that count, its
    // first `AddRef` would return 3 and its release would not destroy it.
    auto* copy = new cTwoFaced(*original);
    EXPECT_EQ(copy->Count(), 0u);
    EXPECT_EQ(copy->AddRef(), 1u);
    EXPECT_EQ(copy->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(original->Count(), 2u);
    original->Release();
    original->Release();
    EXPECT_EQ(destroyed, 2);
}

TEST(CountedObject, AnObjectItsOwnerDeletesOnlyCountsDownAndNeverBelowNone)
{
    cOwnerHeld held;
    held.AddRef();
    held.AddRef();
    EXPECT_EQ(held.Release(), 1u);
    EXPECT_EQ(held.Release(), 0u);
    // One release more than there were references: the count stays at 0 and does not wrap round to
    // a huge unsigned value.
    EXPECT_EQ(held.Release(), 0u);
    EXPECT_EQ(held.Count(), 0u);
}

TEST(CountedObject, AddedFacesAnswerBesideTheBaseAndShareItsCount)
{
    int destroyed = 0;
    auto* object = new cWithAddedFace(destroyed);
    object->AddRef();
    cIHBUnknown* base = static_cast<cISecondFace*>(object);
    EXPECT_EQ(Ask(base, cIAddedFace::kIID), static_cast<cIAddedFace*>(object));
    EXPECT_EQ(Ask(base, cISecondFace::kIID), static_cast<cISecondFace*>(object));
    EXPECT_EQ(Ask(base, cIHBUnknown::kIID), static_cast<cISecondFace*>(object));
    // The reference is taken through the added face and dropped through the base, then the other
    // way round. With a separate count per face, the object would go too early or not at all.
    static_cast<cIAddedFace*>(object)->AddRef();
    EXPECT_EQ(object->Count(), 2u);
    EXPECT_EQ(base->Release(), 1u);
    EXPECT_EQ(static_cast<cIAddedFace*>(object)->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(CountedObject, AnAnswerTakesItsReferenceThroughTheMostDerivedAddRef)
{
    int destroyed = 0;
    // These objects live on the stack, so a release that deletes must never reach them. The
    // overrides see to that, and the answers are not released at all.
    tUncountedOver<cTwoFaced> counted(destroyed);
    tUncountedOver<cWithAddedFace> added(destroyed);
    void* out = nullptr;
    ASSERT_TRUE(counted.QueryInterface(cISecondFace::kIID, &out));
    ASSERT_TRUE(added.QueryInterface(cIAddedFace::kIID, &out));
    ASSERT_TRUE(added.QueryInterface(cISecondFace::kIID, &out));
    EXPECT_EQ(counted.mAddRefs, 1u);
    EXPECT_EQ(counted.Count(), 0u);
    // One query goes to the added face and one to the base beneath it; both must reach the
    // override.
    EXPECT_EQ(added.mAddRefs, 2u);
    EXPECT_EQ(added.Count(), 0u);
}
