/*
 * Checks that the game's class directors can make the objects that are asked for by class ID and
 * interface ID, and that the class tables and the order of the directors stay as expected. The
 * fixture initialises the framework's COM object and then joins the game's directors to it; most
 * tests go through Create(), which requests an object from there and releases it at once.
 * Occurrences() reads the log to see whether a class was noted as one that cannot be made. The
 * table tests need no fixture, as they read the tables directly.
 */
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Sound/CueMan/cCueManCOMDirector.h"
#include "HBFrame/Sound/Tarnwell/cTarnwellCOMDirector.h"
#include "HBFrame/Sound/cHBSoundCOMDirector.h"
#include "KZLua/cKZLua.h"
#include "Platform/Sound/HBSndSysMacCOMDirector.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/App/cVQMCOMDirector.h"
#include "VQM000App/App/cVQMScriptedWindowCOMDirector.h"
#include "VQM000App/Renderer/cIVQMNetworkDrawContext.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQM000App/Renderer/cVQMGDriversCOMDirector.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/App/JoinedGameDirectors.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAudio/cVQMAudioCOMDirector.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/cVQMClassTableCOMDirector.h"
#include "VQMNetworks/Tool/cIVQMNetworkPreview.h"
#include "VQMNetworks/Tool/cIVQMNetworkToolUI.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMUI/Windows/cVQMWinIMECandidateList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
class DirectorsTest : public AppSettingsTest
{
protected:
    // The registry has to be initialised before the directors join it, and TearDown() goes the
    // opposite way: they leave while it is still running.
    void SetUp() override
    {
        AppSettingsTest::SetUp();
        ASSERT_TRUE(Registry()->RealInit());
        // The application's step that adds the module directors; they leave
        // again, as the game's classes would stand in for other tests' fakes.
        mGameDirectors.emplace();
    }
    void TearDown() override
    {
        mGameDirectors.reset();
        Registry()->RealShutdown();
        AppSettingsTest::TearDown();
    }

    cIHBCOM* Registry() { return mFramework->GetCOMObject(); }

    // Optional, so that SetUp() and TearDown() decide when the directors join and leave. As a
    // plain member it would join them before RealInit() and remove them after RealShutdown().
    std::optional<cJoinedGameDirectors> mGameDirectors;

    // True only if the call reports success and also delivers an object. With no interface given,
    // the request is for the basic cIHBUnknown, which says nothing about the class's other
    // interfaces.
    bool Create(uint32 classID, uint32 iid = cIHBUnknown::kIID)
    {
        cIHBUnknown* object = nullptr;
        const bool made = Registry()->GetClassObject(classID, iid, reinterpret_cast<void**>(&object));
        // Tested apart from the call's result, so that an object handed out together with a
        // failure is released too.
        if (object)
            object->Release();
        return made && object;
    }

