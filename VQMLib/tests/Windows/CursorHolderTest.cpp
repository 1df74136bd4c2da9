/*
 * Checks how a cursor holder loads from a resource record or from a file. The fixture writes one
 * good and one broken record to a package, registers it with a resource manager and publishes that
 * in WL::spRM. Temporary files are sent to a folder of the test's own, so a leftover shows.
 */
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Jaxell/System/CursorFileBuilder.h"
#include "HBFrame/Jaxell/System/cIHBCursor.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "VQMLib/Windows/cWLCursor.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <filesystem>

namespace
{
// A package of cursor records registered with the resource manager, and a
// graphics system to make the cursors' images.
class CursorHolder : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        ASSERT_TRUE(mFramework.Start(new cTestGraphicSystem));
        std::filesystem::create_directory(Path("tmp"));
        mEnvironment.Set("TMPDIR", Path("tmp").c_str());
        mPackage = Open("cursors.dat", false, true);
        const std::vector<uint8> file = BuildCursorFile(
            {}, [](uint32, uint32) { return 3; }, [](uint32, uint32) { return false; });
        // Instance 2 of group 1 is a real cursor file, instance 3 is plain text, and instance 9,
        // used below, doesn't exist.
        ASSERT_TRUE(Put(*mPackage, {cWLCursor::kResourceType, 1, 2}, std::string(file.begin(), file.end())));
        ASSERT_TRUE(Put(*mPackage, {cWLCursor::kResourceType, 1, 3}, "not a cursor"));
        mManager = new cHBPersistResourceManager;
        mManager->RegisterDBSegment(*mPackage);
        WL::spRM = mManager;
    }

    // Undoes SetUp backwards: the manager is unpublished, then lets go of the package before it is
    // closed.
    void TearDown() override
    {
        WL::spRM = nullptr;
        mManager->UnregisterDBSegment(*mPackage);
        mPackage->Close();
        SaveTest::TearDown();
    }

    bool TemporaryFolderIsEmpty() const { return std::filesystem::is_empty(Path("tmp")); }

    ScopedEnvironment mEnvironment;
    Segment mPackage;
    cJXAutoRefCount<cHBPersistResourceManager> mManager;
};
} // namespace

TEST_F(CursorHolder, LoadsARecordThroughATemporaryFileThatIsRemoved)
{
    cWLCursor byGroup(1, 2);
    ASSERT_NE(byGroup.GetCursor(), nullptr);
    EXPECT_TRUE(byGroup.GetCursor()->IsLoaded());
    // The address is kept to show that a second Load succeeds without replacing the cursor.
    cIHBCursor* held = byGroup.GetCursor();
    EXPECT_TRUE(byGroup.Load());
    EXPECT_EQ(byGroup.GetCursor(), held) << "a held cursor is kept";

    cWLCursor byKey(cHBPersistResourceKey(0, 1, 2));
    EXPECT_NE(byKey.GetCursor(), nullptr) << "type 0 is the cursor type";
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(CursorHolder, HoldsNothingForAMissingOrUnreadableRecord)
{
    cWLCursor missing(1, 9);
    EXPECT_EQ(missing.GetCursor(), nullptr);
    EXPECT_FALSE(missing.Load());
    // This record is found but can't be read as a cursor. The holder ends up empty, and the
    // temporary file must be gone all the same.
    cWLCursor unreadable(1, 3);
    EXPECT_EQ(unreadable.GetCursor(), nullptr);
    EXPECT_TRUE(TemporaryFolderIsEmpty());

    // A file is kept whatever its loading gave.
    cWLCursor file(cJXString(Path("none.cur").c_str()));
    ASSERT_NE(file.GetCursor(), nullptr);
    EXPECT_FALSE(file.GetCursor()->IsLoaded());
}
