/*
 * Checks how cJXIniFile reads, lists and rewrites ini text, mostly on small files put into the
 * fixture's folder. Reading tests open an ini object on a path or a file object and compare its
 * answers with expected values. Enumerations pass their results to CollectPair, which fills the
 * Pairs vector handed over as the context pointer. Writing tests also compare the raw bytes on
 * disk, so the exact place of an entry, its spelling and the blank lines around it are pinned too.
 * Where a caller's counted file is used, the ini object has to be gone before the last Release is
 * checked.
 */
#include "HBFrame/Jaxell/Files/cJXMemoryFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using IniFileTest = TempFolder;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The context must point to a Pairs, because the cast is unchecked. Both texts are copied into
// std::string, so the collected pairs do not depend on the callback's arguments after it returns.
void CollectPair(const cJXString& key, const cJXString& value, void* context)
{
    static_cast<Pairs*>(context)->emplace_back(key.ToChar(), value.ToChar());
}

// Every kind of line the reader must tell apart.
constexpr const char* kMixedFile = "; comment\n"
                                   "[Video]\n"
                                   "  Width = 1024 \n"
                                   "\tName  =  two  words ; tail \n"
                                   "a=b=c\n"
                                   "\n\n"
                                   "no equals sign\n"
                                   "dup = first\n"
                                   "dup = second\n"
                                   "Empty =\n"
                                   "[]\n"
                                   "after = hidden by the nameless header\n"
                                   "[video]\n"
                                   "second = never seen\n"
                                   "[Audio]\r\n"
                                   "Volume=7\r\n"
                                   "  ; Muted = 1\r\n"
                                   "Last = end";

// The entries of kMixedFile as the reader must find them.
void ExpectMixedEntries(cJXIniFile& ini)
{
    // A missing entry (nullopt) and an entry with an empty value ("") are different results:
    // "Empty =" is found and gives "". "after" is missing because the nameless header ends
    // [Video], and "second" because a later [video] does not add to the first one. The "; Muted"
    // row shows that a comment line cannot be reached even by spelling out its semicolon.
    const struct
    {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"Video", "Width", "1024"},
        {"video", "WIDTH", "1024"},
        {"VIDEO", "width", "1024"},
        {"Video", "name", "two  words ; tail"},
        {"Video", "a", "b=c"},
        {"Video", "dup", "first"},
        {"Video", "empty", ""},
        {"Video", "after", std::nullopt},
        {"Video", "second", std::nullopt},
        {"Audio", "volume", "7"},
        {"Audio", "Muted", std::nullopt},
        {"Audio", "; Muted", std::nullopt},
        {"Audio", "last", "end"},
        {"Missing", "Width", std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        // The preset text shows that a failed read leaves the caller's string as it was, so
        // callers can put a default there first.
        cJXString value("untouched");
        EXPECT_EQ(ini.ReadEntry(c.section, c.key, value), c.value.has_value());
        EXPECT_STREQ(value.ToChar(), c.value.value_or("untouched").c_str());
    }
}

TEST_F(IniFileTest, ReadsEntriesByCaseInsensitiveSectionAndKey)
{
    WriteBytes("mixed.ini", kMixedFile);
    cJXIniFile ini(JXPath("mixed.ini"));
    ExpectMixedEntries(ini);
}

TEST_F(IniFileTest, ReadsSettingsHeldInMemoryAndNeverWritesThem)
{
    // The string's length leaves out the closing NUL, so the memory file ends right after "Last =
    // end", just like the file on disk.
    const std::string text(kMixedFile);
    cJXAutoRefCount<cJXMemoryFile> file(new cJXMemoryFile(std::vector<uint8>(text.begin(), text.end())));
    cJXIniFile ini(file);
    ExpectMixedEntries(ini);
    // A write to settings held in memory has to report failure, and the read below must still give
    // 1024, not 800.
    EXPECT_FALSE(ini.WriteEntry("Video", "Width", "800"));
    cJXString value;
    EXPECT_TRUE(ini.ReadEntry("Video", "Width", value));
    EXPECT_STREQ(value.ToChar(), "1024");
}

