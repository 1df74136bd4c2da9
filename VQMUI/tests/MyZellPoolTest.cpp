/*
 * These tests drive the character pool through files on disk: each writes a cache, exemplars or
 * another game's family exports with face pictures, builds a pool with MakePool and looks at the
 * list it gives. Import turns exports and faces into 36 by 41 portraits plus a fresh MyZells.dat,
 * so several tests compare folder contents before and after as well as the list. The two portrait
 * tests skip the pool and check the cutting and the face rules on pictures in memory. A pool shows
 * the cache as it was when loaded, so a file written later needs a new pool to be seen.
 */
#include "VQMUI/tests/MyZellPoolFixture.h"

#include "VQMUI/Residents/MyZellCacheFile.h"
#include "VQMUI/Residents/MyZellPortrait.h"

#include <algorithm>
#include <sys/stat.h>
#include <utility>

namespace myzell_pool_test
{
using namespace MyZellPoolFixture;
using MyZellPool = cMyZellPoolFixture;

// Puts the four magic bytes in front of the given records. A record is a name length and the name,
// a byte for male, a byte for the sign, then a length and the portrait's name without its
// extension; {1, 'A', 1, 2, 1, 'A'} is a male "A" of sign 2 with the portrait "A".
std::vector<uint8> CacheBytes(std::initializer_list<uint8> records)
{
    std::vector<uint8> bytes{0xAA, 0xE4, 0x32, 0x4A};
    bytes.insert(bytes.end(), records);
    return bytes;
}

TEST_F(MyZellPool, WithoutTheOtherGameNothingIsImportedAndTheCacheStays)
{
    const std::vector<uint8> cache = CacheBytes({1, 'A', 1, 2, 1, 'A'});
    WriteFile(mResidents / "MyZells.dat", cache);
    WriteFamily({"Ann"});
    // Both an empty path and a path to a folder that does not exist have to count as no
    // installation.
    for (const std::string& installation : {std::string(), (mRoot / "missing").string()})
    {
        SCOPED_TRACE(installation);
        SetInstallation(installation);
        auto pool = MakePool();
        // Starts at 7 so that the zero expected below can only come from Import, which has to set
        // the count even when it fails.
        uint32 count = 7;
        EXPECT_FALSE(pool->FindOrvelleInstallation());
        EXPECT_FALSE(pool->Import(count));
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(ReadFile(mResidents / "MyZells.dat"), cache);
    }
}

TEST_F(MyZellPool, ReadsTheCacheUpToTheFirstDamagedRecord)
{
    // Each case gives the cache's bytes and how many characters must come out of them. In the
    // first, "Ann B" is complete, but the next record promises a name of 7 bytes and the file ends
    // after "Bo", so one character remains. A magic that is wrong or too short gives none,
    // although a good record follows the wrong one. A sign of 200 does not cost the character its
    // place.
    const struct
    {
        const char* what;
        std::vector<uint8> bytes;
        size_t templates;
    } cases[] = {
        {"cut short", CacheBytes({5, 'A', 'n', 'n', ' ', 'B', 1, 3, 5, 'A', 'n', 'n', '_', '1', 7, 'B', 'o'}),
         1},
        {"wrong magic", {0xAB, 0xE4, 0x32, 0x4A, 1, 'A', 1, 2, 1, 'A'}, 0},
        {"magic cut short", {0xAA, 0xE4, 0x32}, 0},
        {"portrait leading out of the folder",
         CacheBytes({1, 'A', 0, 0, 5, '.', '.', '/', 'e', 'x', 1, 'B', 0, 0, 1, 'b'}), 1},
        {"sign past the last", CacheBytes({1, 'A', 0, 200, 1, 'a'}), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFile(mResidents / "MyZells.dat", c.bytes);
        auto pool = MakePool();
        EXPECT_EQ(Templates(*pool).size(), c.templates);
    }
    // The first case is loaded once more to check the fields: the cache stores "Ann_1" and the
    // pool adds ".bmp", and an imported character has a bitmap ID of 0 because its picture is a
    // file.
    WriteFile(mResidents / "MyZells.dat", cases[0].bytes);
    auto pool = MakePool();
    const auto ann = Templates(*pool).at(0);
    EXPECT_STREQ(ann.name.ToChar(), "Ann B");
    EXPECT_TRUE(ann.male);
    EXPECT_EQ(ann.zodiacSign, 3);
    EXPECT_STREQ(ann.bitmapFile.ToChar(), "Ann_1.bmp");
    EXPECT_EQ(ann.bitmapID, 0u);
}

TEST_F(MyZellPool, BuiltInCharactersComeFromTheirExemplarsBeforeTheImports)
{
    constexpr uint32 kGroup = cVQMMyZellPool::kExemplarGroup;
    // The first exemplar has every property, so each field of the entry can be traced to its
    // source.
    cIKZPropertyHolder* named = AddExemplar(kGroup, 1, 0x26).AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(named, cVQMMyZellPool::kBitmapIDProperty, uint32(0x1234));
    // The key names the text by type, group and instance, and SetText below puts "Dora Vale" under
    // the same group and instance. With both present the keyed text must win over the plain name
    // "Fallback".
    cKZPropertyHelp::SetPropertyValue(named, cVQMMyZellPool::kNameKeyProperty,
                                      std::vector<uint32>{kVQMTextResourceType, 0x100, 0x200});
    cKZPropertyHelp::SetPropertyValue(named, cVQMMyZellPool::kNameProperty, cJXString("Fallback"));
    cKZPropertyHelp::SetPropertyValue(named, cVQMMyZellPool::kMaleProperty, true);
    cKZPropertyHelp::SetPropertyValue(named, cVQMMyZellPool::kZodiacSignProperty, uint8(5));
    SetText(0x100, 0x200, "Dora Vale");
    // Only a plain name is given here, so the name property has to serve without a key, and the
    // missing male property reads as false.
    cIKZPropertyHolder* plain = AddExemplar(kGroup, 2, 0x26).AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(plain, cVQMMyZellPool::kNameProperty, cJXString("Eli"));
    // Neither of the next two may appear: one has 0x25 where the listed ones have 0x26, the other
    // lies in another group. That leaves two exemplars and one cached character, three entries in
    // all.
    AddExemplar(kGroup, 3, 0x25);
    AddExemplar(0x12345678, 4, 0x26);
    WriteFile(mResidents / "MyZells.dat", CacheBytes({1, 'A', 0, 0, 1, 'a'}));

    auto pool = MakePool();
    const auto list = Templates(*pool);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list[0].name.ToChar(), "Dora Vale");
    EXPECT_EQ(list[0].bitmapID, 0x1234u);
    EXPECT_TRUE(list[0].male);
    EXPECT_EQ(list[0].zodiacSign, 5);
    EXPECT_STREQ(list[0].bitmapFile.ToChar(), "");
    EXPECT_STREQ(list[1].name.ToChar(), "Eli");
    EXPECT_FALSE(list[1].male);
    EXPECT_STREQ(list[2].bitmapFile.ToChar(), "a.bmp");
}

// Reads a pixel through the buffer's own conversion, so the expected values do not depend on its
// native format. Red, green and blue are packed from high to low without alpha: 0x0A, 0x0B and
// 0x0C give 0x0A0B0C.
uint32 RGBAt(const cIHBBuffer& picture, uint32 x, uint32 y)
{
    uint8 r = 0, g = 0, b = 0;
    picture.ConvertNativeValueToRGB(picture.GetPixel(x, y), r, g, b);
    return (uint32(r) << 16) | (uint32(g) << 8) | b;
}

// The corner pixel and its two direct neighbours for each of the four corners. In a portrait of 36
// by 41 the last column is 35 and the last row 40.
constexpr std::pair<uint32, uint32> kCorners[] = {{0, 0},  {1, 0},  {0, 1},  {34, 0},  {35, 0},  {35, 1},
                                                  {0, 39}, {0, 40}, {1, 40}, {35, 39}, {35, 40}, {34, 40}};

TEST(MyZellPortrait, IsCutAtFiveTwoWithMagentaCorners)
{
    tFace face;
    face.square = 0;
    cJXAutoRefCount<cIHBBuffer> picture = FacePicture(face);
    // The cut starts at (5, 2), so this pixel lands at (0, 0) and the next at (35, 40), both
    // corners that must turn magenta. The third, at (6, 3), lands at (1, 1), outside the corner
    // set, and must keep its colour.
    picture->SetPixel(5, 2, 0xFF010203);
    picture->SetPixel(40, 42, 0xFF040506);
    picture->SetPixel(6, 3, 0xFF0A0B0C);
    const cJXAutoRefCount<cIHBBuffer> portrait = nsMyZellPortrait::CutPortrait(picture);
    ASSERT_TRUE(portrait);
    ASSERT_EQ(portrait->Width(), 36u);
    ASSERT_EQ(portrait->Height(), 41u);
    for (const auto& [x, y] : kCorners)
        EXPECT_EQ(RGBAt(*portrait, x, y), 0xFF00FFu) << x << "," << y;
    EXPECT_EQ(RGBAt(*portrait, 1, 1), 0x0A0B0Cu);
    // The pixel right beside the top left corner set shows that the magenta goes no further than
    // the listed pixels.
    EXPECT_EQ(RGBAt(*portrait, 2, 0), 0x808080u);
}

TEST(MyZellPortrait, AFaceMustBeLargeEnoughAndNotOfOneColour)
{
    // The background is 0x80 in each channel. A square that differs by 10, 10 and 6 is still one
    // colour, while a difference of 11 in red, green or blue alone is enough. The smallest size
    // follows from the cut: 5 + 36 = 41 wide and 2 + 41 = 43 high, so 40 or 42 fails even with a
    // black square.
    const struct
    {
        uint32 width, height, squareColor;
        bool usable;
    } cases[] = {
        {60, 60, 0xFF808080, false}, {60, 60, 0xFF8A7686, false}, {60, 60, 0xFF8B8080, true},
        {60, 60, 0xFF80758A, true},  {60, 60, 0xFF80808B, true},  {40, 60, 0xFF000000, false},
        {60, 42, 0xFF000000, false}, {41, 43, 0xFF000000, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << std::hex << c.squareColor);
        tFace face{c.width, c.height, 0xFF808080, 1, c.squareColor};
        EXPECT_EQ(nsMyZellPortrait::IsUsableFace(*FacePicture(face)), c.usable);
    }
}

TEST_F(MyZellPool, ImportSavesPortraitsAndRebuildsTheCache)
{
    // This character must be gone afterwards, since an import replaces the cache and does not add
    // to it.
    WriteFile(mResidents / "MyZells.dat", CacheBytes({3, 'O', 'l', 'd', 0, 0, 1, 'o'}));
    WriteFamily({"Ann", "MALE", "gemini", "31"});
    auto pool = MakePool();
    ASSERT_EQ(Templates(*pool).size(), 1u);
    // Taken before the import, so that a file left in the other game's folder would show as a
    // difference.
    const std::vector<std::string> installation = FilesIn(mInstallation);

    uint32 count = 0;
    ASSERT_TRUE(pool->Import(count));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(FilesIn(mInstallation), installation) << "nothing is written beside the other game's files";
    // The expected record has a name of 9 bytes, male 1 and sign 2, Gemini being third when
    // counted from 0. The portrait's name joins the first name and the ID in hexadecimal, so 31
    // becomes "Ann_1f". "MALE" and "gemini" also show that case does not matter.
    EXPECT_EQ(ReadFile(mResidents / "MyZells.dat"), CacheBytes({9, 'A', 'n', 'n', ' ', 'S', 't', 'o', 'n',
                                                                'e', 1, 2, 6, 'A', 'n', 'n', '_', '1', 'f'}));
    // The pool that ran the import shows the new list at once, without being built again.
    const auto list = Templates(*pool);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list[0].name.ToChar(), "Ann Stone");
    EXPECT_STREQ(list[0].bitmapFile.ToChar(), "Ann_1f.bmp");

