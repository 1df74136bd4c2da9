/*
 * Builds small packages in a temporary folder and reads them through one segment that spans the
 * whole folder tree. MakePackage writes and closes each package first, since OpenFolder collects
 * what it finds on disk at that moment and leaves the result in mOpened. The checks cover which
 * package answers a shared key, what is skipped, and which changes the read-only folder refuses.
 */
#include "HBFrame/Persist/cHBPersistDBSegmentMultiPackedFiles.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/tests/PackageFolder.h"

#include <filesystem>

namespace
{
class MultiPackedFiles : public PackageFolder
{
protected:
    // A second call with the same name adds to the existing package, which is how a.dat comes to
    // hold two records.
    void MakePackage(std::string_view name, const Key& key, const std::string& bytes)
    {
        Package package = Open(name, true);
        ASSERT_TRUE(Put(*package, key, bytes));
        ASSERT_TRUE(package->Close());
    }

    cJXAutoRefCount<cHBPersistDBSegmentMultiPackedFiles> OpenFolder()
    {
        cJXAutoRefCount<cHBPersistDBSegmentMultiPackedFiles> folder(
            new cHBPersistDBSegmentMultiPackedFiles());
        const cJXString path(Folder().c_str());
        folder->Init(7, &path, false);
        mOpened = folder->Open(true, false);
        return folder;
    }
};

TEST_F(MultiPackedFiles, LaterPackageAnswersASharedKey)
{
    const Key shared{1, 2, 3};
    MakePackage("a.dat", shared, "from a");
    MakePackage("a.dat", {1, 2, 4}, "only a");
    std::filesystem::create_directory(Path("sub"));
    MakePackage("sub/b.dat", shared, "from b");
    WriteBytes("c.dat",
               "not a package at all, just text that happens to be long enough" + std::string(64, '.'));
    WriteBytes("d.txt", "");

    auto folder = OpenFolder();
    ASSERT_TRUE(mOpened);
    // Only a.dat and sub/b.dat count: c.dat has no package header and d.txt is empty.
    EXPECT_EQ(folder->GetSegmentCount(), 2u);
    std::string bytes(6, '\0');
    uint32 size = 6;
    EXPECT_EQ(folder->ReadRecord(shared, bytes.data(), size), 6u);
    EXPECT_EQ(bytes, "from b");
    EXPECT_EQ(folder->GetRecordCount(nullptr), 2u);
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList());
    // Two keys from a.dat and one from sub/b.dat: the shared key counts once per package here, but
    // once in GetRecordCount.
    EXPECT_EQ(folder->GetResourceKeyList(keys, nullptr), 3u);

    cIHBPersistDBRecord* record = nullptr;
    EXPECT_FALSE(folder->CreateNewRecord({9, 9, 9}, &record));
    EXPECT_FALSE(folder->SetPath(cJXString("/elsewhere")));
    ASSERT_TRUE(folder->OpenRecord({1, 2, 4}, &record, 1));
    EXPECT_EQ(record->GetSize(), 6u);
    EXPECT_TRUE(folder->CloseRecord(&record));

    folder->RemovedResource(shared, nullptr);
    // Removal hides the key in both packages, not just in the one that answered it.
    EXPECT_FALSE(folder->TestForRecord(shared));
    EXPECT_EQ(folder->ConsolidateDatabaseRecords(JXPath("all.pkg"), nullptr), 3u);
}

TEST_F(MultiPackedFiles, OpensOnlyForReadingAndOnlyWithAPackage)
{
    WriteBytes("c.dat", "text");
    auto folder = OpenFolder();
    EXPECT_FALSE(mOpened);
    MakePackage("a.dat", {1, 1, 1}, "x");
    EXPECT_FALSE(folder->Open(true, true));
    EXPECT_TRUE(folder->Open(true, false));
}
} // namespace