TEST_F(IniFileTest, EnumeratesEntriesAsWrittenAndSectionsInByteOrder)
{
    WriteBytes("mixed.ini", kMixedFile);
    cJXIniFile ini(JXPath("mixed.ini"));
    Pairs entries;
    ASSERT_TRUE(ini.EnumEntries("VIDEO", CollectPair, &entries));
    // Keys come back in file order with their own spelling. Both "dup" lines are listed although
    // ReadEntry gives just the first, and "Empty" is left out because it has no value.
    EXPECT_EQ(entries, (Pairs{{"Width", "1024"},
                              {"Name", "two  words ; tail"},
                              {"a", "b=c"},
                              {"dup", "first"},
                              {"dup", "second"}}));
    EXPECT_FALSE(ini.EnumEntries("Missing", CollectPair, &entries));

    // The other enumeration also reports the key with an empty value, still
    // not the line without a key.
    Pairs withEmpty;
    ASSERT_TRUE(ini.EnumEntriesWithEmptyValues("VIDEO", CollectPair, &withEmpty));
    EXPECT_EQ(withEmpty, (Pairs{{"Width", "1024"},
                                {"Name", "two  words ; tail"},
                                {"a", "b=c"},
                                {"dup", "first"},
                                {"dup", "second"},
                                {"Empty", ""}}));
    EXPECT_FALSE(ini.EnumEntriesWithEmptyValues("Missing", CollectPair, &withEmpty));

    // "[ZETA]" repeats "[Zeta]" and is reported once, under the first spelling. A single blank is
    // a valid name, while "[]" and the unclosed "[open" give no section.
    WriteBytes("sections.ini", "[Zeta]\n[alpha]\n[ZETA]\n[Alphabet]\n[ ]\n[]\n[open\n");
    cJXIniFile sectionsIni(JXPath("sections.ini"));
    Pairs sections;
    ASSERT_TRUE(sectionsIni.EnumSections(CollectPair, &sections));
    // Sections arrive with an empty value. The blank (0x20) sorts before the letters, and "alpha"
    // comes before "Alphabet" because, once lowered, it is the shorter of two names with the same
    // start.
    EXPECT_EQ(sections, (Pairs{{" ", ""}, {"alpha", ""}, {"Alphabet", ""}, {"Zeta", ""}}));
    EXPECT_TRUE(sectionsIni.SectionExists(cJXString("zeta")));
    EXPECT_FALSE(sectionsIni.SectionExists(cJXString("open")));
}

// What the network data readers rely on, read through a file object as they
// open their resources: entries in file order with repeats, comment and
// half-empty lines left out; sections once each, ordered by their
// lower-cased bytes ('_' sorts before letters only after lowering).
TEST_F(IniFileTest, EnumeratesAFileObjectInTheOrderDataReadersRelyOn)
{
    WriteBytes("net.ini", "[RoadBridgeExemplars]\n"
                          "0x10 = 1,2,3,Arch\n"
                          ";0x11 = commented\n"
                          "= no key\n"
                          "0x12 =\n"
                          "0x10 = 4,5,6,Beam\r\n"
                          "[Road_Extra]\n"
                          "[ROADA]\n"
                          "[roadbridgeexemplars]\n"
                          "late = ignored\n");
    auto* file = new cJXFile(JXPath("net.ini"));
    // This reference belongs to the test and keeps the file alive after the ini object is gone, so
    // that Release can still be called on it.
    file->AddRef();
    {
        cJXIniFile ini(file);
        Pairs entries;
        ASSERT_TRUE(ini.EnumEntries("roadBRIDGEexemplars", CollectPair, &entries));
        EXPECT_EQ(entries, (Pairs{{"0x10", "1,2,3,Arch"}, {"0x10", "4,5,6,Beam"}}));
        Pairs sections;
        ASSERT_TRUE(ini.EnumSections(CollectPair, &sections));
        // Lowered, the fifth characters are '_' (0x5F), 'a' (0x61) and 'b' (0x62), which gives
        // this order. Folding to upper case instead would put ROADA first, since 'A' is 0x41.
        EXPECT_EQ(sections, (Pairs{{"Road_Extra", ""}, {"ROADA", ""}, {"RoadBridgeExemplars", ""}}));
    }
    // The inner scope has destroyed the ini object by now. A count of 0 shows that it gave back
    // every reference it took.
    EXPECT_EQ(file->Release(), 0u);
}

