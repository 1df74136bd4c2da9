// Arbitrary bytes through the game's own addresses and the advice scripts'
// game functions. The first byte picks the use of the rest:
//   0  an address through the web system's handler (TestURL, LoadDocument)
//      over an in-memory package;
//   1  a clicked link through the link handler into an advisor system that
//      only records what reaches it;
//   2  a game function, picked by the next byte, called from Lua with the
//      values the remaining bytes describe (nil, numbers of any bit pattern,
//      strings, tables, subjects and string userdata);
//   3  the advice list's toggle (next byte even) or close link with the
//      rest as its tail, over a list of three rows.
#include "HBFrame/Jaxell/Files/cJXURL.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/Advice/cVQMAdviceSubject.h"
#include "VQMAdvisors/Scripting/AdviceAPI.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/tests/SampleWarehouse.h"
#include "VQMAdvisors/tests/StatusKeeper.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAdvisorSystem.h"
#include "VQMUI/Advice/cVQMWinAdviceList.h"
#include "VQMUI/Links/cVQMHTMLLinkHandler.h"
#include "VQMUI/Links/cVQMUIHTMLHook.h"
#include "VQMUI/tests/FakeAdvice.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz_vqmlinks
{
namespace
{
// The simulator's date, its date number and the warehouse's one sample all use this day, so a
// script function that asks for the current day's value has a sample to find.
constexpr uint32 kDay = 2451545;

// Lives on the stack of TryLink, so the reference counts are constants and Release never deletes
// it.
class cRecordingAdvisors : public cNullVQMAdvisorSystem
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    // Counts the call before judging the text, so even a refused text shows up in mLinks. The
    // shift binds tighter than the comparison: texts below 1048576 characters are accepted.
    bool DoLink(const cIHBString& text) override
    {
        ++mLinks;
        return text.Strlen() < 1u << 20;
    }
    int mLinks = 0;
};

// The advisor pointer is borrowed. Whoever sets it must keep the advisors alive as long as the
// city can be asked for them.
class cLinkCity : public cFakeCity
{
public:
    cIVQMAdvisorSystem* GetAdvisorSystem() const override { return mpAdvisors; }
    cIVQMAdvisorSystem* mpAdvisors = nullptr;
};

void TryAddress(const std::string& text)
{
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment);
    segment->Put({cVQMUIHTMLHook::kResourceType, cVQMUIHTMLHook::kHTMLGroup, 1}, {'<', 'p', '>'});
    // An image record with no bytes at all, so an address can also lead to an empty resource.
    segment->Put({cVQMUIHTMLHook::kResourceType, cVQMUIHTMLHook::kImageGroup, 0}, {});
    cJXAutoRefCount<cHBPersistResourceManager> resources(new cHBPersistResourceManager);
    resources->RegisterDBSegment(*segment);
    cJXAutoRefCount<cVQMUIHTMLHook> hook(new cVQMUIHTMLHook);
    hook->SetResourceManager(resources);
    cJXString address;
    // The length is passed explicitly because fuzzed text may hold zero bytes, which would cut a
    // plain C string short.
    address.FromChar(text.data(), uint32(text.size()));
    cJXURL url(address);
    hook->TestURL(url);
    std::string document;
    if (hook->LoadDocument(url, document))
        FuzzRequire(document.size() <= 3);
    // The hook shuts down while the resource manager and the segment still exist, and the segment
    // is unregistered before either pointer lets go of it.
    hook->Shutdown();
    resources->UnregisterDBSegment(*segment);
}

// The global city points at a local here, so it is set before the link is handled and cleared
// before the function returns.
void TryLink(const std::string& text)
{
    cRecordingAdvisors advisors;
    cLinkCity city;
    city.mpAdvisors = &advisors;
    WL::spCity = &city;
    cJXString link;
    link.FromChar(text.data(), uint32(text.size()));
    const bool handled = cVQMHTMLLinkHandler::DoURL(link, nullptr);
    // A handled link must reach DoLink exactly once. A refused link that got through, or one
    // passed on twice, fails here.
    FuzzRequire(handled == (advisors.mLinks == 1));
    WL::spCity = nullptr;
}

// Pushes one value the bytes describe.
void PushValue(cFuzzByteReader& bytes, cKZLua& lua, cVQMAdvisorSystem& system)
{
    switch (bytes.Next<uint8_t>() % 6)
    {
    case 0:
        lua.PushNil();
        break;
    case 1:
    {
        // The bits are copied rather than converted, so NaNs, infinities and denormals all reach
        // the script functions.
        const uint64 bits = bytes.Next<uint64_t>();
        double number;
        std::memcpy(&number, &bits, sizeof number);
        lua.PushNumber(number);
        break;
    }
    case 2:
    {
        // Asks for 0 to 23 bytes and pushes the length Take reports, so the string may be empty or
        // contain zeros.
        const auto [text, length] = bytes.Take(bytes.Next<uint8_t>() % 24);
        lua.PushLString(text, int(length));
        break;
    }
    case 3:
        lua.NewTable();
        break;
    case 4:
    {
        cVQMAdviceSubject* subject = new cVQMAdviceSubject;
        subject->AddRef();
        if (bytes.Next<uint8_t>() % 2)
            subject->SetLocation(float(bytes.Next<uint8_t>()), float(bytes.Next<uint8_t>()));
        // The cast settles which interface pointer is stored, and the tag must match it: tag 0
        // goes with subjects here, tag 1 with strings below.
        lua.PushUserData(static_cast<cIVQMAdviceSubject*>(subject), system.GetDataTag(0));
        break;
    }
    default:
    {
        cJXString* text = new cJXString("x");
        text->AddRef();
        lua.PushUserData(static_cast<cIHBString*>(text), system.GetDataTag(1));
        break;
    }
    }
}

