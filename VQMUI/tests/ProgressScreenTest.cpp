/*
 * These tests drive the progress screen through captions, messages and static calls, and check
 * what it asks for, draws and presents. The fixture puts a fake picture store and two fake
 * graphics faces into the WL globals and feeds the timers from a hand-moved clock, so a screen
 * must be opened only after that setup. Pictures and texts go in through the store, whose log of
 * asked keys shows which resources the screen chose. Finished frames come back as copied pixels
 * from the presenting graphics face. The last test also writes a real save file and lends the
 * globals a city and a picture factory.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawCOMDirector.h"
#include "HBFrame/Graphic/KorGL/tests/TestGraphicSystem2.h"
#include "HBFrame/Graphic/tests/FakeGDriver.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/cPVCOMDirector.h"
#include "VQMLib/Saving/VQMRegionViewThumbnails.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"
#include "VQMUI/Screens/cVQMProgressScreen.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

// The fake driver's class table, which this test program does not share
// with the graphics tests.
std::map<uint32, FakeDriverClass>& FakeDriverClasses()
{
    // Being local to the function, the table is built on the first call, so code that runs during
    // static initialisation can use it too. It lives until the program ends, and its entries carry
    // over from one test to the next.
    static std::map<uint32, FakeDriverClass> classes;
    return classes;
}

namespace
{
constexpr uint32 kImageType = 0x856DDBAC;
constexpr cJXRect kScreen{0, 0, 200, 160};
constexpr uint32 kWhite = 0xFFFFFF;
constexpr uint32 kRed = 0xFF0000;

// Ticks are only ever added, and no test resets them, so a test must rely on differences rather
// than on an absolute time.
uint64 sNow = 1;
uint64 Now()
{
    return sNow;
}

// The second face of the graphics system, keeping a copy of every picture
// presented, as 0xRRGGBB pixels.
class cPresentingGraphics2 : public cTestGraphicSystem2
{
public:
    using cTestGraphicSystem2::cTestGraphicSystem2;
    // The source rectangle is ignored: the whole buffer is copied and the destination is only
    // recorded. Nothing is scaled, so pixel coordinates refer to the buffer.
    bool RenderBufferToScreen(cIHBBuffer* buffer, const cJXRect&, const cJXRect& destination) override
    {
        mDestination = destination;
        // The copy is resized for each frame, so it holds the latest picture alone, row by row.
        // The mask below drops the top byte, which keeps alpha out of colour comparisons.
        mPresented.assign(buffer->Width() * buffer->Height(), 0);
        for (uint32 y = 0; y < buffer->Height(); ++y)
            for (uint32 x = 0; x < buffer->Width(); ++x)
                mPresented[y * buffer->Width() + x] = buffer->GetPixel(x, y) & 0xFFFFFF;
        mWidth = buffer->Width();
        ++mPresents;
        return true;
    }
    // Needs at least one presented frame, since the copy is empty until then.
    uint32 Pixel(uint32 x, uint32 y) const { return mPresented[y * mWidth + x]; }

    std::vector<uint32> mPresented;
    uint32 mWidth = 0;
    cJXRect mDestination;
    int mPresents = 0;
};

// A progress screen over a 200 x 160 screen with the starter resources: a
// background tile, tips as asked and the default thumbnails, the time
// advanced by hand.
struct ProgressScreen : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        controls->SetSystemFont(int(cVQMProgressScreen::kMainFontID), font);
        controls->SetSystemFont(int(cVQMProgressScreen::kTipFontID), font);
        // The clock is in place before any screen exists, so timers made by a screen read sNow
        // from the start.
        cJXTimer::SetTickSource(&Now);
        WL::spRM = pictures;
        WL::spGS = graphics;
        WL::spGS2 = graphics2;
        AddPicture(cVQMProgressScreen::kBackgroundInstance, 16, 16);
    }
    // The globals let go of the fixture's objects before those are destroyed. The city and the
    // picture factory are not cleared here; a test that sets them has to reset them itself.
    void TearDown() override
    {
        WL::spRM = nullptr;
        WL::spGS = nullptr;
        WL::spGS2 = nullptr;
        cJXTimer::SetTickSource(nullptr);
        ControlTestBed::TearDown();
    }
    cIHBBuffer* AddPicture(uint32 instance, uint32 width, uint32 height)
    {
        return pictures->AddPicture({kImageType, cVQMProgressScreen::kImageGroup, instance}, width, height,
                                    {cHBBufferColorType::kColorType8888, 32});
    }
    // Tips take consecutive instance numbers from kFirstTipInstance on, so AddTips(3) stores "tip
    // 0", "tip 1" and "tip 2".
    void AddTips(int count)
    {
        for (int i = 0; i < count; ++i)
            pictures->mTexts[{kVQMTextResourceType, cVQMProgressScreen::kTipGroup,
                              cVQMProgressScreen::kFirstTipInstance + uint32(i)}] =
                "tip " + std::to_string(i);
    }
    // A failed Init is reported with EXPECT_TRUE because the ASSERT macros return without a value
    // and cannot stand in a function that returns one. The test therefore goes on with the screen
    // it gets.
    cJXAutoRefCount<cVQMProgressScreen> Open(bool obliteration = false)
    {
        cJXAutoRefCount<cVQMProgressScreen> screen(new cVQMProgressScreen(kScreen, obliteration, 7));
        EXPECT_TRUE(screen->Init());
        return screen;
    }
    static std::string Tip(cVQMProgressScreen& screen) { return screen.GetCaption(1).Data(); }

    cJXAutoRefCount<cPictureManager> pictures{new cPictureManager};
    cJXAutoRefCount<cFakeGDriver> driver{new cFakeGDriver(1)};
    // Declared after the driver because members are initialised in the order of declaration and
    // this one is built from the driver.
    cJXAutoRefCount<cPresentingGraphics2> graphics2{new cPresentingGraphics2(driver)};
};

cJXAutoRefCount<cIHBBuffer> Picture(uint32 width, uint32 height, uint32 colour)
{
    cJXAutoRefCount<cIHBBuffer> picture = CreateMemoryBuffer();
    picture->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
    // Alpha is forced to 0xFF, so the colour argument needs only its 0xRRGGBB part.
    picture->Fill(0xFF000000u | colour, nullptr);
    return picture;
}
} // namespace

TEST_F(ProgressScreen, TipsChangeAtMostOncePerSecondAndAMainCaptionErasesTheTip)
{
    AddTips(3);
    cJXAutoRefCount<cVQMProgressScreen> screen = Open();
    // Caption 1 serves only as a trigger: the text passed with it is replaced by a tip, while
    // caption 0 shows its text as given.
    const cJXString text("Loading");
    screen->SetCaption(1, text);
    const std::string first = Tip(*screen);
    EXPECT_FALSE(first.empty());
    // At 999 ticks after the first tip it must still stand; the single tick added below makes
    // 1000, and the next caption may change it.
    sNow += 999;
    screen->SetCaption(1, text);
    EXPECT_EQ(Tip(*screen), first);
    sNow += 1;
    screen->SetCaption(1, text);
    const std::string second = Tip(*screen);
    EXPECT_NE(second, first);
    // A main caption erases the tip line; the next caption fills it at once.
    screen->SetCaption(0, text);
    EXPECT_EQ(std::string(screen->GetCaption(0).Data()), "Loading");
    EXPECT_EQ(Tip(*screen), "");
    screen->SetCaption(1, text);
    const std::string third = Tip(*screen);
    // Comparing sets leaves the order of the tips open, yet still proves that none was repeated,
    // since three distinct names must come out of three draws.
    EXPECT_EQ((std::set<std::string>{first, second, third}),
              (std::set<std::string>{"tip 0", "tip 1", "tip 2"}));
    EXPECT_EQ(screen->GetTipsLeft(), 0u);
    // With the list used up the last tip stays until a main caption.
    sNow += 5000;
    screen->SetCaption(1, text);
    EXPECT_EQ(Tip(*screen), third);
}

TEST_F(ProgressScreen, WithoutTipResourcesTheTipLineStaysEmpty)
{
    cJXAutoRefCount<cVQMProgressScreen> screen = Open();
    // The passed text must not show up in place of a missing tip, neither before nor after a main
    // caption.
    screen->SetCaption(1, cJXString("x"));
    screen->SetCaption(0, cJXString("Loading"));
    screen->SetCaption(1, cJXString("x"));
    EXPECT_EQ(Tip(*screen), "");
}

TEST_F(ProgressScreen, TheDefaultThumbnailPairFollowsTerrainAndCitySize)
{
    struct Case
    {
        // The mask has its own column because its instance does not follow from the thumbnail's:
        // it is one higher in three rows and one lower in the other three.
        uint32 terrain, size, thumbnail, mask;
    };
    const Case cases[] = {
        {0, 0, 0x6A231946, 0x6A231947}, {0, 1, 0xEA23195D, 0xEA23195E}, {0, 2, 0x0A2312D9, 0x0A2312D8},
        {1, 0, 0x6A6CA89E, 0x6A6CA89F}, {1, 1, 0x6A6CA6DF, 0x6A6CA6DE}, {1, 2, 0x0A6CAB89, 0x0A6CAB88},
    };
    for (const Case& c : cases)
    {
        AddPicture(c.thumbnail, 8, 8);
        AddPicture(c.mask, 8, 8);
    }
    cJXAutoRefCount<cVQMProgressScreen> screen = Open();
    for (const Case& c : cases)
    {
        // Clearing the log ties the keys found below to this one case.
        pictures->mAsked.clear();
        EXPECT_TRUE(screen->LoadDefaultThumbnails(c.terrain, c.size)) << c.terrain << " " << c.size;
        std::vector<uint32> asked;
        for (const cHBPersistResourceKey& key : pictures->mAsked)
            asked.push_back(key.instance);
        // Searching the log, rather than comparing it whole, leaves the order of loading and any
        // further requests open.
        EXPECT_NE(std::find(asked.begin(), asked.end(), c.thumbnail), asked.end());
        EXPECT_NE(std::find(asked.begin(), asked.end(), c.mask), asked.end());
    }
    // These are the first values past the table: terrain runs from 0 to 1 and size from 0 to 2.
    EXPECT_FALSE(screen->LoadDefaultThumbnails(2, 0));
    EXPECT_FALSE(screen->LoadDefaultThumbnails(0, 3));

    // A city about to start without thumbnails of its own gets its default pair
    // and the picture is drawn from then on.
    screen = Open();
    // The count is static and goes on over all screens of the run, so only its growth can be
    // checked.
    const uint32 framesBefore = cVQMProgressScreen::GetFramesPresented();
    screen->SetCaption(0, cJXString("Loading"));
    // Without a thumbnail a caption is stored but presents no frame.
    EXPECT_EQ(graphics2->mPresents, 0);
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMProgressScreen::kCityAboutToInitMessage);
    pictures->mAsked.clear();
    EXPECT_TRUE(screen->DoMessage(message));
    // The two requests are the thumbnail and its mask. The message itself presents nothing; the
    // caption that follows does.
    EXPECT_EQ(pictures->mAsked.size(), 2u);
    screen->SetCaption(0, cJXString("Loading"));
    EXPECT_EQ(graphics2->mPresents, 1);
    // The sample below is taken at column 200 / 2 = 100 and row (160 - 8 - 60) / 2 + 4 = 50: the 8
    // rows of the picture start at 46, and 4 more reach its middle.
    EXPECT_EQ(graphics2->mDestination, kScreen);
    // The middle of the 8 x 8 picture, drawn centred and lifted by 60 pixels,
    // is kept for the debug listener.
    EXPECT_EQ(cVQMProgressScreen::GetMiddleOfLastFrame(),
              graphics2->Pixel(uint32(kScreen.Width() / 2), uint32((kScreen.Height() - 8 - 60) / 2 + 4)));
    // The run's count of presented frames outlives the screen.
    screen = nullptr;
    EXPECT_EQ(cVQMProgressScreen::GetFramesPresented() - framesBefore, 1u);
}

TEST_F(ProgressScreen, TheThumbnailIsBlendedThroughItsMaskAndClipped)
{
    cJXAutoRefCount<cIHBBuffer> back = Picture(10, 10, 0x808080);
    cJXAutoRefCount<cIHBBuffer> thumbnail = Picture(4, 4, 0x204060);
    cJXAutoRefCount<cIHBBuffer> mask = Picture(4, 4, 0);
    // The low byte of a mask pixel is its coverage: 0xFF replaces the background, 0x80 mixes about
    // half of it in, and 0 leaves it alone. The mask starts at 0 everywhere, so just these three
    // pixels can change anything.
    mask->SetPixel(0, 0, 0xFF);
    mask->SetPixel(1, 0, 0x80);
    mask->SetPixel(3, 3, 0xFF);
    // Hanging over the top-left and bottom-right corners alike.
    for (int32 at : {-3, 7})
    {
        // The previous round has altered the background, so each one starts from plain grey again.
        back->Fill(0xFF808080u, nullptr);
        cVQMProgressScreen::BlendThumbnail(back, thumbnail, mask, at, at);
        // At -3 the thumbnail's pixel (3, 3) lands on (0, 0); at 7 its pixel (0, 0) lands on (7,
        // 7). Both are fully covered, so the thumbnail's colour must arrive unchanged while the
        // pixels outside the 10 x 10 buffer are skipped.
        const uint32 full = (at < 0) ? back->GetPixel(0, 0) : back->GetPixel(7, 7);
        EXPECT_EQ(full & 0xFFFFFF, 0x204060u) << at;
    }
    back->Fill(0xFF808080u, nullptr);
    // Placed at (2, 2), the half-covered mask pixel (1, 0) falls on (3, 2). The grey keeps 64, or
    // 0x40, per channel, and adding 0x20, 0x40 and 0x60 gives 0x60, 0x80 and 0xA0.
    cVQMProgressScreen::BlendThumbnail(back, thumbnail, mask, 2, 2);
    // (128 * 127 + 128) >> 8 = 64, plus the premultiplied thumbnail.
    EXPECT_EQ(back->GetPixel(3, 2) & 0xFFFFFF, 0x6080A0u);
    // Mask pixel (2, 0) is 0, so the thumbnail adds nothing here although its colour is
    // premultiplied.
    EXPECT_EQ(back->GetPixel(4, 2) & 0xFFFFFF, 0x808080u);

    cJXAutoRefCount<cVQMProgressScreen> screen = Open();
    // The mask must match the thumbnail in size; a height of 5 against 4 is refused.
    EXPECT_FALSE(screen->SetThumbnails(thumbnail, Picture(4, 5, 0)));
    EXPECT_TRUE(screen->SetThumbnails(thumbnail, mask));
}

TEST_F(ProgressScreen, ObliterationPaintsWhiteWithTheRedLineOnly)
{
    AddTips(2);
    pictures->mTexts[{kVQMTextResourceType, cVQMProgressScreen::kObliterationTextGroup,
                      cVQMProgressScreen::kObliterationTextInstance}] = "Wiping";
    font->mbFillGlyphs = true;
    // Logging is on before the screen opens, so the clearing call checked below is caught whenever
    // it comes.
    driver->mbLogging = true;
    cJXAutoRefCount<cVQMProgressScreen> screen = Open(true);
    screen->SetCaption(0, cJXString("Loading"));
    ASSERT_EQ(graphics2->mPresents, 1);
    // Collecting the distinct colours checks the whole frame at once: one pixel of a third colour
    // anywhere would fail the comparison.
    std::set<uint32> colours(graphics2->mPresented.begin(), graphics2->mPresented.end());
    EXPECT_EQ(colours, (std::set<uint32>{kWhite, kRed}));
    // One drawn text means that neither the "Loading" caption nor one of the two tips was painted.
    // The assertion also guards the accesses to the first entry.
    ASSERT_EQ(font->mDrawn.size(), 1u);
    EXPECT_EQ(font->mDrawn[0].text, "Wiping");
    const int32 top = screen->GetTextArea().top;
    EXPECT_EQ(font->mDrawn[0].area.top, top);
    EXPECT_NE(std::find(driver->mCalls.begin(), driver->mCalls.end(), "ClearColor 1 1 1 1"),
              driver->mCalls.end());
    EXPECT_EQ(driver->mFlushes, 1);
}

namespace
{
// A city saved in a file of its own.
class cSavedCity : public cFakeCity
{
public:
    bool GetCitySaveFilePath(cIHBString& out) const override
    {
        out.FromChar(mPath.c_str());
        return true;
    }
    std::string mPath;
};
} // namespace

TEST_F(ProgressScreen, ACityWhoseFileHoldsItsPicturesShowsThemInsteadOfTheStockPair)
{
    // The pictures are coded by the picture codec, made through the class
    // registry.
    cJXCOMDllDirector* const codecs[] = {GetPictavoCOMDllDirector(), GetHBDrawCOMDllDirector()};
    for (cJXCOMDllDirector* codec : codecs)
    {
        // The picture codecs have to be registered and started before thumbnails are written or
        // read, as the codec objects are made through this registry.
        JXGetCOMDllDirector()->AddDirector(codec);
        codec->OnStart(ZADID());
    }
    cJXAutoRefCount<cHBPictavoFactory> codec(new cHBPictavoFactory);
    WL::spGF = codec;
    cSavedCity city;
    // The process ID in the name keeps test programs running side by side from sharing a file.
    city.mPath =
        (std::filesystem::temp_directory_path() / ("qm-progress-" + std::to_string(getpid()) + ".vqm"))
            .string();
    cIHBPersistDBSegment* file = VQMOpenSaveGame(cJXString(city.mPath.c_str()), true, false);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(VQMWriteCityRegionViewThumbnails(file, Picture(6, 4, 0x204060), Picture(6, 4, 0xFFFFFF),
                                                 nullptr, nullptr));
    // Closed before the screen is told of the city, because the screen opens the file again by its
    // path.
    ASSERT_TRUE(VQMCloseSaveGame(file));
    // The same pair as the first row of the terrain and size table; it is needed once the file is
    // gone.
    AddPicture(0x6A231946, 8, 8);
    AddPicture(0x6A231947, 8, 8);

    WL::spCity = &city;
    cJXAutoRefCount<cVQMProgressScreen> screen = Open();
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMProgressScreen::kCityAboutToInitMessage);
    pictures->mAsked.clear();
    EXPECT_TRUE(screen->DoMessage(message));
    // An empty log shows that the pictures came from the file, and the frame presented next that
    // they could be used.
    EXPECT_TRUE(pictures->mAsked.empty()) << "the stock pair was asked for";
    screen->SetCaption(0, cJXString("Loading"));
    EXPECT_EQ(graphics2->mPresents, 1);

    // Without the file the stock pair stands in.
    std::filesystem::remove(city.mPath);
    // The same screen takes the message again and looks for the file anew. The log was still
    // empty, so both requests belong to this call.
    EXPECT_TRUE(screen->DoMessage(message));
    EXPECT_EQ(pictures->mAsked.size(), 2u);

    // The city and the factory are locals of this test, so the globals must be reset before they
    // go out of scope.
    WL::spCity = nullptr;
    WL::spGF = nullptr;
    for (cJXCOMDllDirector* codec : codecs)
        JXGetCOMDllDirector()->RemoveDirector(codec);
}
