/*
 * Exercises the game's shared helper functions, from folder lookup and text trimming to messages
 * and resource files, checking results against the filesystem, the log and hand-made fakes. Each
 * test builds on the AppSettingsTest fixture, whose environment, folder tree and framework it
 * changes step by step, so the steps within a test depend on their order. The WL service pointers
 * are global: a test first calls a helper with the pointer empty, then points it at a local fake,
 * and clears it again before that fake goes out of scope.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "HBFrame/Tools/HBLog/cIOutputBackEnd.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQMLib/Utility/VQMCreateHBLog.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Utility/cProcessMemInfo.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using UtilityTest = AppSettingsTest;
} // namespace

TEST_F(UtilityTest, ThePlayersFolderIsInTheDocumentsFolder)
{
    cJXString folder;
    // With false the call only works out the name, so the folder must still be absent afterwards.
    VQMGetUserDataDirectory(folder, false);
    EXPECT_EQ(std::string(folder.ToChar()), Path("Documents/Quellmark 4/"));
    EXPECT_FALSE(std::filesystem::exists(Path("Documents/Quellmark 4")));

    // Made with its missing parents.
    mEnvironment.Set("XDG_DOCUMENTS_DIR", Path("new/Documents").c_str());
    VQMGetUserDataDirectory(folder, true);
    EXPECT_EQ(std::string(folder.ToChar()), Path("new/Documents/Quellmark 4/"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("new/Documents/Quellmark 4")));

    // Never in a home folder that is not there: the data folder serves.
    mEnvironment.Set("XDG_DOCUMENTS_DIR", Path("gone/Documents").c_str());
    mEnvironment.Set("HOME", Path("gone").c_str());
    VQMGetUserDataDirectory(folder, true);
    // Creation was asked for, yet not even the missing home folder may appear.
    EXPECT_FALSE(std::filesystem::exists(Path("gone")));
    // The next step falls back on HOME, so it has to name an existing folder again.
    mEnvironment.Set("HOME", Path("home").c_str());

    // Without the documents folder from the environment, the home folder's.
    mEnvironment.Set("XDG_DOCUMENTS_DIR", nullptr);
    VQMGetUserDataDirectory(folder, false);
    EXPECT_EQ(std::string(folder.ToChar()), Path("home/Documents/Quellmark 4/"));

    // A folder that cannot be made gives the game's data folder.
    WriteBytes("file", "");
    // A plain file stands where the documents folder should be, so no folder can be made beneath
    // it.
    mEnvironment.Set("XDG_DOCUMENTS_DIR", Path("file").c_str());
    VQMGetUserDataDirectory(folder, true);
    EXPECT_EQ(std::string(folder.ToChar()), Path("data/"));
}

TEST_F(UtilityTest, ALogFileLetsThroughTheGroupsItNames)
{
    const cJXString path(Path("groups.txt").c_str());
    // The whole text is both the list of groups and the name under which the output is found
    // below, so the lookup must repeat it exactly. The leading blank and the empty entry between
    // two commas are tolerated.
    ASSERT_TRUE(VQMCreateHBLog(path, cJXString(" Sound , 3 Graphics, \"Sim City\",, 5 all"), true, false));
    cJXAutoRefCount<nHBLog::cIOutputBackEnd> backEnd;
    ASSERT_TRUE(mLog->GetOutputBackEnd(" Sound , 3 Graphics, \"Sim City\",, 5 all",
                                       reinterpret_cast<nHBLog::cIOutputBackEnd**>(backEnd.AsPPVoidParam())));
    // "all" comes last and sets every group's threshold.
    EXPECT_EQ(backEnd->GetOutputLevel("Sound"), 5);
    // Terrain is not named in the list; it gets 5 from "all" alone.
    EXPECT_EQ(backEnd->GetOutputLevel("Terrain"), 5);

    ASSERT_TRUE(VQMCreateHBLog(path, cJXString("Sound, 3 Graphics, \"Sim City\""), true, true));
    ASSERT_TRUE(mLog->GetOutputBackEnd("Sound, 3 Graphics, \"Sim City\"",
                                       reinterpret_cast<nHBLog::cIOutputBackEnd**>(backEnd.AsPPVoidParam())));
    // A group named without a number gets the highest int as its level, Graphics gets the 3
    // written before it, and a group that is not named stays at 0. The quotes let a name hold a
    // blank.
    EXPECT_EQ(backEnd->GetOutputLevel("Sound"), 0x7FFFFFFF);
    EXPECT_EQ(backEnd->GetOutputLevel("Graphics"), 3);
    EXPECT_EQ(backEnd->GetOutputLevel("Sim City"), 0x7FFFFFFF);
    EXPECT_EQ(backEnd->GetOutputLevel("Terrain"), 0);

    // One name, one output; and none without the log service.
    EXPECT_FALSE(VQMCreateHBLog(path, cJXString("Sound, 3 Graphics, \"Sim City\""), true, true));
    // "Other" has not been used as a name yet, so the refusal after this comes from the absent
    // service and not from a name already taken.
    mFramework->RemoveSystemService(mLog);
    EXPECT_FALSE(VQMCreateHBLog(path, cJXString("Other"), true, true));
}

TEST_F(UtilityTest, TextIsCutOnlyBetweenWholeCharacters)
{
    // The accented letter takes two bytes, so the text is three bytes long. A limit of 2 would
    // fall inside that letter, and only "a" is kept. Likewise two three-byte signs under a limit
    // of 5 leave one sign, 3 bytes.
    const std::string letterAndAccent = "a\xC3\xA9";
    const struct
    {
        std::string text;
        // Counted in bytes, not in characters.
        uint32 limit;
        std::string kept;
    } cases[] = {
        {letterAndAccent, 2, "a"},
        {letterAndAccent, 3, letterAndAccent},
        {letterAndAccent, 1, "a"},
        {letterAndAccent, 0, ""},
        {"", 5, ""},
        {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text + " to " + std::to_string(c.limit));
        cJXString inPlace(c.text.c_str());
        // The result tells whether anything was cut: true for limit 2, false for limit 3, where
        // the text just fits.
        EXPECT_EQ(VQMLimitStringLength(inPlace, c.limit), c.kept != c.text);
        EXPECT_EQ(std::string(inPlace.ToChar()), c.kept);
        const cJXString source(c.text.c_str());
        // Old content in the target must be replaced even when nothing is kept, as with the empty
        // text.
        cJXString copy("stale");
        VQMLimitStringLength(source, copy, c.limit);
        EXPECT_EQ(std::string(copy.ToChar()), c.kept);
        cJXString same(c.text.c_str());
        // Source and target may be the same string, so the function must not clear the target
        // before it has read the source.
        VQMLimitStringLength(same, same, c.limit);
        EXPECT_EQ(std::string(same.ToChar()), c.kept);
    }
}

TEST_F(UtilityTest, FileNamesLoseUnsafeCharactersAndSpareBlanks)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  Big  City? ", "Big City"},
        {"a/b\\c|d\"e*f", "abcdef"},
        {"\tTown\t", "Town"},
        {"a   b", "a b"},
    };
    for (const auto& [text, name] : cases)
    {
        cJXString out;
        VQMSanitizeFileName(cJXString(text), out);
        EXPECT_STREQ(out.ToChar(), name) << text;
    }
}

TEST_F(UtilityTest, MoneyCarriesTheGameCurrencySignInTheLanguagesForm)
{
    cJXString money("stale");
    VQMMakeMoneyString(-1234567, money);
    // Without a language manager the target is left untouched rather than emptied.
    EXPECT_STREQ(money.ToChar(), "stale") << "no language manager";
    AddLanguageManager();
    VQMMakeMoneyString(-1234567, money);
    // The minus sign stands before the currency sign. The literal is split because a hex escape
    // takes in every hex digit that follows it, so the 1 would otherwise become part of the
    // escape.
    EXPECT_STREQ(money.ToChar(), "-\xC2\xA7"
                                 "1,234,567");
    VQMMakeFormattedMoneyString(12.5, money, cJXString("%.2f"));
    EXPECT_STREQ(money.ToChar(), "\xC2\xA7"
                                 "12.50");
}

TEST_F(UtilityTest, MessagesGoThroughMessageServer2)
{
    cUncounted<cIHBUnknown> object;
    EXPECT_FALSE(VQMPostMessage2(0x1234, 1, 2, 3, 4, &object));
    // There is no result to check here; without a server the call just has to return.
    VQMSendProgressMessage(50, cJXString("Loading"));

    cFakeMessageServer2 server;
    WL::spMS2 = &server;
    EXPECT_TRUE(VQMPostMessage2(0x1234, 1, 2, 3, 4, &object));
    EXPECT_TRUE(VQMSendMessage2(0x5678, 5, 6, 7, 8, nullptr));
    cJXString text("Loading");
    VQMSendProgressMessage(50, text);
    // Changed after sending, so that the last check can tell a copied text from a shared one.
    text.FromChar("changed");
    WL::spMS2 = nullptr;

    ASSERT_EQ(server.mPosted.size(), 1u);
    cIHBMessage2Standard* posted = server.mPosted[0];
    EXPECT_EQ(posted->GetType(), 0x1234u);
    EXPECT_EQ(
        std::vector<uint64>({posted->GetData1(), posted->GetData2(), posted->GetData3(), posted->GetData4()}),
        std::vector<uint64>({1, 2, 3, 4}));
    EXPECT_EQ(posted->GetIHBUnknown(), &object);
    // Posted and sent messages are noted apart. The progress message is sent, not posted, and so
    // comes second here, after the direct send.
    ASSERT_EQ(server.mSent.size(), 2u);
    EXPECT_EQ(server.mSent[0]->GetType(), 0x5678u);
    cIHBMessage2Standard* progress = server.mSent[1];
    EXPECT_EQ(progress->GetType(), kVQMProgressMessage);
    EXPECT_EQ(progress->GetData1(), 50u);
    cJXAutoRefCount<cIHBString> carried;
    ASSERT_TRUE(progress->GetString(cIHBString::kIID, carried.AsPPVoidParam()));
    EXPECT_STREQ(carried->ToChar(), "Loading") << "the message keeps its own copy";
}

TEST_F(UtilityTest, AResourceOpensAsAFileOfItsRecord)
{
    // The resource manager's classes, the record-as-file among them.
    ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
    const cJoinedDirector classes(GetHBResManCOMDirector());
    cRecordingResourceManager resources;
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    package->Init();
    package->SetPath(cJXString(Path("data/resources.dat").c_str()));
    ASSERT_TRUE(package->Open(true, true));
    const cHBPersistResourceKey key{1, 2, 3};
    // Five bytes, without the terminating zero; the zeroed buffer of eight supplies it when the
    // text is read back.
    ASSERT_TRUE(package->WriteRecord(key, const_cast<char*>("bytes"), 5));
    resources.RegisterDBSegment(*package);

    // An address that is not null and must never be followed: finding null afterwards proves that
    // a failed call clears the pointer.
    cIHBFile* file = reinterpret_cast<cIHBFile*>(1);
    EXPECT_FALSE(VQMGetResourceAsFile(key, &file, false)) << "no resource manager";
    EXPECT_EQ(file, nullptr);
    WL::spRM = &resources;
    // Differs from the written key in the last number only, so no record matches.
    EXPECT_FALSE(VQMGetResourceAsFile({1, 2, 4}, &file, false));
    EXPECT_EQ(file, nullptr);
    ASSERT_TRUE(VQMGetResourceAsFile(key, &file, false));
    char bytes[8] = {};
    EXPECT_TRUE(file->Read(bytes, 5));
    EXPECT_STREQ(bytes, "bytes");
    // The caller holds a reference to the file and has to close it and give it up.
    file->Close();
    file->Release();

    // One exemplar property, looked up without holding the exemplar.
    cFakeExemplar exemplar({cIKZResExemplar::kType, 7, 8});
    exemplar.mProperties.AddProperty(0x100, uint32(42), false);
    resources.mObjects[{cIKZResExemplar::kType, 7, 8}] = &exemplar;
    // Both sides must be the very same property, not an equal copy. The next two lookups fail on
    // an unknown property and on an unknown exemplar.
    EXPECT_EQ(VQMGetExemplarProperty(7, 8, 0x100), exemplar.mProperties.GetProperty(0x100));
    EXPECT_EQ(VQMGetExemplarProperty(7, 8, 0x101), nullptr);
    EXPECT_EQ(VQMGetExemplarProperty(7, 9, 0x100), nullptr);
    WL::spRM = nullptr;
    EXPECT_EQ(VQMGetExemplarProperty(7, 8, 0x100), nullptr);
    // The segment leaves the manager before it is closed, so the manager does not list a closed
    // package.
    resources.UnregisterDBSegment(*package);
    package->Close();
    // Pairs with RealInit at the top of the test.
    mFramework->GetCOMObject()->RealShutdown();
}

TEST_F(UtilityTest, PlatformAnswersThatStandForMissingFacilities)
{
    // Checked at compile time; the value fits four rotations to each zoom: 2 * 4 + 3 = 11.
    static_assert(VQMZoomAndRotationToIndex(2, 3) == 11);
    cJXString out("kept");
    EXPECT_FALSE(VQMGetSystemFontsDirectory(out));
    EXPECT_STREQ(out.ToChar(), "kept");
    cProcessMemInfo info;
    // A value other than zero, so the zero below shows that the call wrote the field.
    info.mRAM = 5;
    EXPECT_TRUE(GetProcessMemInfo(&info));
    EXPECT_EQ(info.mRAM, 0u);

    mEnvironment.Set("XDG_DESKTOP_DIR", Path("Desktop").c_str());
    VQMGetDesktopDirectory(out);
    EXPECT_EQ(std::string(out.ToChar()), Path("Desktop/"));
}