    // The notes of what this game cannot make are written first.
    size_t Occurrences(const std::string& text) const
    {
        // The order counts: the pending notes go to the log, the log gets its tick, and only then
        // is its text read. Reading earlier could miss the newest notes.
        VQMAppLogFlushAbsent();
        mLog->OnTick(0);
        const std::string log = LogText();
        size_t count = 0;
        // The search goes on one character after each hit, so overlapping hits count too: "aa" is
        // found twice in "aaa".
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
};

// How often each class ID is enumerated by the framework's director.
std::map<uint32, int> EnumeratedClasses()
{
    std::map<uint32, int> seen;
    // The callback captures nothing and gets the map through the data pointer. A class ID seen for
    // the first time starts at 0 and is raised to 1, so a count of 2 means that it was enumerated
    // twice.
    JXGetCOMDllDirector()->EnumClassObjects([](uint32 classID, uint32, void* data)
                                            { ++(*static_cast<std::map<uint32, int>*>(data))[classID]; },
                                            &seen);
    return seen;
}

// Together the three tables must hold 198 + 17 + 1 = 216 different class IDs. Adding or removing a
// class means changing the count of its table here as well.
TEST(ClassTables, HoldEveryFixedClassIDOnce)
{
    EXPECT_EQ(VQMMainClassTable().size(), 198u);
    EXPECT_EQ(VQMScriptedWindowClassTable().size(), 17u);
    EXPECT_EQ(VQMGDriversClassTable().size(), 1u);
    std::map<uint32, std::string> names;
    for (auto table : {VQMMainClassTable(), VQMScriptedWindowClassTable(), VQMGDriversClassTable()})
    {
        // emplace() reports false for an ID that is already in the map, so a duplicate fails at
        // its second entry, whether it is in the same table or in another one.
        for (const VQMClassTableEntry& entry : table)
            EXPECT_TRUE(names.emplace(entry.classID, entry.className).second) << std::hex << entry.classID;
    }
    const std::map<uint32, std::string> spotChecks = {
        {0x252294E9, "cHBMessageServer2"},
        {0x8990C372, "cVQMCity"},
        {0x49B9E601, "cVQMSimGrid<bool8>"},
        {0x49B9E60B, "cVQMSimGrid<float64>"},
        {0x0BCEB6C2, "cVQMStringSpecificationOccupantFilter"},
        {0x8A4BD52B, "cVQMNetworkTunnelOccupant"},
        {0xC2BF1DC5, "cVQMOrdinanceYouthCurfew"},
        {0x9AC0E23D, "cQ3DMaterialManager"},
        {0x6A0F82B2, "cVQMTrafficNetworkMap"},
        {0x0BF606A5, "cVQMMyStreetZell"},
        {0xEBFB0402, "cVQMDisasterManagerToxic"},
        {0xABF98CB5, "cVQMToxicOccupant"},
        {0xEBD9423C, "cHBWinLuaScriptViewBreakpoints"},
        {0xCA1492AC, "cVQMWinAdviceList"},
        {0xCBCBF1E0, "cHBWinKnob"},
        {0xBADB6906, "cKGLDriverDX7"},
        {0x8B54BE51, "cVQMNetworkToolUI"},
        {0xC9DC0477, "cVQMNation"},
        {0x6A037C24, "cVQMRegionalCity"},
    };
    // An ID that no table holds yields an empty name through operator[], so it fails the
    // comparison like a wrong name does.
    for (const auto& [classID, name] : spotChecks)
        EXPECT_EQ(names[classID], name) << std::hex << classID;
}

// Calls the creator from the table itself, without a director or the COM object in between, which
// is why no fixture is needed.
TEST(ClassTables, MakeTheResidentialSimulatorWithItsThreeFaces)
{
    const auto table = VQMMainClassTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [](const VQMClassTableEntry& e) { return e.classID == 0x4990C013; });
    // The entry is read on the next line, which must not happen with the end iterator.
    ASSERT_NE(entry, table.end());
    ASSERT_NE(entry->creator, nullptr);
    cIHBUnknown* made = entry->creator();
    cIVQMResidentialSimulator* simulator = nullptr;
    ASSERT_TRUE(made->QueryInterface(cIVQMResidentialSimulator::kIID, reinterpret_cast<void**>(&simulator)));
    for (uint32 iid : {cIHBUnknown::kIID, cIHBMessageTarget2::kIID, cIHBSerializable::kIID})
    {
        void* face = nullptr;
        // Each successful query adds a reference, which is given back at once so that the count at
        // the end of the test comes out right.
        ASSERT_TRUE(simulator->QueryInterface(iid, &face)) << std::hex << iid;
        static_cast<cIHBUnknown*>(face)->Release();
    }
    EXPECT_EQ(simulator->GetMaxEQ(), 200.0f);
    // The pointer from creator() is not released separately. A count of 0 here shows that it
    // carried no reference of its own and that the query for the simulator's interface added the
    // one dropped now.
    EXPECT_EQ(simulator->Release(), 0u);
}

TEST_F(DirectorsTest, EachGetterReturnsOneDirectorThatRegistersItsClassesOnce)
{
    // Calling a getter twice and comparing the pointers shows that it hands out one shared
    // director and does not build a new one for each call.
    EXPECT_EQ(VQMGetCOMDirector(), VQMGetCOMDirector());
    EXPECT_EQ(VQMGetVQMScriptedWindowCOMDirector(), VQMGetVQMScriptedWindowCOMDirector());
    EXPECT_EQ(GetVQMGDriversCOMDirector(), GetVQMGDriversCOMDirector());
    EXPECT_EQ(VQMGetCOMDirector()->GetDirectorID(), 0x63CC0AF8u);
    EXPECT_EQ(VQMGetVQMScriptedWindowCOMDirector()->GetDirectorID(), 0xE8C5B006u);
    EXPECT_EQ(GetVQMGDriversCOMDirector()->GetDirectorID(), 0x64B2A903u);
    // The graphics director's platform child also joins the framework's
    // director itself, so its classes are listed under both parents. The
    // game's candidate list takes the framework's class ID on purpose.
    for (const auto& [classID, count] : EnumeratedClasses())
        EXPECT_EQ(count, classID == 0xA499932C || classID == 0x445FABBB || classID == 0x2AC45173 ? 2 : 1)
            << std::hex << classID;
}

