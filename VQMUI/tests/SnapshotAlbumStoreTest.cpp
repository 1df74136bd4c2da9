/*
 * Runs the album store against a real temporary folder and checks both its answers and the files
 * it leaves. An album is a folder named after a city, two dashes and a serial number, and the file
 * album.ini in it marks it as one. Each picture may have two side files of the same base name,
 * .info for the city's data and .txt for the player's words. Some tests let the store build these
 * folders; others write them by hand to set up cases that the store itself would not produce.
 */
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "VQMUI/tests/SnapshotAlbumFixture.h"

#include <cstdlib>

namespace snapshot_album_store_test
{
using t = cVQMWinSnapshotAlbum;

// The image codecs need the class registry the test bed starts.
struct SnapshotAlbumStore : ControlTestBed, cSnapshotAlbumFolder
{
    // The number at the end of a picture name ("Eastvale123.png").
    static long NumberOf(const std::string& name)
    {
        // Walks back from the last dot over the digits: in "Eastvale123.png" the dot is at 11 and
        // the number starts at 8. The name has to contain a dot. The cast keeps bytes above 127
        // from reaching isdigit as negative values, which is undefined.
        const size_t dot = name.rfind('.');
        size_t start = dot;
        while (start > 0 && std::isdigit(uint8(name[start - 1])))
            --start;
        return std::strtol(name.substr(start, dot - start).c_str(), nullptr, 10);
    }
};

TEST_F(SnapshotAlbumStore, StoresTheCitysPictureWithItsInformationInTheCitysAlbum)
{
    OpenCity();
    const std::string source = WriteSource("shot.png");
    ASSERT_TRUE(album->AddNewGraphic(source, "", "", city.name, city.serial, true));
    // The last argument was true, and the source file is gone after the call.
    EXPECT_FALSE(std::filesystem::exists(source));
    const std::vector<std::string> files = Files("Eastvale--7/");
    // Sorted by byte, the capital E comes before album.ini, and .info before .png. There is no
    // .txt, as the description was empty.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[2], "album.ini");
    EXPECT_EQ(files[0].substr(0, 8), "Eastvale");
    // Taking off the five characters of ".info" leaves the base name that both files share.
    EXPECT_EQ(files[1], files[0].substr(0, files[0].size() - 5) + ".png");
    EXPECT_EQ(album->GetCurrentGraphic(), files[1]);
    EXPECT_EQ(album->GetAlbumDirectories(), std::vector<std::string>{"Eastvale--7/"});
    // Stored without information text: the file name stands for it.
    std::string information;
    EXPECT_TRUE(t::GetInformationOfStandardFile(album->GetCurrentGraphicPath(), information));
    EXPECT_EQ(information, "\n" + files[1] + "\n");
}

TEST_F(SnapshotAlbumStore, WithoutACityTheAlbumTakesTheRegionSerial)
{
    // Filled beforehand, so that the check below proves the name is cleared and not just left
    // alone.
    std::string name = "unchanged";
    uint32 serial = 0;
    t::GetCurrentAlbumNameAndSerial(name, serial);
    EXPECT_EQ(serial, 268435456u);
    EXPECT_EQ(name, "");
    OpenCity();
    t::GetCurrentAlbumNameAndSerial(name, serial);
    EXPECT_EQ(name, "Eastvale");
    EXPECT_EQ(serial, 7u);
}

TEST_F(SnapshotAlbumStore, PicturesTakenInOneSecondCountOneApart)
{
    OpenCity();
    std::string first;
    std::string second;
    ASSERT_TRUE(album->GetNewTempFileName(root, first));
    ASSERT_TRUE(album->GetNewTempFileName(root, second));
    // The name is taken as soon as it is handed out, because the call also creates the file. That
    // is why the second call finds another number even though nothing was stored under the first.
    EXPECT_EQ(std::labs(NumberOf(first) - NumberOf(second)), 1) << first << " " << second;
    EXPECT_TRUE(std::filesystem::exists(root + second));
}

TEST_F(SnapshotAlbumStore, LongNamesAreCutAtWholeCharacters)
{
    // 31 bytes, then a two-byte character across byte 32, 40 bytes in all.
    city.name = std::string(31, 'a') + "\xC3\xA9" + "bcdefgh";
    OpenCity();
    std::string picture;
    ASSERT_TRUE(album->GetNewTempFileName(root, picture));
    // A cut at 32 bytes would split the two-byte character, so the name ends after 31 and the
    // number follows at once.
    EXPECT_EQ(picture.substr(0, 32), std::string(31, 'a') + "1");
    const std::string source = WriteSource("shot.png");
    ASSERT_TRUE(album->AddNewGraphic(source, "", "", city.name, city.serial, false));
    // The cut applies to picture names only; the folder keeps all 40 bytes.
    EXPECT_EQ(album->GetAlbumDirectories(), std::vector<std::string>{city.name + "--7/"});
}

TEST_F(SnapshotAlbumStore, ListsMarkedFoldersUnderTheNameBeforeTheirFirstSeparator)
{
    Write(root + "Old--Album--3/album.ini", "");
    Write(root + "Unmarked--4/x.png", "");
    Write(root + "--5/album.ini", "");
    Write(root + "Plain/album.ini", "");
    // Just one of the four counts: "Unmarked--4" has no album.ini, "--5" has no name before the
    // separator and "Plain" has no separator.
    EXPECT_EQ(album->update_list_of_album_directories(false), 1u);
    EXPECT_EQ(album->GetAlbumDirectories(), std::vector<std::string>{"Old--Album--3/"});
    std::string display;
    EXPECT_TRUE(t::convert_album_directory_name_to_album_name("Old--Album--3/", display));
    EXPECT_EQ(display, "Old");
    // The name has to come with its closing slash, as the folder list gives it; without one the
    // conversion fails.
    EXPECT_TRUE(t::convert_album_directory_name_to_album_name("A--/", display));
    EXPECT_FALSE(t::convert_album_directory_name_to_album_name("A--", display));
    // Images asked for: an album of no PNG is not listed.
    EXPECT_EQ(album->update_list_of_album_directories(true), 0u);
}

// A city's album is its own and listed whatever dashes its name holds, so
// the next snapshot goes into it rather than into another city's album or
// the root.
TEST_F(SnapshotAlbumStore, EveryCitysAlbumIsItsOwnAndListed)
{
    // Another city's album is there from the start, so a snapshot that went to the wrong album
    // would have a place to land.
    Write(root + "Eastvale--7/album.ini", "");
    const std::pair<const char*, const char*> cases[] = {
        {"--Town", "--Town"}, {"-", "-"}, {"Old--Town", "Old"}, {"Town-", "Town"}};
    // The results fit a separator that is looked for from the second character on. "--Town--21/"
    // then splits before the 21 and shows "--Town", and "---22/" shows "-". "Town---24/" splits at
    // the first pair of dashes, so the name loses its own dash on display.
    uint32 serial = 20;
    for (const auto& [name, display] : cases)
    {
        city.name = name;
        city.serial = ++serial;
        OpenCity();
        const std::string folder = city.name + "--" + std::to_string(serial) + "/";
        ASSERT_TRUE(album->GoToAlbumForCurrentCity(true)) << name;
        EXPECT_EQ(album->GetCurrentAlbum(), folder);
        std::string path;
        ASSERT_TRUE(album->GetNewTempFileNameForCurrentAlbum(path)) << name;
        EXPECT_EQ(path.substr(0, root.size() + folder.size()), root + folder);
        std::string shown;
        EXPECT_TRUE(t::convert_album_directory_name_to_album_name(folder, shown)) << name;
        EXPECT_EQ(shown, display);
    }
    // The four made here and the one written at the start.
    EXPECT_EQ(album->GetAlbumDirectories().size(), 5u);
}

// Names reach the disk as file names of the root, whichever call takes them.
TEST_F(SnapshotAlbumStore, AlbumNamesStayInsideTheRoot)
{
    // The root ends in a slash, so the first parent_path only drops that slash and the second one
    // goes up a folder.
    const std::string above =
        std::filesystem::path(root).parent_path().parent_path().string() + "/escaped--3";
    ASSERT_TRUE(album->CreateAlbum("../escaped", 3));
    const bool escaped = std::filesystem::exists(above);
    std::error_code ignored;
    // Removed before the check, so that a failing run leaves nothing behind outside the test's own
    // folder.
    std::filesystem::remove_all(above, ignored);
    EXPECT_FALSE(escaped);
    // The same raw name finds the album again, so both calls have to turn it into a file name in
    // the same way.
    EXPECT_TRUE(album->AlbumExists("../escaped", 3));
    ASSERT_EQ(album->GetAlbumDirectories().size(), 1u);
    // The first slash is the last character, so the name holds no folder of its own.
    EXPECT_EQ(album->GetAlbumDirectories()[0].find('/'), album->GetAlbumDirectories()[0].size() - 1);
}

// A copy that fails takes back the empty file that held the picture's name,
// which the album would otherwise show as a picture.
TEST_F(SnapshotAlbumStore, AFailedCopyLeavesNoPictureBehind)
{
    ASSERT_TRUE(album->CreateAlbum(city.name, city.serial));
    // The source does not exist, so the copy fails after the album itself was made.
    EXPECT_FALSE(album->AddNewGraphic(root + "missing.png", "", "", city.name, city.serial, false));
    EXPECT_EQ(Files("Eastvale--7/"), std::vector<std::string>{"album.ini"});
}

// A full disk shows when the bytes are flushed: the side files say they were
// not written.
TEST_F(SnapshotAlbumStore, SideFilesOnAFullDiskAreReportedUnwritten)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const std::string picture = root + "Eastvale--7/p.png";
    // Also creates the album folder, which the links below need.
    Write(picture, "x");
    // /dev/full can be opened like a file, but writing to it fails for want of space.
    std::filesystem::create_symlink("/dev/full", root + "Eastvale--7/p.txt");
    std::filesystem::create_symlink("/dev/full", root + "Eastvale--7/p.info");
    EXPECT_FALSE(t::SaveDescriptionOfFile(picture, "typed by the player"));
    EXPECT_FALSE(t::SaveInformationOfStandardFile(picture, "QMALBUM4\n"));
    // The same call on an ordinary path succeeds, so the failures above come from the device. The
    // picture itself need not exist.
    EXPECT_TRUE(t::SaveDescriptionOfFile(root + "Eastvale--7/q.png", "kept"));
}