void TryAdviceListLink(bool toggle, const std::string& tail)
{
    cFakeAdvice advices[3] = {{21, 1, 10}, {22, 3, 20}, {23, 5, 30}};
    {
        // The inner scope ends the list's life before the reference counts are checked, so a
        // reference the list kept on an advice shows up as a count other than 1.
        cJXAutoRefCount<cVQMWinAdviceList> list(new cVQMWinAdviceList);
        for (cFakeAdvice& advice : advices)
            list->AddEntry(cJXString("o"), cJXString("c"), cJXString("b"), cJXString("t"), false, &advice,
                           cJXString("x"), false, 0);
        const std::string link = (toggle ? "vqm://action/toggle?" : "vqm://action/close?") + tail;
        // No tail may make the list report the link as handled or lose a row, and the page must
        // still build through to its closing tags.
        FuzzRequire(!list->DoLinkText(link.c_str()));
        FuzzRequire(list->GetEntries().size() == 3);
        const std::string page = list->BuildPage();
        FuzzRequire(page.find("</TABLE></FONT></BODY></HTML>") != std::string::npos);
        list->ClearList();
    }
    for (const cFakeAdvice& advice : advices)
        FuzzRequire(advice.mRefCount == 1);
}

void TryCall(cFuzzByteReader& bytes)
{
    cKZLua* lua = new cKZLua;
    lua->AddRef();
    lua->SetErrorReporter(nullptr, false);
    lua->Open(0x7E);
    cFakeSimulator simulator;
    cHBDate date;
    date.Set(kDay);
    simulator.mpSimDate = &date;
    simulator.mDateNumber = kDay;
    cSampleWarehouse warehouse;
    warehouse.mSamples[1][kDay] = 1;
    warehouse.mSlopes[1] = 2;
    cStatusKeeper statuses;
    WL::spLua = lua;
    WL::spSimulator = &simulator;
    WL::spHistoryWarehouse = &warehouse;
    WL::spCivicBuildingSim = &statuses;
    {
        // The system lives in its own scope so that it is gone before the globals are cleared and
        // the Lua state is released.
        cJXAutoRefCount<cVQMAdvisorSystem> system(new cVQMAdvisorSystem);
        FuzzRequire(system->Init());
        const auto entries = nsAdviceAPI::gLUAExtensions();
        const auto& entry = entries[bytes.Next<uint8_t>() % entries.size()];
        const std::string name(entry.name);
        // When the pick lands on one of these two names nothing is called, and the input only
        // exercises Init and Shutdown.
        if (name != "_dofile_from_resource" && name != "print")
        {
            if (entry.global)
                lua->GetGlobal(entry.name);
            else
            {
                // The stack goes from the table, to table and name, to table and function;
                // removing the slot below the top leaves the function alone, as in the global
                // case.
                lua->GetGlobal("game");
                lua->PushString(entry.name);
                lua->GetTable(-2);
                lua->Remove(-2);
            }
            FuzzRequire(lua->IsFunction(-1));
            // Zero to four arguments, pushed above the function in call order. The count is not
            // matched to what the function expects.
            const int count = bytes.Next<uint8_t>() % 5;
            for (int i = 0; i < count; ++i)
                PushValue(bytes, *lua, *system);
            // None of the game functions raises.
            FuzzRequire(lua->CallProtected(count, 0) == 0);
        }
        lua->SetTop(0);
        FuzzRequire(system->Shutdown());
    }
    WL::spLua = nullptr;
    WL::spSimulator = nullptr;
    WL::spHistoryWarehouse = nullptr;
    WL::spCivicBuildingSim = nullptr;
    lua->Release();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no use to pick, and size - 1 below would wrap round to a huge
    // length.
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4)
    {
    case 0:
        TryAddress(rest);
        break;
    case 1:
        TryLink(rest);
        break;
    case 3:
        // One more byte is needed to choose the link. For example, bytes 3, 2, 'A' send a toggle
        // link with the tail "A". A negative char still works, since an odd one leaves -1, not 0.
        if (!rest.empty())
            TryAdviceListLink(rest[0] % 2 == 0, rest.substr(1));
        break;
    default:
    {
        cFuzzByteReader bytes(data + 1, size - 1);
        TryCall(bytes);
        break;
    }
    }
    return 0;
}
} // namespace fuzz_vqmlinks

QM_FUZZ_ENTRY(vqmlinks)