TEST_F(DirectorsTest, ModuleDirectorsJoinInTheirFixedOrder)
{
    std::string order;
    // Each director becomes its name, a "+" if its start flag is set, a "?" if it has no getter,
    // and a comma. "scripted windows+," is therefore started while "fonts," is not, and as the
    // expected text has no "?", a missing getter fails the test too.
    for (const cVQMCOMDirector::ChildDirector& child : cVQMCOMDirector::ChildDirectors())
        order += std::string(child.name) + (child.start ? "+" : "") + (child.getter ? "" : "?") + ",";
    EXPECT_EQ(
        order,
        "scripted windows+,3D drivers+,fonts,2D drawing+,graphics,resource manager,"
        "platform resources+,windows,platform windows,web+,image codecs+,exemplar library+,tag scripts+,"
        "UI scripts+,automata+,game Lua+,");
    // Copied into vectors so that number, identity and order of the sound directors are compared
    // in one step.
    const std::vector<cJXCOMDllDirector*> sound(cVQMAudioCOMDirector::ChildDirectors().begin(),
                                                cVQMAudioCOMDirector::ChildDirectors().end());
    EXPECT_EQ(sound, (std::vector<cJXCOMDllDirector*>{GetHBSoundCOMDirector(), GetHBSndSysMacCOMDirector(),
                                                      GetCueManCOMDirector(), GetTarnwellCOMDirector()}));
    // Classes of the module directors, the window library's key accelerator
    // factory, the 3D driver
    // the driver director's table creates, the command file parser and the
    // graphics system, and the platform's buffer factories, cursor and cursor
    // resource factory, and the sound system, its caches and its default
    // event handler, and the sequencing engine, its resource factory and its
    // XML parser.
    for (uint32 classID :
         {0x086D4A89u, 0x0A32C0DAu, 0x42E411C2u, 0xA2FFB5D3u, cKZLua::kCLSID, 0xAB2EA3AAu, 0xBADB6906u,
          0x5CF9459Au, 0xA499932Cu, 0x656DDC30u, 0x22B9DA43u, 0x286A98A8u,    0xC8696797u, 0xAA12E5F5u,
          0xE41CE9FDu, 0x9D4C6B95u, 0x7DC495CCu, 0xBDF613B4u, 0x7B1BD993u,    0x5B945038u, 0x6B6B01D1u})
        EXPECT_TRUE(Create(classID)) << std::hex << classID;
    // The platform's sound, positional sound and sound renderer, which answer
    // their own interfaces only.
    const std::pair<uint32, uint32> platformSounds[] = {
        {0xFDED7F31u, 0x206077D2u}, {0xFDED7F34u, 0x306077D2u}, {0xE9D28415u, 0xC9D25F29u}};
    for (const auto& [classID, iid] : platformSounds)
        EXPECT_TRUE(Create(classID, iid)) << std::hex << classID;
    // The score player's module: players, scores, cells, cell players and
    // dimension players, each by the interface it answers.
    const std::pair<uint32, uint32> scoreClasses[] = {{0x3C1CF59Eu, 0xDC1CF595u},
                                                      {0x5C1CF5A3u, 1u},
                                                      {0xBDDA72DDu, 0xDDDA72F1u},
                                                      {0x7DD9C9F2u, 0x1DD9C9DEu},
                                                      {0xBDD9D7A5u, 0x5DD9D787u}};
    for (const auto& [classID, iid] : scoreClasses)
        EXPECT_TRUE(Create(classID, iid)) << std::hex << classID;
}

TEST_F(DirectorsTest, MessageServerClassesAreMadeOnlyForTheirInterfaces)
{
    for (uint32 classID : {0x252294E9u, 0x452294DFu, 0x46DF45E7u, 0x4BE372CDu})
        EXPECT_TRUE(Create(classID)) << std::hex << classID;
    // The same class was made a few lines above, so this failure is due to the interface ID alone.
    EXPECT_FALSE(Create(0x252294E9, 0x7E57FFFF)) << "an interface the class lacks";
}

// The advisor system makes the street resident as an advisor and the
// advisor makes its balloon advice as an advice, each by its script's class.
TEST_F(DirectorsTest, TheStreetResidentAndItsBalloonAdviceAreMadeForTheirInterfaces)
{
    // Each row is a request of its own: class 0x0BF606A5 is asked for three interfaces and
    // 0x6B70EFAD for two.
    const struct
    {
        uint32 classID;
        uint32 iid;
    } cases[] = {
        {0x0BF606A5, 0x0BF61276},        {0x0BF606A5, 0x0A1DA42F}, {0x0BF606A5, cIVQMAdvisor::kIID},
        {0x6B70EFAD, cIVQMAdvice::kIID}, {0x6B70EFAD, 0x6B70E6D9},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Create(c.classID, c.iid)) << std::hex << c.classID << " as " << c.iid;
}

