/*
 * Follows reference-counted objects from creation to destruction, using small classes that raise a
 * counter in the test when they are destroyed. Objects start with a count of zero, so a
 * cJXAutoRefCount built from a raw pointer takes the first reference and the last holder to let go
 * destroys the object. The remaining tests cover interface lookup, the priorities of a system
 * service, and a service pointer that finds no service.
 */
#include "HBFrame/Jaxell/Objects/ZADID_Interface.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"

#include <gtest/gtest.h>

namespace
{
// Counts destructions so the tests can see exactly when an object goes.
class cCounted : public cJXUnknown
{
public:
    // Keeps a reference to the caller's integer, which must outlive the object; the tests declare
    // it before any holder.
    explicit cCounted(int& destroyed) : mDestroyed(destroyed) {}
    ~cCounted() override { ++mDestroyed; }

private:
    int& mDestroyed;
};

class cCountedRef : public cJXRefCount
{
public:
    explicit cCountedRef(int& destroyed) : mDestroyed(destroyed) {}
    ~cCountedRef() override { ++mDestroyed; }

private:
    int& mDestroyed;
};
} // namespace

TEST(RefCount, NewObjectStartsAtZeroAndGoesWithItsLastReference)
{
    int destroyed = 0;
    auto* object = new cCounted(destroyed);
    EXPECT_EQ(object->RefCount(), 0u);
    EXPECT_EQ(object->AddRef(), 1u);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(destroyed, 1);

    // A release on a fresh object (count 0) destroys it too.
    auto* fresh = new cCountedRef(destroyed);
    EXPECT_EQ(fresh->Release(), 0u);
    EXPECT_EQ(destroyed, 2);
}

TEST(RefCount, ReleaseAboveOneDecrementsAndRemoveRefNeverDestroys)
{
    int destroyed = 0;
    auto* object = new cCounted(destroyed);
    object->AddRef();
    object->AddRef();
    object->AddRef();
    EXPECT_EQ(object->Release(), 2u);
    EXPECT_EQ(object->RemoveRef(), 1u);
    EXPECT_EQ(object->RemoveRef(), 0u);
    // RemoveRef stops at zero instead of wrapping round to a huge count.
    EXPECT_EQ(object->RemoveRef(), 0u);
    EXPECT_EQ(destroyed, 0);
    // RemoveRef has left the object alive with no references, so this Release is what frees it.
    object->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCount, QueryInterfaceAnswersOnlyWhatTheObjectIs)
{
    int destroyed = 0;
    cJXAutoRefCount<cIHBUnknown> holder(new cCounted(destroyed));
    // A recognisable non-null value shows that a failed query leaves the output pointer alone.
    void* out = reinterpret_cast<void*>(0x1234);
    EXPECT_FALSE(holder->QueryInterface(0x42, &out));
    EXPECT_EQ(out, reinterpret_cast<void*>(0x1234));

    auto same = ZADID_Interface(static_cast<cIHBUnknown*>(holder), cIHBUnknown::kIID,
                                static_cast<cIHBUnknown*>(nullptr));
    EXPECT_EQ(static_cast<cIHBUnknown*>(same), static_cast<cIHBUnknown*>(holder));
    // An interface the object doesn't implement gives a null result, so callers must test it
    // before use.
    auto none = ZADID_Interface(static_cast<cIHBUnknown*>(holder), cIHBSystemService::kIID,
                                static_cast<cIHBSystemService*>(nullptr));
    EXPECT_EQ(static_cast<cIHBSystemService*>(none), nullptr);
}

TEST(AutoRefCount, ReleasesExactlyOnceAndIgnoresReassignmentOfTheSameObject)
{
    int destroyed = 0;
    auto* object = new cCounted(destroyed);
    {
        cJXAutoRefCount<cCounted> first(object);
        cJXAutoRefCount<cCounted> second(first);
        EXPECT_EQ(object->RefCount(), 2u);
        // Assigning the object already held, as a raw pointer or from the holder itself, must
        // leave the count at 2. Dropping the old reference without taking a new one would destroy
        // the object too early.
        second = object;
        second = second;
        EXPECT_EQ(object->RefCount(), 2u);
        // A move hands the reference over without changing the count and leaves the source empty.
        // Three holders then go out of scope but release only twice, so the object is destroyed
        // once.
        cJXAutoRefCount<cCounted> moved(std::move(second));
        EXPECT_EQ(object->RefCount(), 2u);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(AutoRefCount, ReassignmentTakesTheNewReferenceBeforeDroppingTheOld)
{
    int destroyed = 0;
    cJXAutoRefCount<cCounted> holder(new cCounted(destroyed));
    // The holder had the only reference to the first object, so the assignment destroys it and
    // leaves the second with a count of 1.
    holder = new cCounted(destroyed);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(holder->RefCount(), 1u);

    // Asking for the slot drops the current object and empties the holder first. A call that then
    // writes a pointer through the slot can't overwrite a reference that is still owned.
    void** slot = holder.AsPPVoidParam();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(*slot, nullptr);
}

TEST(SystemService, TwoValueConstructorUsesThePriorityForTicks)
{
    // With two arguments the second sets both priorities; a third argument gives ticks their own,
    // as in the next object.
    cJXAutoRefCount<cJXSystemService> service(new cJXSystemService(0x1234, 500));
    EXPECT_EQ(service->GetServiceID(), 0x1234u);
    EXPECT_EQ(service->GetServicePriority(), 500);
    EXPECT_EQ(service->GetServiceTickPriority(), 500);
    EXPECT_FALSE(service->IsServiceRunning());

    cJXAutoRefCount<cJXSystemService> ticked(new cJXSystemService(0x1, 1249999, 5000001));
    EXPECT_EQ(ticked->GetServiceTickPriority(), 5000001);

    auto asService = ZADID_Interface(static_cast<cIHBSystemService*>(service), cIHBSystemService::kIID,
                                     static_cast<cIHBSystemService*>(nullptr));
    EXPECT_NE(static_cast<cIHBSystemService*>(asService), nullptr);
}

TEST(SysServPtr, HoldsNullWithoutAFramework)
{
    // No framework is set up here, so the lookup finds no service and the pointer converts to
    // null.
    cJXSysServPtr<cIHBSystemService, cIHBSystemService::kIID, 0xABCD> service;
    EXPECT_EQ(static_cast<cIHBSystemService*>(service), nullptr);
}
