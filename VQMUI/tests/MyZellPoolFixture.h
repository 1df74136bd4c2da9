/*
 * Gives the resident pool's tests a world of their own: a temporary folder tree, a running
 * framework with image codecs, and a resource manager double holding texts and exemplars. SetUp
 * publishes these through the WL pointer and the shared preference, and TearDown takes both back,
 * since they outlive a single test. A test lays exports and face pictures in the numbered
 * user-data folders, makes a pool over the residents' folder, and compares its templates or the
 * files it leaves.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "Platform/Tools/cPreferenceStore.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMUI/Residents/cVQMMyZellPool.h"
#include "VQMUI/tests/MyZellExports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace MyZellPoolFixture
{
namespace fs = std::filesystem;
using namespace MyZellExports;

inline void WriteFile(const fs::path& path, const std::vector<uint8>& bytes)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be read straight after.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8> ReadFile(const fs::path& path)
{
    // A file that can't be opened gives an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture of an 0xAARRGGBB colour with a square of another (none when
// its side is 0).
struct tFace
{
    uint32 width = 60;
    uint32 height = 60;
    uint32 color = 0xFF808080;
    uint32 square = 12;
    uint32 squareColor = 0xFF204060;
};

inline cJXAutoRefCount<cIHBBuffer> FacePicture(const tFace& face)
{
    cJXAutoRefCount<cIHBBuffer> picture(new cHBBuffer);
    picture->Init(face.width, face.height, {cHBBufferColorType::kColorType8888, 32});
    picture->Fill(face.color, nullptr);
    // The square starts at (20, 20), so the default side of 12 covers 20 up to 32 on both axes.
    // The casts are needed because braces refuse a narrowing from unsigned to signed.
    picture->Fill(face.squareColor, cJXRect{20, 20, int32(20 + face.square), int32(20 + face.square)},
                  nullptr);
    return picture;
}

// The residents' folder and a stand-in installation of the other game in a
// temporary folder, the image codecs, and the sign and gender texts.
class cMyZellPoolFixture : public ::testing::Test
{
protected:
    static constexpr const char* kSigns[12] = {"Aries",       "Taurus",    "Gemini",   "Cancer",
                                               "Leo",         "Virgo",     "Libra",    "Scorpio",
                                               "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "qm-myzellpool-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so the pattern must be writable
        // and the root is taken from it only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        mResidents = mRoot / "MyZell";
        mInstallation = mRoot / "Other Game";
        // The installation is created here but the residents' folder is not, so a pool starts out
        // without one.
        fs::create_directories(mInstallation);
        ASSERT_TRUE(mFramework.Start(mLanguages));
        mRegistry = mFramework->GetCOMObject();
        ASSERT_NE(mRegistry, nullptr);
        ASSERT_TRUE(mRegistry->RealInit());
        mCodecs = std::make_unique<cScopedImageCodecs>();
        WL::spRM = &mResources;
        for (uint32 sign = 0; sign < 12; ++sign)
            SetText(cIVQMMyZellPool::kZodiacStringGroup, cIVQMMyZellPool::kZodiacStringIDs[sign],
                    kSigns[sign]);
        SetText(cVQMMyZellPool::kMaleWordGroup, cVQMMyZellPool::kMaleWordID, "male");
        SetInstallation(mInstallation.string());
    }
    void TearDown() override
    {
        // The preference store is shared by the whole process, so the folder is taken out again
        // before the next test.
        SetInstallation("");
        WL::spRM = nullptr;
        // The codecs go while the framework, a member destroyed after TearDown, is still there.
        mCodecs.reset();
        // With an error code the removal doesn't throw if something can't be deleted.
        std::error_code ignored;
        fs::remove_all(mRoot, ignored);
    }

    void SetText(uint32 group, uint32 instance, const std::string& text)
    {
        mResources.mTexts[{kVQMTextResourceType, group, instance}] = text;
    }
    static void SetInstallation(const std::string& folder)
    {
        cPreferenceStore::Shared().Put(cVQMMyZellPool::kInstallationPreference, folder);
    }

    cJXAutoRefCount<cVQMMyZellPool> MakePool()
    {
        // The folder is passed with a closing slash, which the path's own string lacks. Init is
        // not called here, so a test can still lay out files before it starts the pool.
        cJXAutoRefCount<cVQMMyZellPool> pool(
            new cVQMMyZellPool(cJXString((mResidents.string() + "/").c_str())));
        return pool;
    }
    std::vector<cIVQMMyZellPool::tMyZellTemplate> Templates(cIVQMMyZellPool& pool)
    {
        std::vector<cIVQMMyZellPool::tMyZellTemplate> list;
        pool.GetMyZellTemplates(list);
        return list;
    }

    fs::path UserData(int number) const
    {
        // The first folder carries no number: 1 gives UserData, 2 gives UserData2.
        return mInstallation / (number == 1 ? std::string("UserData") : "UserData" + std::to_string(number));
    }
    void WriteExport(int userData, const std::string& file, const std::string& text)
    {
        // The text is passed in plain form; ExportBytes scrambles it and adds the four closing
        // bytes.
        WriteFile(UserData(userData) / "Export" / file, ExportBytes(text));
    }
    cJXAutoRefCount<cIHBPictavoFactory> ImageFactory()
    {
        cJXAutoRefCount<cIHBPictavoFactory> factory;
        // An ASSERT can't be used in a function that returns a value, so a failure is noted and
        // the factory goes back as it is.
        EXPECT_TRUE(mRegistry->GetClassObject(0xA2FFB5D3, cIHBPictavoFactory::kIID, factory.AsPPVoidParam()));
        return factory;
    }
    // The JPEG face picture of family member `member`.
    void WriteFace(int userData, const std::string& webPages, int member, const tFace& face)
    {
        // Members count from 1, as in the keys FamilyText writes: member 1 of Stones gets Web
        // Pages/Stones/FamilyGFX/family1_face.jpg.
        const fs::path path = UserData(userData) / "Web Pages" / webPages / "FamilyGFX" /
                              ("family" + std::to_string(member) + "_face.jpg");
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(ImageFactory()->SaveToFile(cJXString(path.string().c_str()), FacePicture(face), 100));
    }
    // A family of one member with a face in user-data folder 1.
    void WriteFamily(const tMember& member, const tFace& face = {}, int userData = 1,
                     const std::string& file = "family.pub")
    {
        // The export's web pages name and the folder the face is written to must be the same word,
        // as it is the link between a member and the picture.
        WriteExport(userData, file, FamilyText("Stones", {member}));
        WriteFace(userData, "Stones", 1, face);
    }
    cFakeExemplar& AddExemplar(uint32 group, uint32 instance, uint32 type)
    {
        // The exemplars are held through unique_ptr so that their addresses stay put when the
        // vector grows; mResources and the returned reference both rely on that.
        cFakeExemplar& exemplar = *mExemplars.emplace_back(
            std::make_unique<cFakeExemplar>(cHBPersistResourceKey{0x6534284A, group, instance}));
        cKZPropertyHelp::SetPropertyValue(exemplar.AsIKZPropertyHolder(),
                                          cVQMMyZellPool::kExemplarTypeProperty, type);
        mResources.mObjects[exemplar.mKey] = &exemplar;
        return exemplar;
    }
    std::vector<std::string> FilesIn(const fs::path& folder) const
    {
        std::vector<std::string> names;
        std::error_code error;
        // A missing folder sets the error and yields an empty list. Subfolders are listed as
        // entries too, with names relative to the folder.
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            names.push_back(fs::relative(it->path(), folder).string());
        // Directory order is unspecified, so the names are sorted to let a test compare them with
        // a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Here for the call to ZADID() and not for its value, which is true either way. Members are
    // initialised in the order they are declared, so this must stay above the framework for the
    // call to come first.
    const bool mRootDirectorMade = ZADID() || true;
    TestFramework mFramework;
    cJXAutoRefCount<cJXLanguageManager> mLanguages{new cJXLanguageManager};
    // Borrowed from the framework in SetUp; the fixture doesn't release it.
    cIHBCOM* mRegistry = nullptr;
    std::unique_ptr<cScopedImageCodecs> mCodecs;
    cListingResourceManager mResources;
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
    fs::path mRoot;
    fs::path mResidents;
    fs::path mInstallation;
};
} // namespace MyZellPoolFixture