TEST_F(SnapshotAlbumStore, InformationShowsFiveFormattedLinesOnlyBehindTheMarker)
{
    // The mayor's format holds a "%d" and a second "%s" on purpose. Handed to a printf function,
    // they would ask for arguments that nobody passes.
    SetText(t::kCityFormatText, "City: %s");
    SetText(t::kMayorFormatText, "Mayor %d: %s %s");
    SetText(t::kPopulationFormatText, "%s people");
    const std::string picture = root + "p.png";
    const std::string lines[] = {t::kSanityCheckString,
                                 "user",
                                 "Eastvale",
                                 "Ada",
                                 "2451545",
                                 "1/1/2000",
                                 "1234",
                                 "-50",
                                 "3",
                                 "1,0,10,20"};
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    ASSERT_TRUE(t::SaveInformationOfStandardFile(picture, text));
    EXPECT_NE(Read(root + "p.info"), text); // scrambled on disk
    std::string shown;
    ASSERT_TRUE(t::GetInformationOfStandardFile(picture, shown));
    // The first "%s" takes the value; the rest of a format stands as written.
    EXPECT_EQ(shown.substr(0, 32), "City: Eastvale\nMayor %d: Ada %s\n");
    EXPECT_NE(shown.find("\n1234 people\n"), std::string::npos);
    EXPECT_EQ(shown.find("user"), std::string::npos);
    EXPECT_EQ(shown.find("1,0,10,20"), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 7), "\np.png\n");

    // This file exists but does not unscramble to the marker. The call returns true and still
    // shows nothing but the picture's name.
    Write(root + "q.info", "not scrambled");
    EXPECT_TRUE(t::GetInformationOfStandardFile(root + "q.png", shown));
    EXPECT_EQ(shown, "\nq.png\n");
    // Without an info file the result is false, yet the text is filled in the same way, so a
    // caller can show it in both cases.
    EXPECT_FALSE(t::GetInformationOfStandardFile(root + "none.png", shown));
    EXPECT_EQ(shown, "\nnone.png\n");
}