// One class ID is requested under two interface IDs, so an implementation that answers just one of
// them fails.
TEST_F(DirectorsTest, TheZoneDeveloperIsMadeForItsInterfaceAndAnswersAsLotManager)
{
    EXPECT_TRUE(Create(0x498F9B01, 0xE818ED2B));
    EXPECT_TRUE(Create(0x498F9B01, 0x681905BD));
}

// The two classes have different interfaces of their own but share 0x4A2C4E69, which both have to
// answer.
TEST_F(DirectorsTest, TheAirportAndSeaportDevelopersAreMadeForTheirOwnAndThePortInterface)
{
    EXPECT_TRUE(Create(0xAA2049A1, 0xEA20548D));
    EXPECT_TRUE(Create(0xAA2049A1, 0x4A2C4E69));
    EXPECT_TRUE(Create(0xEA230A28, 0xCA22FE3E));
    EXPECT_TRUE(Create(0xEA230A28, 0x4A2C4E69));
}

TEST_F(DirectorsTest, TheDemandClassesAreMadeForTheirInterfaces)
{
    EXPECT_TRUE(Create(0x8990C12D, 0x0797A4E8));
    EXPECT_TRUE(Create(0x2990BFF2, 0x47967E16));
}

TEST_F(DirectorsTest, TheTractDeveloperIsMadeForItsInterface)
{
    EXPECT_TRUE(Create(0x2990C142, 0xA818ED1B));
    // Making the object must leave no trace of the class name in the log, so a note that this
    // class is missing fails the test even if an object came back.
    EXPECT_EQ(Occurrences("cVQMTractDeveloper"), 0u);
}

TEST_F(DirectorsTest, TheNetworkPreviewIsMadeForItsInterfaceAndAsAViewObject)
{
    EXPECT_TRUE(Create(cIVQMNetworkPreview::kCLSID, cIVQMNetworkPreview::kIID));
    EXPECT_TRUE(Create(cIVQMNetworkPreview::kCLSID, cIVQMViewObject3D::kIID));
}

TEST_F(DirectorsTest, TheNetworkToolUIIsMadeForItsInterfaceItsWindowProcedureAndItsTicks)
{
    for (const uint32 iid : {cIVQMNetworkToolUI::kIID, 0x22E85D8Eu, 0x452294AAu})
        EXPECT_TRUE(Create(cIVQMNetworkToolUI::kCLSID, iid)) << std::hex << iid;
    // Shows that the three successes above are not due to a class that accepts whatever interface
    // ID it is given.
    EXPECT_FALSE(Create(cIVQMNetworkToolUI::kCLSID, 0x12345678));
}

TEST_F(DirectorsTest, TheNetworkPiecesDrawContextIsMadeForItsInterface)
{
    EXPECT_TRUE(Create(cIVQMNetworkDrawContext::kCLSID, cIVQMNetworkDrawContext::kIID));
}

// In the first request the class and the interface have the same number; they are still two
// separate IDs, as the second request with another interface shows.
TEST_F(DirectorsTest, TunnelMouthsAreMadeForTheirInterfaceAndAsNetworkPieces)
{
    EXPECT_TRUE(Create(0x8A4BD52B, 0x8A4BD52B));
    EXPECT_TRUE(Create(0x8A4BD52B, 0xA821EF94));
}

// 0x452294AA is also requested from the network tool UI in an earlier test, so the two classes
// have to answer the same interface.
TEST_F(DirectorsTest, TheTrafficNetworkMapIsMadeForItsInterfaceAndItsMessages)
{
    for (const uint32 iid : {0xCA0F81B9u, 0x452294AAu, 1u})
        EXPECT_TRUE(Create(0x6A0F82B2, iid)) << std::hex << iid;
}

TEST_F(DirectorsTest, PowerPolesAndWireCellsAreMadeForTheirInterfaces)
{
    EXPECT_TRUE(Create(0x09C05C6A, 0xA8C86142));
    EXPECT_TRUE(Create(0xC9C05C5D, 0xC98F3B24));
}

TEST_F(DirectorsTest, TheMaterialManagerIsMadeForItsInterface)
{
    EXPECT_TRUE(Create(0x9AC0E23D, 0xFAC0E21A));
}

TEST_F(DirectorsTest, TheModelFactoryIsMadeForTheResourceSetUp)
{
    EXPECT_TRUE(Create(0xFAD0F0B6, 0xA56B8F17));
}

