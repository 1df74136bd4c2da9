/*
 * Checks the text shown for properties whose value is a resource key: a file name when the key
 * leads to a loose file, or a message that spells out the key when it does not. SetUp writes two
 * small files, opens their folder as a segment, registers that with a manager and puts the manager
 * in the shared accessor. Tests then ask for a text by property id and key.
 */
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Editors/cKZPropertyView.h"
#include "VQMRes/tests/Editors/IngredientsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The same number as the prefix of the first file written in SetUp, so that file's name carries
// the group of the segment.
constexpr uint32 kFolderGroup = 0x1234;
constexpr uint32 kImageType = 0x856DDBAC;

// The rows differ in the last field, the display kind, which decides what sort of resource the key
// is taken for and how a failure is worded.
constexpr const char* kResourceTextProperties = R"([Properties]
0x50=UINT32,3,0,1,Picture,"",0,0x68727736,
0x51=UINT32,3,0,1,Caption,"",0,0xC73B723F,
0x52=UINT32,3,0,1,Building,"",0,0xC77C3528,
)";

// A folder of loose files registered as segment 0x1234 of a resource
// manager that the catalog's texts reach.
struct ResourceTexts : TempFolder
{
    void SetUp() override
    {
        TempFolder::SetUp();
        WriteBytes("00001234_Bridge.bmp", "image");
        WriteBytes("Bridge.bmp", "image");
        segment->Init();
        segment->SetSegmentID(kFolderGroup);
        segment->SetDefaultGroupId(kFolderGroup);
        // Gives files ending in bmp the image type. It is set before the folder is opened, like
        // the ids above it.
        segment->AddExtensionAssociation(kImageType, cJXString("bmp"));
        segment->SetAllowTextAsKey(true);
        ASSERT_TRUE(segment->SetPath(JXPath("")));
        ASSERT_TRUE(segment->Open(true, true));
        ASSERT_TRUE(manager->RegisterDBSegment(*segment));
        WL::spRM = manager;
    }
    void TearDown() override
    {
        // Cleared first, so nothing can reach the manager while it is being taken apart. The
        // folder goes last, after the segment that reads it has shut down.
        WL::spRM = nullptr;
        manager->UnregisterDBSegment(*segment);
        segment->Shutdown();
        manager->Shutdown();
        TempFolder::TearDown();
    }
    std::string Text(uint32 id, const cHBPersistResourceKey& key)
    {
        // The key structure starts with the type, but the value must start with the group, so the
        // two are swapped here.
        const uint32 triple[] = {key.group, key.type, key.instance};
        cJXVariant value;
        value.RefUint32(triple, 3);
        cJXString text;
        cKZPropertyView::GetPropertyValueStr(id, value, text);
        return text.ToChar();
    }
    // Asks the segment for the key of a file, so tests need not know how it turns a name into an
    // instance. The name is given without its extension.
    cHBPersistResourceKey KeyOf(const char* name)
    {
        cHBPersistResourceKey key;
        EXPECT_TRUE(segment->GetKeyFromFileName(cJXString(name), cJXString("bmp"), key)) << name;
        return key;
    }

    cIngredientsFile catalog{kResourceTextProperties};
    cJXAutoRefCount<cHBPersistResourceManager> manager{new cHBPersistResourceManager};
    cJXAutoRefCount<cHBDBSegmentDirectoryFiles> segment{new cHBDBSegmentDirectoryFiles};
};

TEST_F(ResourceTexts, LooseFilesShowByNameWithoutTheirKeyPrefix)
{
    // The prefix 00001234_ is left out, so both files show the same name although they are
    // separate files.
    EXPECT_EQ(Text(0x50, KeyOf("00001234_Bridge")), "Bridge.bmp");
    EXPECT_EQ(Text(0x50, KeyOf("Bridge")), "Bridge.bmp");
    // The type and group fit the segment, but no file has instance 0x777. The message lists the
    // group first, the key here the type.
    EXPECT_EQ(Text(0x50, {kImageType, kFolderGroup, 0x777}),
              "Missing Res Key: G:00001234 T:856DDBAC I:00000777");
}

TEST_F(ResourceTexts, KeysThatDoNotResolveSayWhichKeyTheyHold)
{
    // One key under two properties: only the display kind differs, and with it the opening words
    // of the message.
    const cHBPersistResourceKey key(0x2026960B, 0xAB, 0xCD);
    EXPECT_EQ(Text(0x51, key), "Invalid String Res key: G:000000AB T:2026960B I:000000CD");
    EXPECT_EQ(Text(0x52, key), "Invalid Exemplar Res Key: G:000000AB T:2026960B I:000000CD");
}
} // namespace
