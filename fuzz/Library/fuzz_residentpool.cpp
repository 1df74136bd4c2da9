// The resident pool on arbitrary bytes: the first byte chooses what the rest
// is. Even: the import cache "MyZells.dat" in the residents' folder, read by
// GetMyZellTemplates. Odd: an exported family of the other game, in a
// stand-in installation that holds face pictures, run through Import.
// Nothing may be read outside a picture, no file may be written outside the
// residents' folder, and every portrait named must be a file there. Beside
// the stand-in installation lie green faces no import may read: a portrait
// cut from one shows that a family's web pages led out of the other game's
// folder.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "Platform/Tools/cPreferenceStore.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMUI/Residents/cVQMMyZellPool.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace fuzz_residentpool
{
namespace
{
namespace fs = std::filesystem;

constexpr uint32 kInsideColor = 0xFFC0A080;
constexpr uint32 kOutsideColor = 0xFF00C000;

constexpr const char* kSigns[] = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                                  "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

std::set<std::string> FilesIn(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.insert(it->path().string());
    return names;
}

struct cHarness
{
    cHarness()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.GetCOMObject()->RealInit();
        mCodecs = std::make_unique<cScopedImageCodecs>();
        for (uint32 sign = 0; sign < cIVQMMyZellPool::kZodiacSignCount; ++sign)
            mResources.mTexts[{kVQMTextResourceType, cIVQMMyZellPool::kZodiacStringGroup,
                               cIVQMMyZellPool::kZodiacStringIDs[sign]}] = kSigns[sign];
        mResources
            .mTexts[{kVQMTextResourceType, cVQMMyZellPool::kMaleWordGroup, cVQMMyZellPool::kMaleWordID}] =
            "male";
        WL::spRM = &mResources;
        cPreferenceStore::Shared().Put(cVQMMyZellPool::kInstallationPreference, Installation().string());
        for (int member = 1; member <= 3; ++member)
        {
            WriteFace(Installation() / "UserData" / "Web Pages" / "Stones", member, kInsideColor);
            WriteFace(Outside(), member, kOutsideColor);
        }
        mInstallationFiles = FilesIn(Installation());
    }

    fs::path Root() const { return mFolder.Path(); }
    fs::path Residents() const { return Root() / "MyZell"; }
    fs::path Installation() const { return Root() / "Other"; }
    fs::path Export() const { return Installation() / "UserData" / "Export" / "family.pub"; }
    // Where "..\..\..\Outside" leads from the installation's web pages.
    fs::path Outside() const { return Root() / "Outside"; }

    // A face of the colour with a dark square, under the name the seeds'
    // families use, in a family's web pages folder.
    void WriteFace(const fs::path& webPages, int member, uint32 color)
    {
        const fs::path path = webPages / "FamilyGFX" / ("family" + std::to_string(member) + "_face.jpg");
        fs::create_directories(path.parent_path());
        fs::create_directories(Export().parent_path());
        cJXAutoRefCount<cIHBBuffer> face(new cHBBuffer);
        face->Init(48, 48, {cHBBufferColorType::kColorType8888, 32});
        face->Fill(color, nullptr);
        face->Fill(0xFF203040, cJXRect{10, 10, 30, 30}, nullptr);
        FuzzRequire(Factory()->SaveToFile(cJXString(path.string().c_str()), face, 100));
    }

    void ResetResidents()
    {
        std::error_code ignored;
        fs::remove_all(Residents(), ignored);
        fs::create_directories(Residents());
    }

    // Every portrait is a plain file of the residents' folder.
    void CheckTemplates(cIVQMMyZellPool& pool)
    {
        cIVQMMyZellPool::tMyZellTemplateList list;
        pool.GetMyZellTemplates(list);
        for (const auto& entry : list)
        {
            FuzzRequire(entry.zodiacSign < cIVQMMyZellPool::kZodiacSignCount);
            const std::string file(entry.bitmapFile.Data(), entry.bitmapFile.Strlen());
            FuzzRequire(file.find('/') == std::string::npos && file != "." && file != "..");
        }
    }

    void CheckImported(cIVQMMyZellPool& pool)
    {
        std::set<std::string> expected = mInstallationFiles;
        expected.insert(Export().string());
        FuzzRequire(FilesIn(Installation()) == expected);
        for (const std::string& file : FilesIn(Residents()))
            FuzzRequire(fs::path(file).parent_path() == Residents() && fs::is_regular_file(file));
        cIVQMMyZellPool::tMyZellTemplateList list;
        pool.GetMyZellTemplates(list);
        for (const auto& entry : list)
        {
            const fs::path portrait = Residents() / entry.bitmapFile.ToChar();
            FuzzRequire(fs::is_regular_file(portrait));
            FuzzRequire(!IsCutFromAnOutsideFace(portrait));
        }
    }

    // Green stands out from the inside faces' browns and blues, through
    // JPEG's losses too.
    bool IsCutFromAnOutsideFace(const fs::path& portrait)
    {
        cJXAutoRefCount<cIHBBuffer> picture;
        if (!Factory()->LoadFromFile(cJXString(portrait.string().c_str()),
                                     reinterpret_cast<cIHBBuffer**>(picture.AsPPVoidParam()),
                                     cHBBufferColorType::kColorType8888) ||
            !picture)
            return false;
        uint8 red = 0, green = 0, blue = 0;
        picture->ConvertNativeValueToRGB(picture->GetPixel(picture->Width() / 2, 1), red, green, blue);
        return green > red + 64 && green > blue + 64;
    }

    cJXAutoRefCount<cIHBPictavoFactory> Factory()
    {
        cJXAutoRefCount<cIHBPictavoFactory> factory;
        FuzzRequire(mFramework.GetCOMObject()->GetClassObject(0xA2FFB5D3, cIHBPictavoFactory::kIID,
                                                              factory.AsPPVoidParam()));
        return factory;
    }

    cHBFramework mFramework;
    std::unique_ptr<cScopedImageCodecs> mCodecs;
    cRecordingResourceManager mResources;
    cFuzzTempFolder mFolder;
    std::set<std::string> mInstallationFiles;
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cHarness harness;
    if (size == 0)
        return 0;
    harness.ResetResidents();
    cJXAutoRefCount<cVQMMyZellPool> pool(
        new cVQMMyZellPool(cJXString((harness.Residents().string() + "/").c_str())));
    if (data[0] % 2 == 0)
    {
        harness.mFolder.Write("MyZell/MyZells.dat", data + 1, size - 1);
        harness.CheckTemplates(*pool);
        return 0;
    }
    harness.mFolder.Write("Other/UserData/Export/family.pub", data + 1, size - 1);
    uint32 count = 0;
    const bool imported = pool->Import(count);
    FuzzRequire(imported == (count > 0));
    harness.CheckImported(*pool);
    return 0;
}
} // namespace fuzz_residentpool

QM_FUZZ_ENTRY(residentpool)