TEST_F(IniFileTest, ReadsNumbersAndBinaryData)
{
    WriteBytes("values.ini", "[v]\nn1 = 12abc\nn2 = -1\nn3 = +5\nn4 = abc\nn5 = 99999999999\n"
                             "b1 = 01ab\nb2 = 01A\nb3 = 0G\nb4 = \n");
    cJXIniFile ini(JXPath("values.ini"));
    // Leading digits are enough, so "12abc" gives 12. "99999999999" is above the int32 maximum of
    // 2147483647 and counts as a failure instead of being clamped, and n then keeps its starting
    // 0.
    const std::pair<const char*, std::optional<int32>> numbers[] = {
        {"n1", 12},           {"n2", -1},           {"n3", 5},
        {"n4", std::nullopt}, {"n5", std::nullopt}, {"none", std::nullopt}};
    for (const auto& [key, expected] : numbers)
    {
        SCOPED_TRACE(key);
        int32 n = 0;
        EXPECT_EQ(ini.ReadNumber("v", key, n), expected.has_value());
        EXPECT_EQ(n, expected.value_or(0));
    }

    // Two hex digits make one byte, so "01ab" gives 0x01 and 0xAB in either letter case. An odd
    // digit count ("01A"), a character that is no hex digit ("0G") and an empty value each give no
    // bytes at all, not a partial result.
    const std::pair<const char*, std::vector<uint8>> binaries[] = {
        {"b1", {0x01, 0xAB}}, {"b2", {}}, {"b3", {}}, {"b4", {}}, {"none", {}}};
    for (const auto& [key, expected] : binaries)
    {
        SCOPED_TRACE(key);
        // Starting from a pointer that is not null proves that the call itself stores null when
        // there is nothing to return. Were it left unset, the delete[] below would act on a bad
        // address.
        uint8* bytes = reinterpret_cast<uint8*>(1);
        const uint32 count = ini.ReadBinaryEntry("v", key, &bytes);
        EXPECT_EQ(std::vector<uint8>(bytes, bytes + count), expected);
        EXPECT_EQ(bytes == nullptr, expected.empty());
        // The array belongs to the caller, who frees it with delete[]; for the null results this
        // does nothing.
        delete[] bytes;
    }
    uint8 buffer[2] = {};
    // With room for one byte, the two-byte value is cut to its first byte and the count says 1.
    // The second buffer element must stay 0, which shows that nothing is written past the given
    // size.
    EXPECT_EQ(ini.ReadBinaryEntry("v", "b1", buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 0x01);
    EXPECT_EQ(buffer[1], 0x00);
    EXPECT_EQ(ini.ReadBinaryEntry("v", "b2", buffer, 2), 0u);
}

TEST_F(IniFileTest, WritesRewriteTheFileAroundTheEntry)
{
    // A nullopt "before" means no file, which differs from an empty one: a new file starts with
    // the header, while an empty file first gets a line break and a blank line. Replacing an entry
    // takes the new key spelling, drops the blank lines after it and ends the line in LF even in a
    // CR LF file. A new key goes at the end of the first section of that name, after its blank
    // lines, even if a later section of the same name holds the key.
    const struct
    {
        const char* label;
        std::optional<std::string> before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    } cases[] = {
        {"new file", std::nullopt, "S", "k", "v", "[S]\nk = v\n"},
        {"empty file", "", "S", "k", "v", "\n\n[S]\nk = v\n"},
        {"replace drops blank lines", "[s]\na = 1\n\n\nb = 2\n", "s", "A", "9", "[s]\nA = 9\nb = 2\n"},
        {"replace first of two", "[s]\nk = 1\nk = 2\n", "s", "k", "3", "[s]\nk = 3\nk = 2\n"},
        {"replace in first of two sections", "[s]\n[t]\n[S]\nk = 1\n", "S", "k", "2",
         "[s]\nk = 2\n[t]\n[S]\nk = 1\n"},
        {"replace in CR LF file", "[s]\r\na = 1\r\n\r\nb = 2\r\n", "s", "a", "9", "[s]\r\na = 9\nb = 2\r\n"},
        {"replace last line without break", "[s]\na = 1", "s", "a", "2", "[s]\na = 2\n"},
        {"insert before next header", "[s]\na = 1\n\n[t]\nc = 3\n", "s", "b", "2",
         "[s]\na = 1\n\nb = 2\n[t]\nc = 3\n"},
        {"append completes last line", "[s]\na = 1", "s", "b", "2", "[s]\na = 1\nb = 2\n"},
        {"append after break", "[s]\na = 1\n", "s", "b", "2", "[s]\na = 1\nb = 2\n"},
        {"new section after break", "[s]\na = 1\n", "T", "k", "v", "[s]\na = 1\n\n[T]\nk = v\n"},
        {"new section completes last line", "[s]\na = 1", "T", "k", "v", "[s]\na = 1\n\n[T]\nk = v\n"},
        {"case-insensitive section", "[Video]\nw = 1\n", "VIDEO", "W", "2", "[Video]\nW = 2\n"},
        {"blanks inside value", "[s]\n", "s", "k", "a  b", "[s]\nk = a  b\n"},
    };
    for (const auto& c : cases)
    {
        // The file of the previous row is removed first, so that a row without "before" really
        // starts with no file.
        SCOPED_TRACE(c.label);
        ::unlink(Path("w.ini").c_str());
        if (c.before)
            WriteBytes("w.ini", *c.before);
        cJXIniFile ini(JXPath("w.ini"));
        EXPECT_TRUE(ini.WriteEntry(c.section, c.key, c.value));
        EXPECT_EQ(ReadBytes("w.ini"), c.after);
        // Reading back through the same object checks that its view of the file was brought up to
        // date by the write.
        cJXString value;
        EXPECT_TRUE(ini.ReadEntry(c.section, c.key, value));
        EXPECT_STREQ(value.ToChar(), c.value);
    }
}

TEST_F(IniFileTest, OneObjectKeepsItsIndexRightAcrossWrites)
{
    for (const bool leaveOpen : {true, false})
    {
        SCOPED_TRACE(leaveOpen);
        ::unlink(Path("seq.ini").c_str());
        // One object does all the writes, so every write moves text that the object may already
        // have indexed. Both settings of leaveOpen must give the same bytes.
        cJXIniFile ini(JXPath("seq.ini"));
        ini.SetLeaveFileOpenBetweenOperations(leaveOpen);
        EXPECT_TRUE(ini.WriteEntry("s", "a", "1"));
        EXPECT_TRUE(ini.WriteNumber("Tee", "n", -1));
        EXPECT_TRUE(ini.WriteEntry("s", "c", "3"));
        EXPECT_TRUE(ini.WriteEntry("U", "x", "y"));
        const uint8 bytes[] = {0x01, 0xAB};
        EXPECT_TRUE(ini.WriteBinaryEntry("TEE", "N", bytes, 2));
        EXPECT_TRUE(ini.SectionExists(cJXString("tee")));
        EXPECT_EQ(ini.GetFile()->IsOpen(), leaveOpen);
        // The blank line first separated [Tee] from "a = 1"; "c = 3" was then inserted after it,
        // right before the header. The blank line before [U] went away when "n = -1" was replaced
        // by "N = 01AB", since a replacement drops the blank lines that follow.
        EXPECT_EQ(ReadBytes("seq.ini"), "[s]\na = 1\n\nc = 3\n[Tee]\nN = 01AB\n[U]\nx = y\n");
        Pairs sections;
        EXPECT_TRUE(ini.EnumSections(CollectPair, &sections));
        EXPECT_EQ(sections, (Pairs{{"s", ""}, {"Tee", ""}, {"U", ""}}));
    }
}

TEST_F(IniFileTest, RefusesTextThatWouldNotReadBack)
{
    const char* const before = "[s]\nk = v\n";
    WriteBytes("r.ini", before);
    cJXIniFile ini(JXPath("r.ini"));
    // The same refused writes also go to a path with no file, to show that the text is checked
    // before a file is created.
    cJXIniFile absent(JXPath("absent.ini"));
    // Each row would change the meaning of the written line. For example, key "a=b" would read
    // back as key "a", the value "v\nk2 = w" would add a second entry, and ";a" would become a
    // comment. Blanks before the key do not help, because the reader skips them, so " \t[a" is
    // refused like "[a".
    const struct
    {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"", "k", "v"},          {"s", "", "v"},    {"s", "a\nb", "v"}, {"s", "a\rb", "v"},
        {"s", "a=b", "v"},       {"s", "[a", "v"},  {"s", ";a", "v"},   {"s", " \t[a", "v"},
        {"s", "k", "v\nk2 = w"}, {"s", "k", "v\r"}, {"a]b", "k", "v"},  {"a\nb", "k", "v"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.key << "/" << c.value);
        EXPECT_FALSE(ini.WriteEntry(c.section, c.key, c.value));
        EXPECT_FALSE(absent.WriteEntry(c.section, c.key, c.value));
    }
    EXPECT_FALSE(ini.WriteBinaryEntry("s", "k", nullptr, 2));
    EXPECT_EQ(ReadBytes("r.ini"), before);
    EXPECT_FALSE(std::filesystem::exists(Path("absent.ini")));
}

