#include "HBFrame/Graphic/HBFont/cFontCOMDirector.h"
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/Graphic/HBFont/tests/FontTestFiles.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <filesystem>
#include <gtest/gtest.h>

// Named, so that a unity build keeps these helpers apart from other tests'.
namespace nFontSysTest
{
const std::string kSans = FontTestFiles::DejaVu("DejaVuSans.ttf");
const std::string kSansOblique = FontTestFiles::DejaVu("DejaVuSans-Oblique.ttf");
const std::string kSerif = FontTestFiles::DejaVu("DejaVuSerif.ttf");
const std::string kMono = FontTestFiles::DejaVu("DejaVuSansMono.ttf");

cJXString Text(const std::string& text)
{
    return cJXString(text.c_str());
}

cJXString PathOf(cIHBFont* font)
{
    cJXString path;
    font->GetFilePath(path);
    return path;
}

struct FontSys : ::testing::Test
{
    FontSys()
    {
        mFontSys->AddRef();
        mFontSys->Init();
    }
    ~FontSys() override { mFontSys->Release(); }

    // Registers the DejaVu files by path.
    void Register(std::initializer_list<std::string> paths)
    {
        for (const std::string& path : paths)
            ASSERT_TRUE(mFontSys->AddFont(Text(path))) << path;
    }