    // Loads the saved portrait from disk, so that its size and its magenta corner are checked
    // after the trip through the file.
    cJXAutoRefCount<cIHBBuffer> portrait;
    ASSERT_TRUE(ImageFactory()->LoadFromFile(cJXString((mResidents / "Ann_1f.bmp").string().c_str()),
                                             reinterpret_cast<cIHBBuffer**>(portrait.AsPPVoidParam()),
                                             cHBBufferColorType::kColorType8888));
    ASSERT_EQ(portrait->Width(), 36u);
    ASSERT_EQ(portrait->Height(), 41u);
    EXPECT_EQ(RGBAt(*portrait, 35, 40), 0xFF00FFu);
}

TEST_F(MyZellPool, MembersAreTakenOnlyWithEveryKeyAndAUsableFace)
{
    // Each row changes one thing in a family of one member that would otherwise be imported. The
    // count row with 2147483647 must still give the one member whose keys are there, and a
    // negative count gives none. The closing slash is accepted because the name still leads to a
    // single folder.
    const struct
    {
        const char* what;
        std::string text;
        tFace face;
        uint32 imported;
    } cases[] = {
        {"no WebPages", FamilyText("", {{"Ann"}}), {}, 0},
        {"WebPages leading out", FamilyText("../Stones", {{"Ann"}}), {}, 0},
        {"WebPages of two folders", FamilyText("Web/Stones", {{"Ann"}}), {}, 0},
        {"WebPages with a closing slash", FamilyText("Stones/", {{"Ann"}}), {}, 1},
        {"no ID", FamilyText("Stones", {{"Ann", "Male", "Aries", ""}}), {}, 0},
        {"face of one colour", FamilyText("Stones", {{"Ann"}}), {60, 60, 0xFF808080, 0}, 0},
        {"ID not a number", FamilyText("Stones", {{"Ann", "Male", "Aries", "x1"}}), {}, 0},
        {"face too narrow", FamilyText("Stones", {{"Ann"}}), {40, 60}, 0},
        {"face too low", FamilyText("Stones", {{"Ann"}}), {60, 42}, 0},
        {"face just large enough", FamilyText("Stones", {{"Ann"}}), {41, 43}, 1},
        {"count above what the keys hold", FamilyText("Stones", {{"Ann"}}, "2147483647"), {}, 1},
        {"negative count", FamilyText("Stones", {{"Ann"}}, "-3"), {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears the exports and faces of the previous row, which could otherwise be imported in
        // this one.
        fs::remove_all(mInstallation);
        WriteExport(1, "family.pub", c.text);
        WriteFace(1, "Stones", 1, c.face);
        const std::vector<std::string> installation = FilesIn(mInstallation);
        auto pool = MakePool();
        uint32 count = 0;
        // The return value is left aside here; the count tells whether the member was taken.
        pool->Import(count);
        EXPECT_EQ(count, c.imported);
        EXPECT_EQ(FilesIn(mInstallation), installation);
    }
}

// The file layer reads a backslash as a separator, so the folder name is
// judged as it reads it; each face lies where the name leads.
TEST_F(MyZellPool, AWebPagesFolderIsOneFolderWithBackslashesReadAsSlashes)
{
    const struct
    {
        std::string webPages;
        uint32 imported;
    } cases[] = {
        {"..\\..\\..\\Outside", 0},
        {"..\\Stones", 0},
        {"Web\\Stones", 0},
        {"Stones\\", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.webPages);
        // The whole root is cleared and not just the installation, because names that lead upwards
        // put their faces outside it.
        fs::remove_all(mRoot);
        // The face is written where the name leads once backslashes are slashes, "..\\Stones"
        // becoming "../Stones". A refused row therefore has a picture waiting and is refused for
        // its name, not for a missing file.
        std::string mapped = c.webPages;
        std::replace(mapped.begin(), mapped.end(), '\\', '/');
        WriteExport(1, "family.pub", FamilyText(c.webPages, {{"Ann"}}));
        WriteFace(1, mapped, 1, {});
        auto pool = MakePool();
        uint32 count = 0;
        pool->Import(count);
        EXPECT_EQ(count, c.imported);
    }
}

// Only regular files are opened: a FIFO in a picture's or the cache's place
// would wait for a writer for good.
TEST_F(MyZellPool, AFifoForAFaceOrTheCacheIsPassedOver)
{
    WriteExport(1, "family.pub", FamilyText("Stones", {{"Ann"}}));
    const fs::path face = UserData(1) / "Web Pages" / "Stones" / "FamilyGFX" / "family1_face.jpg";
    // No face is written through the fixture in this test, so the folders for the FIFO have to be
    // made here.
    fs::create_directories(face.parent_path());
    ASSERT_EQ(::mkfifo(face.c_str(), 0600), 0);
    auto pool = MakePool();
    uint32 count = 0;
    EXPECT_FALSE(pool->Import(count));

    // mkfifo fails when the name is taken, so a cache file that may be there goes first; removing
    // one that does not exist is no error.
    fs::remove(mResidents / "MyZells.dat");
    ASSERT_EQ(::mkfifo((mResidents / "MyZells.dat").c_str(), 0600), 0);
    EXPECT_TRUE(Templates(*MakePool()).empty());
}

// A cache of the largest size could hold millions of short records.
TEST_F(MyZellPool, TheCacheGivesAtMostItsLargestCountOfCharacters)
{
    // Each record added below is the shortest with a portrait: an empty name, male 0, sign 0 and a
    // portrait name of one letter, five bytes together. Five records more than the limit are
    // written and must be dropped.
    std::vector<uint8> bytes = CacheBytes({});
    for (uint32 record = 0; record < nsMyZellCache::kMaxTemplates + 5; ++record)
        bytes.insert(bytes.end(), {0, 0, 0, 1, 'a'});
    WriteFile(mResidents / "MyZells.dat", bytes);
    EXPECT_EQ(Templates(*MakePool()).size(), nsMyZellCache::kMaxTemplates);
}

TEST_F(MyZellPool, GenderAndSignAreReadFromTheirWords)
{
    // Signs count from 0 at Aries, so Taurus is 1 and Pisces 11, in whatever case they are
    // written. "Dragon" is no sign and falls back to 0 without costing Bo his place.
    WriteExport(1, "family.pub",
                FamilyText("Stones", {{"Ann", "Female", "PISCES", "1"},
                                      {"Bo", "male", "Dragon", "2"},
                                      {"Cy", "Male", "Taurus", "3"}}));
    for (int member = 1; member <= 3; ++member)
        WriteFace(1, "Stones", member, {});
    auto pool = MakePool();
    uint32 count = 0;
    ASSERT_TRUE(pool->Import(count));
    const auto list = Templates(*pool);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[0].male);
    EXPECT_EQ(list[0].zodiacSign, 11);
    EXPECT_TRUE(list[1].male);
    EXPECT_EQ(list[1].zodiacSign, 0) << "an unknown sign reads as the first";
    EXPECT_EQ(list[2].zodiacSign, 1);
}

TEST_F(MyZellPool, ScansUserDataFoldersOneToNinetyNine)
{
    // Folders 1 and 99 are the two ends of the range and 100 lies just past it, so "Hundred" must
    // be missing.
    const struct
    {
        int folder;
        const char* name;
    } families[] = {{1, "One"}, {5, "Five"}, {99, "NinetyNine"}, {100, "Hundred"}};
    for (const auto& family : families)
    {
        WriteExport(family.folder, "a.pub", FamilyText("Stones", {{family.name}}));
        WriteFace(family.folder, "Stones", 1, {});
    }
    // These extra exports name the same web folder as a.pub and so share its face. The upper case
    // extension is accepted and .txt is not, while the three bytes in d.pub must be passed over
    // without ending the scan.
    WriteExport(1, "b.PUB", FamilyText("Stones", {{"Upper"}}));
    WriteExport(1, "c.txt", FamilyText("Stones", {{"Text"}}));
    WriteFile(UserData(1) / "Export" / "d.pub", {1, 2, 3});
    auto pool = MakePool();
    uint32 count = 0;
    ASSERT_TRUE(pool->Import(count));
    std::vector<std::string> names;
    for (const auto& entry : Templates(*pool))
        names.push_back(entry.name.ToChar());
    // Characters come in the order of the folder numbers, not of their names, and within folder 1
    // a.pub comes before b.PUB.
    EXPECT_EQ(names,
              (std::vector<std::string>{"One Stone", "Upper Stone", "Five Stone", "NinetyNine Stone"}));
}

TEST_F(MyZellPool, PortraitNamesStayInTheResidentsFolder)
{
    // The first name goes into the portrait's file name, so its dots and slashes would lead two
    // folders up if they were taken as they are.
    WriteFamily({"../../Evil"});
    const std::vector<std::string> installation = FilesIn(mInstallation);
    auto pool = MakePool();
    uint32 count = 0;
    ASSERT_TRUE(pool->Import(count));
    const auto list = Templates(*pool);
    ASSERT_EQ(list.size(), 1u);
    const std::string file = list[0].bitmapFile.ToChar();
    EXPECT_EQ(file.find('/'), std::string::npos) << file;
    EXPECT_EQ(FilesIn(mResidents), (std::vector<std::string>{file, "MyZells.dat"}));
    EXPECT_EQ(FilesIn(mInstallation), installation);
    EXPECT_EQ(FilesIn(mRoot).size(), installation.size() + 4)
        << "the two folders, the cache and the portrait";
}

TEST_F(MyZellPool, AnImportThatFindsNoOneKeepsTheLoadedList)
{
    // The cache holds one character and there is no family to import. The import then fails but
    // still rewrites the cache as bare magic: this pool keeps its loaded entry, while a pool built
    // afterwards finds none.
    WriteFile(mResidents / "MyZells.dat", CacheBytes({1, 'A', 0, 0, 1, 'a'}));
    auto pool = MakePool();
    ASSERT_EQ(Templates(*pool).size(), 1u);
    uint32 count = 0;
    EXPECT_FALSE(pool->Import(count));
    EXPECT_EQ(Templates(*pool).size(), 1u);
    EXPECT_EQ(ReadFile(mResidents / "MyZells.dat"), CacheBytes({}));
    EXPECT_EQ(Templates(*MakePool()).size(), 0u);
}
} // namespace myzell_pool_test