TEST_F(IniFileTest, MissingFileIsNeitherReadNorCreated)
{
    cJXIniFile ini(JXPath("absent.ini"));
    cJXString value;
    int32 n = 0;
    Pairs pairs;
    EXPECT_FALSE(ini.ReadEntry("s", "k", value));
    EXPECT_FALSE(ini.ReadNumber("s", "k", n));
    EXPECT_FALSE(ini.EnumSections(CollectPair, &pairs));
    EXPECT_FALSE(ini.SectionExists(cJXString("s")));
    EXPECT_FALSE(std::filesystem::exists(Path("absent.ini")));
    // Writing may create a file, as other tests show, but not the folders that lead to it.
    cJXIniFile inMissingFolder(JXPath("no/such/folder.ini"));
    EXPECT_FALSE(inMissingFolder.WriteEntry("s", "k", "v"));
}

TEST_F(IniFileTest, FailedRewriteLeavesTheOldFile)
{
    const std::string before = "[s]\nk = v\n";
    WriteBytes("f.ini", before);
    ::chmod(Path("f.ini").c_str(), 0644);
    cJXIniFile ini(JXPath("f.ini"));

    // The new content cannot be written in full past this size limit.
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // The new text needs 73 bytes: 8 for "[s]\nk = ", 64 for the value and 1 for the line break.
    // The limit of 16 therefore stops it partway, while the old 10 bytes would fit. Lowering just
    // the soft limit lets the process raise it again.
    small.rlim_cur = 16;
    // By default SIGXFSZ ends the process. Ignored, it lets the oversized write fail with an error
    // that WriteEntry can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is restored, because the limit covers the
    // whole process, including any file the test output goes to.
    const bool written = ini.WriteEntry("s", "k", std::string(64, 'w').c_str());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes("f.ini"), before);
    // One entry in the folder means that the failed rewrite left no extra file behind. This count
    // has to come before link.ini is created.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(Folder()), std::filesystem::directory_iterator()),
        1);

    // A rewrite that succeeds keeps the file's permissions and writes through a link.
    ASSERT_EQ(::symlink(Path("f.ini").c_str(), Path("link.ini").c_str()), 0);
    cJXIniFile linked(JXPath("link.ini"));
    EXPECT_TRUE(linked.WriteEntry("s", "k", "w"));
    EXPECT_EQ(ReadBytes("f.ini"), "[s]\nk = w\n");
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.ini")));
    // The mode was set with chmod at the start, so the expected value does not depend on the
    // umask.
    EXPECT_EQ(Permissions(Path("f.ini")), 0644u);
}