    cHBFontSys* mFontSys = new cHBFontSys;
};

TEST_F(FontSys, RegistersEachReadableFileOnce)
{
    EXPECT_TRUE(mFontSys->AddFont(Text(kSans)));
    EXPECT_FALSE(mFontSys->AddFont(Text(kSans)));
    EXPECT_FALSE(mFontSys->AddFont(Text(kSans + ".missing")));
    EXPECT_FALSE(mFontSys->RemoveFontByFile(Text(kSans)));
    ASSERT_EQ(mFontSys->EnumerateFontInfo(nullptr, 0), 1u);

    cIHBFontSys::FontInfo info{};
    ASSERT_EQ(mFontSys->EnumerateFontInfo(&info, 4), 1u);
    EXPECT_STREQ(info.mName, "DejaVu Sans");
    EXPECT_EQ(info.mStyle, 0u);
    EXPECT_EQ(info.mType, uint32(cIHBFont::kTypeProportional));
}

TEST_F(FontSys, RegistersAFoldersFontFilesWhateverTheCaseOfTheirNames)
{
    FontTestFiles files;
    const std::string sans = files.Write("Sans.TTF", FontTestFiles::ReadAll(kSans));
    files.Write("Mono.otf", FontTestFiles::ReadAll(kMono));
    files.Write("broken.ttf", {0x00, 0x01, 0x00, 0x00, 0x42});
    files.Write("notes.txt", FontTestFiles::ReadAll(kSerif));
    const std::string folder = std::filesystem::path(sans).parent_path().string();

    EXPECT_EQ(mFontSys->AddAllFontsFromDirectory(Text(folder)), 2u);
    EXPECT_EQ(mFontSys->AddAllFontsFromDirectory(Text(folder + "/")), 0u);
    EXPECT_EQ(mFontSys->AddAllFontsFromDirectory(cJXString()), 0u);
    EXPECT_TRUE(mFontSys->IsFontAvailable(Text("dejavu sans mono"), 0, 0));
    EXPECT_TRUE(mFontSys->IsFontAvailable(Text("DejaVu Sans"), 99, 0x04));
    EXPECT_FALSE(mFontSys->IsFontAvailable(Text("DejaVu Sans"), 0, 0x02));
}

TEST_F(FontSys, PrefersAnEarlierNameOnlyWhenItsStyleFits)
{
    Register({kSerif, kSansOblique});
    cIHBFont* font = mFontSys->FontAcquire(Text("DejaVu Serif,DejaVu Sans"), 0, 12, 0x02, false);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(PathOf(font).ToChar(), kSansOblique.c_str());
    font->Release();

    font = mFontSys->FontAcquire(Text("\"DejaVu Serif\",DejaVu Sans"), 0, 12, 0, false);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(PathOf(font).ToChar(), kSerif.c_str());
    font->Release();
}

TEST_F(FontSys, AnyKnownFileServesAnUnknownNameAndNoneServesWithoutFiles)
{
    EXPECT_EQ(mFontSys->FontAcquire(Text("Nowhere"), 0, 12, 0, false), nullptr);
    Register({kSans, kSansOblique});
    cIHBFont* font = mFontSys->FontAcquire(Text("Nowhere"), 0, 12, 0x02, false);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(PathOf(font).ToChar(), kSansOblique.c_str());
    font->Release();
}

TEST_F(FontSys, SizeZeroGivesNoFont)
{
    Register({kSans});
    EXPECT_EQ(mFontSys->FontAcquire(Text("DejaVu Sans"), 0, 0, 0, true), nullptr);
    EXPECT_EQ(mFontSys->FontAcquire(Text(kSans), 0, 0, true), nullptr);
    EXPECT_EQ(mFontSys->FontAcquire(1, 0, 0, 0, false), nullptr);
    EXPECT_EQ(mFontSys->FontAcquire(Text(kSans + ".missing"), 12, 0, true), nullptr);
    EXPECT_EQ(mFontSys->EnumerateManagedFonts(nullptr, 0), 0u);
}

TEST_F(FontSys, SharedAcquiresShareOneFontUntilBothAreGivenBack)
{
    Register({kSans});
    cIHBFont* first = mFontSys->FontAcquire(Text("DejaVu Sans"), 0, 14, 0x04, true);
    cIHBFont* second = mFontSys->FontAcquire(Text(kSans), 14, 0x04, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(mFontSys->EnumerateManagedFonts(nullptr, 0), 1u);

    cIHBFont* other = mFontSys->FontAcquire(Text(kSans), 14, 0, true);
    EXPECT_NE(other, first);
    cIHBFont* managed[4] = {};
    EXPECT_EQ(mFontSys->EnumerateManagedFonts(managed, 4), 2u);
    EXPECT_EQ(mFontSys->EnumerateManagedFonts(managed, 1), 1u);

    // The second release also drops the service's reference, which ends it.
    EXPECT_EQ(mFontSys->FontRelease(first), 2u);
    EXPECT_EQ(mFontSys->FontRelease(second), 0u);
    EXPECT_EQ(mFontSys->EnumerateManagedFonts(nullptr, 0), 1u);
    EXPECT_EQ(mFontSys->FontRelease(other), 0u);
    EXPECT_EQ(mFontSys->EnumerateManagedFonts(nullptr, 0), 0u);
}

TEST_F(FontSys, UnsharedAcquiresGiveDistinctFonts)
{
    Register({kSans});
    cIHBFont* first = mFontSys->FontAcquire(Text(kSans), 14, 0, false);
    cIHBFont* second = mFontSys->FontAcquire(Text(kSans), 14, 0, false);
    EXPECT_NE(first, second);
    EXPECT_EQ(mFontSys->EnumerateManagedFonts(nullptr, 0), 0u);
    first->Release();
    second->Release();
}

TEST_F(FontSys, AcquiringASubstituteNameGetsTheListsOwnFace)
{
    Register({kSans, kSerif});
    EXPECT_TRUE(mFontSys->AddSubstitution(Text("DejaVu Serif"), Text("Times")));
    EXPECT_TRUE(mFontSys->AddSubstitution(Text("DejaVu Serif"), Text("DejaVu Sans")));
    cIHBFont* font = mFontSys->FontAcquire(Text("times"), 0, 12, 0, false);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(PathOf(font).ToChar(), kSerif.c_str());
    font->Release();

    cJXString first, second, third;
    cIHBString* out[] = {&first, nullptr, &third};
    EXPECT_EQ(mFontSys->EnumerateFontSubstitutions(Text("DejaVu Serif"), out, 3), 2u);
    EXPECT_STREQ(first.ToChar(), "Times");
    EXPECT_EQ(mFontSys->EnumerateFontSubstitutions(Text("Unknown"), out, 3), 0u);
    // The first listed face that exists.
    EXPECT_TRUE(mFontSys->IsSubstitutionAvailable(Text("DejaVu Serif"), second));
    EXPECT_STREQ(second.ToChar(), "DejaVu Sans");
    EXPECT_FALSE(mFontSys->IsSubstitutionAvailable(Text("Times"), second));
}

TEST_F(FontSys, NewFontsTakeTheDefaultAntialiasingOutsideTheirUnantialiasedRanges)
{
    Register({kSans, kSerif});
    mFontSys->SetDefaultFontAntialiasing(3);
    const cJXString sans("DejaVu Sans");
    mFontSys->SetDefaultUnantialiasedSizeRange(8, 12, &sans);
    mFontSys->SetDefaultUnantialiasedSizeRange(20, 30, &sans); // the first range stays

    const struct
    {
        const char* face;
        uint32 size;
        int antialiasing;
    } cases[] = {{"DejaVu Sans", 10, 1}, {"DejaVu Sans", 25, 3}, {"DejaVu Serif", 10, 3}};
    for (const auto& c : cases)
    {
        cIHBFont* font = mFontSys->FontAcquire(Text(c.face), 0, c.size, 0, false);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetAntialiasing(), c.antialiasing) << c.face << " " << c.size;
        font->Release();
    }

    mFontSys->SetDefaultUnantialiasedSizeRange(10, 8, &sans);
    mFontSys->SetDefaultUnantialiasedSizeRange(14, 16, nullptr);
    cIHBFont* unranged = mFontSys->FontAcquire(Text("DejaVu Sans"), 0, 10, 0, false);
    cIHBFont* defaultRange = mFontSys->FontAcquire(Text("DejaVu Serif"), 0, 15, 0, false);
    EXPECT_EQ(unranged->GetAntialiasing(), 3);
    EXPECT_EQ(defaultRange->GetAntialiasing(), 1);
    unranged->Release();
    defaultRange->Release();
}

TEST_F(FontSys, RemovingAFaceNameForgetsItsFilesAndLetsGoOfTheirFonts)
{
    Register({kSans, kSerif});
    cIHBFont* font = mFontSys->FontAcquire(Text(kSerif), 12, 0, true);
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(mFontSys->RemoveFontByName(Text("dejavu serif")));
    EXPECT_EQ(mFontSys->EnumerateFontInfo(nullptr, 0), 1u);
    EXPECT_EQ(mFontSys->EnumerateManagedFonts(nullptr, 0), 0u);
    EXPECT_EQ(font->Release(), 0u);
}

TEST_F(FontSys, AFontObjectIsRegisteredOncePerSize)
{
    auto* other = new cHBFontSys;
    other->AddRef();
    ASSERT_TRUE(other->AddFont(Text(kMono)));
    cIHBFont* font = other->FontAcquire(Text(kMono), 12, 0, false);
    other->Release();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(mFontSys->AddFont(font));
    EXPECT_FALSE(mFontSys->AddFont(font));
    EXPECT_FALSE(mFontSys->AddFont(static_cast<cIHBFont*>(nullptr)));
    EXPECT_TRUE(mFontSys->IsFontAvailable(Text("DejaVu Sans Mono"), 0, 0));
    // The entry's reference goes with the service's shutdown.
    mFontSys->Shutdown();
    EXPECT_EQ(mFontSys->EnumerateFontInfo(nullptr, 0), 0u);
    EXPECT_EQ(font->Release(), 0u);
}

TEST_F(FontSys, AnswersAsTheFontSystemService)
{
    cJXAutoRefCount<cIHBSystemService> service;
    ASSERT_TRUE(mFontSys->QueryInterface(cIHBSystemService::kIID, service.AsPPVoidParam()));
    EXPECT_EQ(service->GetServiceID(), 0x20673960u);
    EXPECT_EQ(service->GetServicePriority(), 900000);
    EXPECT_TRUE(service->IsServiceRunning());
    EXPECT_FALSE(service->OnIdle(0));
    cJXAutoRefCount<cIHBFontSys> fontSys;
    EXPECT_TRUE(mFontSys->QueryInterface(1, fontSys.AsPPVoidParam()));
    EXPECT_EQ(static_cast<cIHBFontSys*>(fontSys), static_cast<cIHBFontSys*>(mFontSys));
}

// A real framework whose class registry reaches the font library's classes.
struct FontDirectorFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(Registry()->RealInit());
        static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(GetFontComDirector()), true);
        (void)sAdded;
    }
    void TearDown() override
    {
        cJXAutoRefCount<cIHBSystemService> fontSys;
        if (mFramework->GetSystemService(cIHBFontSys::kServiceID, cIHBSystemService::kIID,
                                         fontSys.AsPPVoidParam()))
            mFramework->RemoveSystemService(fontSys);
        Registry()->RealShutdown();
    }
    cIHBCOM* Registry() { return mFramework->GetCOMObject(); }

    TestFramework mFramework;
};

using FontDirector = FontDirectorFixture;

TEST_F(FontDirector, MakesTheFontClassesAndStartsTheFontSystem)
{
    const struct
    {
        uint32 classID;
        uint32 iid;
    } classes[] = {{0x20673960, cIHBFontSys::kIID}, {0x1AA404AC, cIHBFont::kIID}, {0x08CDA30B, 1}};
    for (const auto& c : classes)
    {
        cJXAutoRefCount<cIHBUnknown> object;
        EXPECT_TRUE(Registry()->GetClassObject(c.classID, c.iid, object.AsPPVoidParam()))
            << std::hex << c.classID;
    }
    EXPECT_EQ(GetFontComDirector()->GetDirectorID(), 0x5AA40BD3u);
    ASSERT_TRUE(GetFontComDirector()->OnStart(Registry()));
    cJXAutoRefCount<cIHBFontSys> fontSys;
    EXPECT_TRUE(
        mFramework->GetSystemService(cIHBFontSys::kServiceID, cIHBFontSys::kIID, fontSys.AsPPVoidParam()));
}
} // namespace nFontSysTest
