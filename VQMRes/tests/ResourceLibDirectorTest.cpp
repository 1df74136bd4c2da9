/*
 * Checks that the library's director makes its classes through the registry and does its work once
 * started. SetUp initialises the framework's registry and joins both the resource manager's
 * director and the library's, but starts neither. PreAppInit needs a running resource manager, so
 * the last test starts the manager's director first, then calls PreAppInit and OnStart on the
 * library's.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMRes/Exemplars/cIKZExemplarCache.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cIKZResKeyTable.h"
#include "VQMRes/Exemplars/cVQMResourceLibCOMDirector.h"
#include "VQMRes/Parser/cIFileParser.h"
#include "VQMRes/tests/JoinResourceLibDirector.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ResourceLibDirector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Registry()->RealInit());
        // A static initialiser runs once per process, so the director is added for the first test
        // and not again for later ones. The comma expression just gives the flag a value.
        static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(GetHBResManCOMDirector()), true);
        (void)sAdded;
        JoinResourceLibDirector();
    }
    void TearDown() override { Registry()->RealShutdown(); }

    cIHBCOM* Registry() { return mFramework->GetCOMObject(); }

    TestFramework mFramework;
};

TEST_F(ResourceLibDirector, TheRegistryMakesEveryClassOfTheLibrary)
{
    EXPECT_EQ(GetVQMResourceLibCOMDirector()->GetDirectorID(), 0x84FE3294u);
    const struct
    {
        uint32 classID;
        uint32 iid;
    } classes[] = {
        {0x453429B3, cIHBPersistResourceFactory::kIID},
        {0x453429B4, cIHBPersistResourceFactory::kIID},
        {0x053429C8, cIHBPersistResourceFactory::kIID},
        {0x252EA0DF, cIKZExemplarCache::kIID},
        {0x67336285, cIKZResKeyTable::kIID},
        {0x5CF9459A, nKZRes::cIFileParser::kIID},
        {0x69B6F01C, cIHBPersistResourceFactory::kIID},
    };
    for (const auto& c : classes)
    {
        cIHBUnknown* object = nullptr;
        EXPECT_TRUE(Registry()->GetClassObject(c.classID, c.iid, reinterpret_cast<void**>(&object)))
            << std::hex << c.classID;
        // EXPECT_TRUE lets the loop go on after a failure, so the pointer may still be null here.
        if (object)
            object->Release();
    }
}

TEST_F(ResourceLibDirector, WithoutAResourceManagerTheFactoriesStayUnbound)
{
    // SetUp has added the manager's director but nothing has called its OnStart, so there is no
    // manager to bind factories to.
    EXPECT_FALSE(GetVQMResourceLibCOMDirector()->PreAppInit());
}

TEST_F(ResourceLibDirector, OnceStartedTheCacheAnswersAndExemplarsLoadThroughTheFactory)
{
    ASSERT_TRUE(GetHBResManCOMDirector()->OnStart(Registry()));
    ASSERT_TRUE(GetVQMResourceLibCOMDirector()->PreAppInit());
    ASSERT_TRUE(GetVQMResourceLibCOMDirector()->OnStart(Registry()));
    cJXSysServPtr<cIKZExemplarCache, cIKZExemplarCache::kIID, cIKZExemplarCache::kServiceID> cache;
    EXPECT_TRUE(cache);

    cJXSysServPtr<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                  cIHBPersistResourceManager::kServiceID>
        manager;
    ASSERT_TRUE(manager);
    const cHBPersistResourceKey key(cIKZResExemplar::kType, 1, 2);
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment(3));
    const std::string record =
        "EQZT1###\r\nParentCohort=Key:{0x00000000,0x00000000,0x00000000}\r\nPropCount=0x00000000\r\n";
    segment->Put(key, std::vector<uint8>(record.begin(), record.end()));
    manager->RegisterDBSegment(*segment);
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    EXPECT_TRUE(manager->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr));
    // Done while segment is still held, because the manager can live on after this test body until
    // TearDown.
    manager->UnregisterDBSegment(*segment);
    // The director is a hook by this point, so adding it again is refused. It is then removed,
    // since the director is shared between tests while the framework belongs to one.
    EXPECT_FALSE(mFramework->AddHook(GetVQMResourceLibCOMDirector())) << "already a hook";
    mFramework->RemoveHook(GetVQMResourceLibCOMDirector());
}
} // namespace
