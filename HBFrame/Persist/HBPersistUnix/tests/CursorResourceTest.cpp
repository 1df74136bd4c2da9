/*
 * Checks that the class registry can make the platform's buffer factories, the empty cursor and
 * the cursor factory by class number once the platform director is added. The fixture starts the
 * registry before a test and shuts it down afterwards, and its Make helper turns a class number
 * into a held object. The second test then follows one cursor resource from its factory through
 * its interfaces to the state where its cursor is taken away.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/System/cIHBCursor.h"
#include "HBFrame/Persist/HBPersistUnix/cHBResourceCOMDirectorW32.h"
#include "HBFrame/Persist/HBPersistUnix/cIHBCursorResource.h"
#include "HBFrame/Persist/HBPersistUnix/cIHBPersistBufferResourceFactory.h"
#include "HBFrame/Persist/HBPersistUnix/cJXCursorResource.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"

#include <gtest/gtest.h>

namespace
{
// A framework whose class registry reaches the platform's resource classes.
class PlatformResourceClasses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Registry()->RealInit());
        // SetUp runs again for the next test, but a local static is initialised once per process,
        // so the director is not added twice. The comma expression drops the call's own result and
        // stores true.
        static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(GetHBResourceCOMDirectorW32()), true);
        (void)sAdded;
    }
    void TearDown() override { Registry()->RealShutdown(); }

    cIHBCOM* Registry() { return mFramework->GetCOMObject(); }

    // The result of GetClassObject is dropped, so a failed lookup shows up as a null holder, which
    // callers must test before use.
    template <class T> cJXAutoRefCount<T> Make(uint32 classID, uint32 iid)
    {
        cJXAutoRefCount<T> object;
        Registry()->GetClassObject(classID, iid, object.AsPPVoidParam());
        return object;
    }

    TestFramework mFramework;
};
} // namespace

TEST_F(PlatformResourceClasses, RegistersTheBufferFactoriesTheCursorAndTheCursorFactory)
{
    EXPECT_EQ(GetHBResourceCOMDirectorW32()->GetDirectorID(), 0xA431A334u);
    auto imageFactory =
        Make<cIHBPersistBufferResourceFactory>(0x656DDC30, cIHBPersistBufferResourceFactory::kIID);
    ASSERT_NE(imageFactory, nullptr);
    cJXAutoRefCount<cIHBPersistResourceFactory> asFactory;
    EXPECT_TRUE(imageFactory->QueryInterface(cIHBPersistResourceFactory::kIID, asFactory.AsPPVoidParam()));
    EXPECT_NE(Make<cIHBPersistResourceFactory>(0x22B9DA43, cIHBPersistResourceFactory::kIID), nullptr);
    auto cursor = Make<cIHBCursor>(0x286A98A8, cIHBCursor::kIID);
    ASSERT_NE(cursor, nullptr);
    EXPECT_FALSE(cursor->IsLoaded());
    EXPECT_NE(Make<cIHBPersistResourceFactory>(0xC8696797, cIHBPersistResourceFactory::kIID), nullptr);
}

TEST_F(PlatformResourceClasses, CursorResourcesHoldAnEmptyCursorAndNeverLoad)
{
    auto factory = Make<cIHBPersistResourceFactory>(0xC8696797, cIHBPersistResourceFactory::kIID);
    ASSERT_NE(factory, nullptr);
    cJXAutoRefCount<cIHBCursorResource> other;
    // This type is one above the cursor resource type 0x686AA4B0, so the factory refuses it and
    // the out pointer stays null.
    EXPECT_FALSE(
        factory->CreateInstance(0x686AA4B1, cIHBCursorResource::kIID, other.AsPPVoidParam(), 0, nullptr));
    EXPECT_EQ(other, nullptr);

    cJXAutoRefCount<cIHBCursorResource> resource;
    ASSERT_TRUE(factory->CreateInstance(cJXCursorResource::kType, cIHBCursorResource::kIID,
                                        resource.AsPPVoidParam(), 0, nullptr));
    cJXAutoRefCount<cIHBCursor> held;
    ASSERT_TRUE(resource->GetCursor(reinterpret_cast<cIHBCursor**>(held.AsPPVoidParam())));
    EXPECT_FALSE(held->IsLoaded());
    cJXAutoRefCount<cIHBCursor> asked;
    ASSERT_TRUE(resource->QueryInterface(cIHBCursor::kIID, asked.AsPPVoidParam()));
    EXPECT_EQ(asked, held) << "the cursor interface is the held cursor's";
    // A null out pointer must be refused before it is written, for the interface passed on to the
    // cursor, for the resource's own and for the unknown 0x1234 alike.
    for (uint32 iid : {cIHBCursor::kIID, cIHBCursorResource::kIID, cIHBPersistResource::kIID, 0x1234u})
        EXPECT_FALSE(resource->QueryInterface(iid, nullptr)) << std::hex << iid;
    EXPECT_FALSE(resource->LoadFromSerialRecord(nullptr));

    resource->SetCursor(nullptr);
    // Without a cursor, GetCursor must report failure, not success with a null pointer.
    EXPECT_FALSE(resource->GetCursor(reinterpret_cast<cIHBCursor**>(held.AsPPVoidParam())));
}
