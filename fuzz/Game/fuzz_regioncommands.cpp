// Arbitrary bytes as a run of the region screen's script commands, each with
// up to four parameters of any kind (text, whole numbers, truth values),
// sent to the screen over a temporary regions folder of two small regions.
// The application refuses to open cities, so the screen stays; a region
// change it asks for brings a new screen, as the game's does. Every command
// answers status 0 or 2, and no command writes, moves or deletes a file.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/Region/cVQMNation.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"
#include "fuzz/cFuzzControlBed.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace fuzz_regioncommands
{
namespace
{
constexpr uint32_t kCommands[] = {0x6A935E3C, 0x6A9757C2, 0x6A935CD8, 0x2A948275, 0x2A94826E,
                                  0x6A935CE0, 0x6A935CDD, 0x2A948272, 0x2A94826B, 0x6A935CE2,
                                  0x6AA9FE51, 0x0BB3C277, 0x0BB2747D, 0x6A935CF1};
// Words the commands compare their parameters with.
const char* const kWords[] = {"",    "R",     "S",        "small", "Medium", "LARGE",
                              "any", "empty", "New City", "1",     "true"};
constexpr size_t kMostCommands = 16;
constexpr uint8_t kMostParameters = 4;

// Refuses to open cities; remembers a region change, which the harness
// answers with a new screen.
class cRefusingApp : public cNullVQMApp
{
public:
    bool RequestGoToRegionView(bool) override
    {
        mbNewScreen = true;
        return true;
    }
    bool mbNewScreen = false;
};

// A region folder with its settings and a 4 x 4 layout of a medium tile and
// small ones.
void WriteRegion(cHBPictavoFactory& factory, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    const std::string settings = "[Regional Settings]\nName=" + folder.filename().string() + "\n";
    FuzzWriteFile((folder / "region.ini").string(), reinterpret_cast<const uint8_t*>(settings.data()),
                  settings.size());
    cJXAutoRefCount<cHBBuffer> layout(new cHBBuffer);
    FuzzRequire(layout->Init(4, 4, {cHBBufferColorType::kColorType8888, 32}));
    for (uint32 y = 0; y < 4; ++y)
        for (uint32 x = 0; x < 4; ++x)
            layout->SetPixel(x, y,
                             x < 2 && y < 2 ? (x == 0 && y == 0 ? 0xFF00FF00u : 0xFF000000u) : 0xFFFF0000u);
    FuzzRequire(factory.SaveToFile(cJXString((folder / "config.bmp").c_str()), layout, 100));
}

// Every file under the folder with its size; a region's settings saved
// again as they were count as unchanged.
std::map<std::string, uintmax_t> Files(const std::string& folder)
{
    std::map<std::string, uintmax_t> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file(error))
            files[entry.path().string()] = entry.file_size(error);
    return files;
}

struct cHarness
{
    cHarness()
    {
        cFuzzControlBed::Get();
        mCodecs = std::make_unique<cScopedImageCodecs>();
        WL::spGF = mFactory;
        WL::spVQM = &mApp;
        const std::string regions = mFolder.Path() + "/Regions/";
        WriteRegion(*mFactory, regions + "R");
        WriteRegion(*mFactory, regions + "S");
        cVQMNation::SetRegionsFolder(cJXString(regions.c_str()));
        mNation = cJXAutoRefCount<cVQMNation>(new cVQMNation);
        mNation->Init();
        mApp.mpNation = mNation;
        // A region leaving the screen saves its whole settings: save them
        // once first, so that a switch only writes them again.
        for (int32 index = 0; index < mNation->GetRegionCount(); ++index)
            if (cIVQMRegion* region = mNation->GetRegion(index))
            {
                region->Init();
                region->Shutdown();
            }
        if (cIVQMRegion* active = mNation->GetActiveRegion())
            active->Init();
        mFiles = Files(mFolder.Path());
    }

    void ShowScreen()
    {
        cIHBWin* main = cFuzzControlBed::Get().mpMain;
        if (mScreen)
            main->ChildDelete(mScreen);
        mScreen = cJXAutoRefCount<cVQMWinRegionScreen>(
            static_cast<cVQMWinRegionScreen*>(cVQMWinRegionScreen::Make()));
        mScreen->Release();
        FuzzRequire(main->ChildAdd(mScreen));
        mApp.mbNewScreen = false;
    }

    cFuzzTempFolder mFolder;
    std::unique_ptr<cScopedImageCodecs> mCodecs;
    cJXAutoRefCount<cHBPictavoFactory> mFactory{new cHBPictavoFactory};
    cRefusingApp mApp;
    cJXAutoRefCount<cVQMNation> mNation;
    cJXAutoRefCount<cVQMWinRegionScreen> mScreen;
    std::map<std::string, uintmax_t> mFiles;
};

void AppendParameter(cFuzzByteReader& reader, cIHBCommandParameterSet& in)
{
    cJXVariant value;
    switch (reader.Next<uint8_t>() % 5)
    {
    case 0:
        value.SetValString(cJXString(kWords[reader.Next<uint8_t>() % std::size(kWords)]));
        break;
    case 1:
    {
        const auto [text, length] = reader.Take(reader.Next<uint8_t>() % 16);
        cJXString string;
        string.FromChar(text, length);
        value.SetValString(string);
        break;
    }
    case 2:
        value.SetValUint32(reader.Next<uint32_t>());
        break;
    case 3:
        value.SetValSint32(reader.Next<int32_t>());
        break;
    default:
        value.SetValBool(reader.Next<uint8_t>() & 1);
    }
    in.AppendParameter(value);
}

void RunCommand(cHarness& harness, cFuzzByteReader& reader)
{
    const uint32_t command = kCommands[reader.Next<uint8_t>() % std::size(kCommands)];
    cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet), out(new cHBCommandParameterSet);
    const uint8_t count = reader.Next<uint8_t>() % (kMostParameters + 1);
    for (uint8_t i = 0; i < count; ++i)
        AppendParameter(reader, *in);
    harness.mScreen->ProcessCommand(command, *in, *out);
    int32 status = 0;
    if (const cIHBVariant* held = out->GetParameter(cIHBCommandParameterSet::kStatusParameterID))
        FuzzRequire(held->GetValSint32(status));
    FuzzRequire(status == 0 || status == cIHBCommandServer::kCommandNotRun);
    if (harness.mApp.mbNewScreen)
        harness.ShowScreen();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cHarness harness;
    harness.ShowScreen();
    cFuzzByteReader reader(data, size);
    for (size_t i = 0; i < kMostCommands && reader.Left() > 0; ++i)
        RunCommand(harness, reader);
    FuzzRequire(Files(harness.mFolder.Path()) == harness.mFiles);
    return 0;
}
} // namespace fuzz_regioncommands

QM_FUZZ_ENTRY(regioncommands)