TEST_F(SnapshotAlbumStore, DescriptionsAreWrittenWhenGivenAndRemovedWhenEmptied)
{
    SetText(t::kDefaultDescriptionText, "Say something.");
    const std::string picture = root + "p.png";
    std::string description;
    // False means that no description is stored; the output then holds the default text.
    EXPECT_FALSE(t::GetDescriptionOfFile(picture, description));
    EXPECT_EQ(description, "Say something.");
    ASSERT_TRUE(t::SaveDescriptionOfFile(picture, "A bridge"));
    EXPECT_EQ(Read(root + "p.txt"), "A bridge");
    EXPECT_TRUE(t::GetDescriptionOfFile(picture, description));
    EXPECT_EQ(description, "A bridge");
    // Saving an empty text deletes the file, which brings the default back instead of a blank
    // description.
    ASSERT_TRUE(t::SaveDescriptionOfFile(picture, ""));
    EXPECT_FALSE(std::filesystem::exists(root + "p.txt"));
}

TEST_F(SnapshotAlbumStore, DeletingAnAlbumKeepsFilesOfOtherKinds)
{
    OpenCity();
    ASSERT_TRUE(album->AddNewGraphic(WriteSource("a.png"), "", "words", city.name, city.serial, true));
    Write(root + "Eastvale--7/kept.jpg", "x");
    // The picture, its .info and .txt, album.ini and the foreign file.
    ASSERT_EQ(Files("Eastvale--7/").size(), 5u);
    // The folder cannot go while kept.jpg is in it, so the call reports false. The marker is
    // deleted all the same, which takes the album off the list.
    EXPECT_FALSE(album->DeleteAlbum(0));
    EXPECT_EQ(Files("Eastvale--7/"), std::vector<std::string>{"kept.jpg"});
    EXPECT_TRUE(album->GetAlbumDirectories().empty());

    ASSERT_TRUE(album->AddNewGraphic(WriteSource("b.png"), "", "", "Westvale", 8, true));
    // Westvale is at index 0, as the first album is no longer listed. Nothing foreign is in it, so
    // the whole folder goes.
    album->DeleteAlbum(0);
    EXPECT_FALSE(std::filesystem::exists(root + "Westvale--8"));
}

