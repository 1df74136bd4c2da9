/*
 * Checks how a document loads, shares and draws the images of its page. RequestImage passes an
 * address to the fixture's fake web system, which notes the load in mLoads and keeps it open until
 * the test calls Answer with the job's number, counted from 1. The answered bytes go through a
 * temporary file to the fake image factory, and the resulting bitmap is set on each element that
 * asked for the address. One test puts a real web system behind a document of its own instead,
 * with files on disk.
 */
#include "HBFrame/HBWWW/cHBWWWSystem.h"
#include "HBFrame/HBWWW/cHTMLIMG.h"
#include "HBFrame/HBWWW/tests/PageTestBed.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace
{
// Width, height and colour as the fake image reader takes them: an element without a size of its
// own becomes 20 by 10.
const char kRedImage[] = "IMAGE 20 10 FF0000";

// The temporary files a document's images are written to go to a folder of
// the test's own, so that other processes' files there do not count.
struct DocumentImages : PageTestBed
{
    // TMPDIR is changed before the base class sets up, so whatever the test bed creates already
    // sees the private folder. TearDown goes the other way round.
    void SetUp() override
    {
        // The value is copied because the setenv below may invalidate the pointer getenv returned.
        // An empty optional records that the variable was unset, which differs from set but empty.
        const char* was = std::getenv("TMPDIR");
        mKeptTempDir = was ? std::optional<std::string>(was) : std::nullopt;
        // mkdtemp writes the chosen name over the six X's, so it needs a buffer of its own that
        // can be changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "document-images-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mTempDir = pattern;
        setenv("TMPDIR", mTempDir.c_str(), 1);
        PageTestBed::SetUp();
    }
    void TearDown() override
    {
        PageTestBed::TearDown();
        if (mKeptTempDir)
            setenv("TMPDIR", mKeptTempDir->c_str(), 1);
        else
            unsetenv("TMPDIR");
        // With an error code the removal reports failure instead of throwing, so a leftover folder
        // does not fail a test.
        std::error_code error;
        std::filesystem::remove_all(mTempDir, error);
    }

    std::optional<std::string> mKeptTempDir;
    std::string mTempDir;
};

// Names of the JX_ files now in the temporary directory. Tests compare the set from before a load
// with the one after it, so the order readdir gives does not matter. A folder that cannot be
// opened counts as empty.
std::set<std::string> TempFiles()
{
    std::set<std::string> names;
    cJXString folder;
    cJXFile::GetTempDirectory(folder);
    if (DIR* dir = opendir(folder.ToChar()))
    {
        while (dirent* entry = readdir(dir))
            if (std::string_view(entry->d_name).starts_with("JX_"))
                names.insert(entry->d_name);
        closedir(dir);
    }
    return names;
}

TEST_F(DocumentImages, OneAddressIsLoadedOnceAndEveryElementGetsTheImage)
{
    cHTMLIMG first, second, third;
    const std::set<std::string> before = TempFiles();
    document->RequestImage(&first, cJXString("file:///pages/red.img"));
    document->RequestImage(&second, cJXString("file:///pages/red.img"));
    ASSERT_EQ(web->mLoads.size(), 1u);
    EXPECT_EQ(web->mLoads[0].url, "file:///pages/red.img");
    EXPECT_EQ(document->GetImageRequestCount(), 1u);

    // Set to done so that the last check of this test can tell that an image has undone it.
    document->MarkPageLayoutStatus(true);
    ASSERT_TRUE(web->Answer(1, true, kRedImage));
    ASSERT_NE(first.mpBitmap, nullptr);
    EXPECT_EQ(first.mpBitmap, second.mpBitmap);
    EXPECT_EQ(first.mnWidth, 20u);
    EXPECT_EQ(first.mnHeight, 10u);
    // The bytes were decoded from a file only the user could read, gone now.
    ASSERT_EQ(cFakeImageFactory::The().mPrivate, (std::vector<bool>{true}));
    EXPECT_EQ(TempFiles(), before);

    // Asked for once it is there, it comes at once; a new size means a new
    // layout.
    document->RequestImage(&third, cJXString("file:///pages/red.img"));
    EXPECT_EQ(web->mLoads.size(), 1u);
    EXPECT_EQ(third.mpBitmap, first.mpBitmap);
    EXPECT_FALSE(document->IsPageLayoutDone());
}

TEST_F(DocumentImages, AnImageServedAtOnceReachesItsElementBeforeTheRequestReturns)
{
    // The fake web now answers from inside the request, so the bitmap is checked without any call
    // to Answer.
    web->mImmediate = true;
    web->mImmediateText = kRedImage;
    cHTMLIMG image;
    image.mnWidth = 40;
    image.mnHeight = 40;
    document->RequestImage(&image, cJXString("vqm://image/red"));
    ASSERT_NE(image.mpBitmap, nullptr);
    // The page's own size stays.
    EXPECT_EQ(image.mnWidth, 40u);
}

TEST_F(DocumentImages, ImagesThatFailStayBoxesOfTheirOwnSize)
{
    struct tCase
    {
        const char* name;
        bool succeeded;
        std::string bytes;
    };
    // The first case has good bytes and fails only by its flag; the third is one pixel over the
    // widest image allowed, 4096.
    const tCase cases[] = {
        {"a failed load", false, kRedImage},
        {"bytes that are no image", true, "GIF89a"},
        {"an image too large for a page", true, "IMAGE 4097 10 00FF00"},
        {"nothing at all", true, ""},
    };
    const std::set<std::string> before = TempFiles();
    for (const tCase& c : cases)
    {
        // Made with new and not deleted here, since the element is handed to Page below for the
        // body that is drawn.
        auto* image = new cHTMLIMG;
        image->mnWidth = 30;
        image->mnHeight = 12;
        // All cases share one document, so each needs an address of its own: one already requested
        // would start no new load.
        const std::string address = std::string("file:///pages/") + c.name;
        document->RequestImage(image, cJXString(address.c_str()));
        web->Answer(web->mnLastJob, c.succeeded, c.bytes);
        EXPECT_EQ(image->mpBitmap, nullptr) << c.name;

        // Drawn, it is a box in the page's background colour.
        Frame(100, 50);
        buffer->Fill(Native(0xFFFFFF), nullptr);
        auto body = Page(image);
        body->Draw(context);
        // Right and bottom lie outside the rectangle: pixel (29, 11) is the last one in the box
        // and (30, 11) the first beside it, still white from the fill.
        EXPECT_EQ(image->GetRect(), (cJXRect{0, 0, 30, 12})) << c.name;
        EXPECT_EQ(buffer->GetPixel(29, 11), context.mnFillColor) << c.name;
        EXPECT_EQ(buffer->GetPixel(30, 11), Native(0xFFFFFF)) << c.name;
    }
    EXPECT_EQ(TempFiles(), before);
}

// The size an image states is checked before any pixel is decoded, so a
// huge picture costs a page nothing.
TEST_F(DocumentImages, AnImageTooLargeForAPageIsNeverDecoded)
{
    // The limit of 4096 is itself allowed, and it holds for the width and the height alike.
    const std::pair<const char*, bool> cases[] = {
        {"IMAGE 4097 10 00FF00", false}, {"IMAGE 10 5000 00FF00", false}, {"IMAGE 4096 1 00FF00", true}};
    for (const auto& [bytes, shown] : cases)
    {
        // Clears the paths noted for the previous case, so mPaths counts this case alone. The
        // header counter is compared with its value from just before the load instead.
        cFakeImageFactory::The().Reset();
        const uint32 headers = cFakeImageReader::snHeadersRead;
        cHTMLIMG image;
        const std::string address = std::string("file:///pages/") + bytes;
        document->RequestImage(&image, cJXString(address.c_str()));
        web->Answer(web->mnLastJob, true, bytes);
        EXPECT_EQ(image.mpBitmap != nullptr, shown) << bytes;
        EXPECT_EQ(cFakeImageFactory::The().mPaths.size(), shown ? 1u : 0u) << bytes;
        EXPECT_EQ(cFakeImageReader::snHeadersRead, headers + 1) << bytes;
    }
}

// Through the web system itself: a file answers before its load returns, and
// one outside the game's folders is no picture.
TEST_F(DocumentImages, ImageFilesComeOnlyFromTheGamesFolders)
{
    // A separate tree: user/ is the folder the web system is told about, and outside.img lies next
    // to it, not in it.
    std::string root = std::filesystem::temp_directory_path().string() + "/qm-page-images-XXXXXX";
    ASSERT_NE(::mkdtemp(root.data()), nullptr);
    std::filesystem::create_directories(root + "/user/HTTPCache");
    std::ofstream(root + "/user/inside.img") << kRedImage;
    std::ofstream(root + "/outside.img") << kRedImage;
    cJXAutoRefCount<cHBWWWSystem> realWeb(new cHBWWWSystem);
    realWeb->SetCacheDirectory(cJXString((root + "/user/HTTPCache").c_str()));
    realWeb->SetUserDataDirectory(cJXString((root + "/user/").c_str()));
    cJXAutoRefCount<cHTMLDocument> page(new cHTMLDocument);
    page->Init(nullptr, realWeb, cJXString("file:///"));

    cHTMLIMG inside, outside;
    page->RequestImage(&inside, cJXString(("file://" + root + "/user/inside.img").c_str()));
    page->RequestImage(&outside, cJXString(("file://" + root + "/outside.img").c_str()));
    EXPECT_NE(inside.mpBitmap, nullptr);
    EXPECT_EQ(outside.mpBitmap, nullptr);
    // The page goes before the web system it was initialised with, and the files go last.
    page->Shutdown();
    realWeb->Shutdown();
    std::filesystem::remove_all(root);
}

// The loads get jobs 1 and 2 in the order of the requests. Job 1 has been answered, so Shutdown
// has only job 2 to cancel, and no request is left afterwards.
TEST_F(DocumentImages, ALoadStillRunningIsCancelledWhenTheDocumentGoes)
{
    cHTMLIMG waiting, loaded;
    document->RequestImage(&loaded, cJXString("file:///pages/a.img"));
    document->RequestImage(&waiting, cJXString("file:///pages/b.img"));
    web->Answer(1, true, kRedImage);
    document->Shutdown();
    EXPECT_EQ(web->mCancelled, (std::vector<uint32>{2}));
    EXPECT_EQ(document->GetImageRequestCount(), 0u);
}

TEST_F(DocumentImages, AnImageIsDrawnScaledIntoItsBox)
{
    cHTMLIMG* same = new cHTMLIMG;
    cHTMLIMG* scaled = new cHTMLIMG;
    scaled->mnWidth = 40;
    scaled->mnHeight = 5;
    document->RequestImage(same, cJXString("file:///pages/red.img"));
    document->RequestImage(scaled, cJXString("file:///pages/red.img"));
    // One answer serves both elements, as they asked for the same address.
    web->Answer(1, true, kRedImage);
    Frame(100, 50);
    buffer->Fill(Native(0xFFFFFF), nullptr);
    auto body = Page(same, scaled);
    body->Draw(context);
    EXPECT_EQ(same->GetRect(), (cJXRect{0, 0, 20, 10}));
    // The second image follows at x 20 and is 40 wide, so it ends at 60. The line is 10 high, and
    // the image of height 5 stands on its bottom, from 5 to 10.
    EXPECT_EQ(scaled->GetRect(), (cJXRect{20, 5, 60, 10}));
    for (const cJXPoint point : {cJXPoint{0, 0}, cJXPoint{19, 9}, cJXPoint{20, 5}, cJXPoint{59, 9}})
        EXPECT_EQ(buffer->GetPixel(uint32(point.x), uint32(point.y)), Native(0xFF0000)) << point.x;
    EXPECT_EQ(buffer->GetPixel(60, 9), Native(0xFFFFFF));
    // Just above the scaled image, where the line has room but no picture.
    EXPECT_EQ(buffer->GetPixel(30, 4), Native(0xFFFFFF));
}
} // namespace