TEST_F(DirectorsTest, TheAircraftSourcesAreMadeAsDispatchSourcesOnly)
{
    for (const uint32 classID : {0x4C0AE114u, 0x0C0B06E8u})
    {
        EXPECT_TRUE(Create(classID, 0xC9C00435)) << classID;
        EXPECT_TRUE(Create(classID, 0xE4FDA3D4)) << classID;
        // The refusal matters as much as the two successes: these classes must not answer to
        // 0x26BB767E.
        EXPECT_FALSE(Create(classID, 0x26BB767E)) << classID;
    }
}

// Four threads make 50 requests each, so 200 failed requests for one class have to end in a single
// note. The director is local to the test and is asked directly, without joining the registry.
TEST_F(DirectorsTest, ConcurrentRequestsForAClassWithoutCreatorNoteItOnce)
{
    // Every class of the game's tables has its creator: a table of the
    // test's own holds one without.
    static const VQMClassTableEntry kWaiting[] = {{0x7E57C1A5, "cTestClassStillWaiting", 39, nullptr}};
    struct cWaitingDirector : cVQMClassTableCOMDirector
    {
        cWaitingDirector() : cVQMClassTableCOMDirector(kWaiting) {}
        uint32 GetDirectorID() const override { return 0x7E57C1A6; }
    } director;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(
            [&director]
            {
                for (int round = 0; round < 50; ++round)
                {
                    // Each request has a pointer of its own, so the threads share nothing but the
                    // director under test. The pointer has to be still null after the refusal.
                    cIHBUnknown* object = nullptr;
                    EXPECT_FALSE(director.GetClassObject(0x7E57C1A5, cIHBUnknown::kIID,
                                                         reinterpret_cast<void**>(&object)));
                    EXPECT_EQ(object, nullptr);
                }
            });
    // The log is read after all threads have ended; a count taken earlier could miss a second
    // note.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(Occurrences("cTestClassStillWaiting"), 1u);
}

TEST_F(DirectorsTest, TheScriptDebuggerWindowsAreMadeAsWindows)
{
    for (const uint32 classID : {0xEBA2BE1Au, 0x6BA6CD0Cu, 0xABD63ED3u, 0x6BD941EBu, 0xEBD9423Cu})
        EXPECT_TRUE(Create(classID, cIHBWin::kIID)) << std::hex << classID;
    // The searched text is the beginning of names such as "cHBWinLuaScriptViewBreakpoints", so one
    // search covers the classes whose names start like this.
    EXPECT_EQ(Occurrences("cHBWinLuaScript"), 0u);
}

TEST_F(DirectorsTest, BuildingChoosersMakeNoObjectAndAreNotNoted)
{
    // Taken before the requests, as the log may already hold notes about other classes; only the
    // difference counts here.
    const size_t before = Occurrences("cannot be made");
    EXPECT_FALSE(Create(0x8918C708));
    EXPECT_FALSE(Create(0xE918C70C));
    EXPECT_EQ(Occurrences("cannot be made"), before);
}
} // namespace

// The unnamed namespace ends above, but its fixture stays visible in the rest of this source file.
TEST_F(DirectorsTest, TheWealthRequesterIsMadeAsARequesterThatCanBeSaved)
{
    EXPECT_TRUE(Create(0x89C49986, 0x89C498BE));
    EXPECT_TRUE(Create(0x89C49986, 0xE4FDA3D4));
}

// Each request names the class first and then the interface through which the object is wanted;
// the message after it tells which of the three failed.
TEST_F(DirectorsTest, LayoutsMakeTheGameTextTheClickThroughWindowAndTheKnob)
{
    EXPECT_TRUE(Create(0xAA7CECFD, 0x212CDC1F)) << "the text interface";
    EXPECT_TRUE(Create(0x89E1567C, 0x5386D516)) << "a general window";
    EXPECT_TRUE(Create(0xCBCBF1E0, 0x0BCBF1DF)) << "the knob interface";
}

// 0x2AC45173 is one of the class IDs that the enumeration test expects twice, because the game and
// the framework both register it. This test shows which of the two answers a request.
TEST_F(DirectorsTest, TheInputMethodGetsTheGamesCandidateList)
{
    // Create() would show only that some object came back, so the object is requested directly
    // here and its type is looked at.
    cIHBUnknown* list = nullptr;
    ASSERT_TRUE(Registry()->GetClassObject(0x2AC45173, 0x2AC44A93, reinterpret_cast<void**>(&list)));
    EXPECT_NE(dynamic_cast<cVQMWinIMECandidateList*>(list), nullptr);
    // The object was obtained without Create(), so the test has to give back the reference itself.
    list->Release();
}