TEST_F(IniFileTest, WorksOnAFileObjectTheCallerGives)
{
    WriteBytes("given.ini", "[s]\nk = 1\n");
    WriteBytes("other.ini", "[s]\nk = 2\n");
    auto* file = new cJXFile(JXPath("given.ini"));
    file->AddRef();
    {
        cJXIniFile ini(file);
        cJXString value;
        EXPECT_TRUE(ini.ReadEntry("s", "k", value));
        EXPECT_STREQ(value.ToChar(), "1");
        EXPECT_TRUE(ini.WriteEntry("s", "k", "3"));
        EXPECT_EQ(ReadBytes("given.ini"), "[s]\nk = 3\n");

        // After SetPath the object must serve the new file at once: a value kept from given.ini
        // would show up here as 3 instead of 2.
        ini.SetPath(JXPath("other.ini"));
        EXPECT_TRUE(ini.ReadEntry("s", "k", value));
        EXPECT_STREQ(value.ToChar(), "2");
        // Passing null makes the object let go of the caller's file but not of its path, so it
        // goes on reading other.ini through a different file object.
        EXPECT_TRUE(ini.SetFile(nullptr));
        EXPECT_NE(ini.GetFile(), file);
        EXPECT_TRUE(ini.ReadEntry("s", "k", value));
        EXPECT_STREQ(value.ToChar(), "2");
    }
    EXPECT_EQ(file->Release(), 0u);
}
} // namespace
