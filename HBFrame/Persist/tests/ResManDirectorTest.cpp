/*
 * Exercises the resource library through the class registry instead of constructing its classes
 * directly. The director is started and must make the resource manager available as a service,
 * each listed class ID must yield an object with its interface, and a segment over a folder must
 * find a record that another segment class wrote there. The fixture initialises the registry
 * before each test body and shuts it down afterwards.
 */
#include "HBFrame/Jaxell/Files/cIHBCompressor.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Persist/cIHBDBSerialRecordAsIHBFile.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cIHBPersistReader.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Persist/cIHBPersistSurveyorWriter.h"
#include "HBFrame/Persist/tests/RegisteredClasses.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
TEST_F(RegisteredClasses, TheDirectorStartsTheResourceManager)
{
    EXPECT_EQ(GetHBResManCOMDirector()->GetDirectorID(), 0xC3CAEC3Bu);
    ASSERT_TRUE(GetHBResManCOMDirector()->OnStart(Registry()));
    // The pointer gets no help from OnStart's caller: it has to find the manager by service ID, so
    // it is non-null only if the service can be looked up.
    cJXSysServPtr<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                  cIHBPersistResourceManager::kServiceID>
        manager;
    EXPECT_TRUE(manager);
}

TEST_F(RegisteredClasses, TheRegistryCreatesEveryClassOfTheResourceLibrary)
{
    const struct
    {
        uint32 classID;
        uint32 iid;
    } classes[] = {
        {0x0A32C0DA, cIHBDBSerialRecordAsIHBFile::kIID},
        {0x090F8619, cIHBPersistDBSegment::kIID},
        {0x086D4A89, cIHBPersistDBSegment::kIID},
        {0xA079CE1B, cIHBPersistDBSegmentDirectoryFiles::kIID},
        {0x656B8F2D, cIHBPersistResourceKeyList::kIID},
        {0x00436EB4, cIHBPersistResourceFactory::kIID},
        {0x656B8F27, cIHBPersistResourceManager::kIID},
        {0x02AE197F, cIHBPersistResourceFactory::kIID},
        {0xBB194C78, cIHBPersistSurveyorWriter::kIID},
        {0x5B101E6B, cIHBPersistReader::kIID},
        {0xBB100367, cIHBPersistWriter::kIID},
        {0x3B0AB2B4, cIHBPersistWriter::kIID},
        {0x035990A3, cIHBCompressor::kIID},
        {0x0A63DF8C, cIHBPersistResourceFactory::kIID},
    };
    for (const auto& c : classes)
    {
        cIHBUnknown* object = nullptr;
        EXPECT_TRUE(Registry()->GetClassObject(c.classID, c.iid, reinterpret_cast<void**>(&object)))
            << std::hex << c.classID;
        if (object)
            object->Release();
        // The refusal must come from the interface ID, because the same class ID has just been
        // requested with a valid one. The variable may still hold the pointer released above, so
        // it is not read again.
        EXPECT_FALSE(Registry()->GetClassObject(c.classID, 0x7E57FFFF, reinterpret_cast<void**>(&object)))
            << "an interface the class lacks, " << std::hex << c.classID;
    }
}
TEST_F(RegisteredClasses, AMultiPackageSegmentMakesItsPackagesThroughTheRegistry)
{
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/qm-multi-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer. The template must end in them, which is why the slash is appended only afterwards.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    folder += '/';
    const cHBPersistResourceKey key(1, 2, 3);

    cJXAutoRefCount<cIHBPersistDBSegment> package;
    ASSERT_TRUE(Registry()->GetClassObject(0x086D4A89, cIHBPersistDBSegment::kIID, package.AsPPVoidParam()));
    package->Init();
    package->SetPath(cJXString((folder + "one.dat").c_str()));
    ASSERT_TRUE(package->Open(true, true));
    // The length of 5 covers the letters of "bytes" without the terminating zero.
    ASSERT_TRUE(package->WriteRecord(key, const_cast<char*>("bytes"), 5));
    ASSERT_TRUE(package->Close());

    cJXAutoRefCount<cIHBPersistDBSegment> multi;
    ASSERT_TRUE(Registry()->GetClassObject(0x090F8619, cIHBPersistDBSegment::kIID, multi.AsPPVoidParam()));
    multi->Init();
    // This segment is given the folder, not one.dat, so it must discover the package itself.
    multi->SetPath(cJXString(folder.c_str()));
    ASSERT_TRUE(multi->Open(true, false));
    EXPECT_TRUE(multi->TestForRecord(key));
    multi->Close();
    std::filesystem::remove_all(folder);
}
} // namespace