TEST_F(SnapshotAlbumStore, AnAlbumFolderLeftEmptyIsDeletedByItsOwnName)
{
    Write(root + "A--1/album.ini", "");
    Write(root + "A--1/a.png", "");
    Write(root + "B--2/album.ini", "");
    Write(root + "B--2/b.png", "");
    album->update_list_of_album_directories(false);
    ASSERT_TRUE(album->GoToAlbum(1));
    std::filesystem::remove_all(root + "B--2");
    // The folder is back, but without marker or picture. A fresh list would leave it out, so its
    // old index 1 could no longer name it, and the store has to delete it by the name it kept.
    std::filesystem::create_directories(root + "B--2");
    EXPECT_FALSE(album->RefreshGraphicList());
    EXPECT_FALSE(std::filesystem::exists(root + "B--2"));
    EXPECT_TRUE(std::filesystem::exists(root + "A--1/a.png"));
}

TEST_F(SnapshotAlbumStore, PictureKindsAndSideFiles)
{
    // Upper and lower case count alike. A name without an extension, or with one cut short as in
    // "h.p" and "i.jp", still counts as a picture.
    for (const char* name : {"a.png", "b.JPG", "c.jpeg", "d.jp2", "e.gif", "f.bmp", "g", "h.p", "i.jp"})
        EXPECT_TRUE(t::IsPictureFileName(name)) << name;
    for (const char* name : {"a.info", "b.txt", "album.ini", "c.jpx"})
        EXPECT_FALSE(t::IsPictureFileName(name)) << name;
    std::string path;
    // Only a dot in the last part of the path starts an extension. For "shot" the dot in the
    // folder "a.b" is passed over and the ending is appended.
    t::get_path_for_info_file("/x/a.b/shot.png", path);
    EXPECT_EQ(path, "/x/a.b/shot.info");
    t::get_path_for_description_file("/x/a.b/shot", path);
    EXPECT_EQ(path, "/x/a.b/shot.txt");
    std::string scrambled;
    std::string back;
    t::ObfuscateData("abc\n", scrambled);
    t::UnObfuscateData(scrambled, back);
    EXPECT_EQ(back, "abc\n");
    EXPECT_NE(scrambled, back);
}

TEST(SnapshotAlbumYears, AreCountedFromTheStartAndWrapAfterTenThousand)
{
    EXPECT_EQ(cVQMWinSnapshotAlbum::DisplayYear(2000, 2000), 0u);
    EXPECT_EQ(cVQMWinSnapshotAlbum::DisplayYear(2012, 2000), 12u);
    // Ten thousand itself is still shown, and the count goes on with 1 after it. A plain remainder
    // would give 0 here, which stands for the starting year.
    EXPECT_EQ(cVQMWinSnapshotAlbum::DisplayYear(12000, 2000), 10000u);
    EXPECT_EQ(cVQMWinSnapshotAlbum::DisplayYear(12001, 2000), 1u);
}
} // namespace snapshot_album_store_test
