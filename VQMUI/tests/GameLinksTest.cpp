/*
 * Checks what vqm addresses lead to, both as documents the HTML hook reads from resources and as
 * links the link handler follows. The fixture stores three records in a memory segment and
 * registers it with the resource manager given to the hook, so Load runs through the hook's own
 * lookup. Follow calls the static link handler, which reaches the recording advisor system through
 * WL::spCity.
 */
#include "HBFrame/Jaxell/Files/cJXURL.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMAdvisorSystem.h"
#include "VQMUI/Links/cVQMHTMLLinkHandler.h"
#include "VQMUI/Links/cVQMUIHTMLHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Notes every advice link it is given and takes it.
class cLinkRecorder : public cNullVQMAdvisorSystem
{
public:
    // The recorder is a plain member of the fixture, so references are not counted and no
    // interface is handed out.
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool DoLink(const cIHBString& text) override
    {
        mLinks.emplace_back(text.ToChar());
        return true;
    }

    std::vector<std::string> mLinks;
};

class cLinkCity : public cFakeCity
{
public:
    cIVQMAdvisorSystem* GetAdvisorSystem() const override { return mpAdvisors; }

    cIVQMAdvisorSystem* mpAdvisors = nullptr;
};
} // namespace

class GameLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSegment->Put({cVQMUIHTMLHook::kResourceType, cVQMUIHTMLHook::kHTMLGroup, 0xABCDEF12},
                      Bytes("<p>page</p>"));
        // The page at instance 0 reveals when an address is read as 0: the seven digits of abcdef1
        // load it. The eight digits of 00000099 name a record that does not exist and load
        // nothing, so this page is no general fallback.
        mSegment->Put({cVQMUIHTMLHook::kResourceType, cVQMUIHTMLHook::kHTMLGroup, 0}, Bytes("<p>zero</p>"));
        mSegment->Put({cVQMUIHTMLHook::kResourceType, cVQMUIHTMLHook::kImageGroup, 1}, Bytes("PNG"));
        mResources->RegisterDBSegment(*mSegment);
        mHook->SetResourceManager(mResources);
        mCity.mpAdvisors = &mAdvisors;
        WL::spCity = &mCity;
    }
    void TearDown() override
    {
        // The city is a member of the fixture, so the global must not outlive the test.
        WL::spCity = nullptr;
        mHook->Shutdown();
    }
    static std::vector<uint8> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    // The document an address loads, or "<none>".
    std::string Load(const char* address)
    {
        cJXURL url(cJXString{address});
        std::string data;
        // The marker keeps a failed load apart from a document that is empty.
        return mHook->LoadDocument(url, data) ? data : "<none>";
    }
    bool Follow(const char* link) { return cVQMHTMLLinkHandler::DoURL(cJXString(link), nullptr); }

    cJXAutoRefCount<cMemorySegment> mSegment{new cMemorySegment};
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cVQMUIHTMLHook> mHook{new cVQMUIHTMLHook};
    cLinkRecorder mAdvisors;
    cLinkCity mCity;
};

TEST_F(GameLinksTest, AddressesNamePagesPicturesAndGroupsOfTheImageType)
{
    // The group name and the digits match in either case, but the scheme must be lower case to
    // load. A group given as a number needs a part in front of it: any/0a133fc0 finds the page,
    // while 0a133fc0 alone does not.
    const std::pair<const char*, const char*> cases[] = {
        {"vqm://HTML/ABCDEF12", "<p>page</p>"},
        {"vqm://html/abcdef12", "<p>page</p>"},
        {"vqm://html/abcdef12.html", "<p>page</p>"},
        {"vqm://html/abcdef1", "<p>zero</p>"},
        {"vqm://0a133fc0/ABCDEF12", "<none>"},
        {"vqm://any/0a133fc0/ABCDEF12", "<p>page</p>"},
        {"vqm://image/00000001", "PNG"},
        {"vqm://pictures/00000001", "<none>"},
        {"vqm:/html/1", "<none>"},
        {"vqm://html", "<none>"},
        {"VQM://html/abcdef12", "<none>"},
        {"vqm://html/00000099", "<none>"},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(Load(address), expected) << address;
}

TEST_F(GameLinksTest, OnlyTheGameSchemeIsTakenAndNothingIsReadWithoutTheManager)
{
    // The scheme test is looser than the load: VQM is taken here although loading such an address
    // yields nothing.
    for (const auto& [address, taken] : {std::pair{"vqm://html/1", true},
                                         {"VQM://html/1", true},
                                         {"http://x/y", false},
                                         {"file:///tmp", false}})
    {
        cJXURL url(cJXString{address});
        EXPECT_EQ(mHook->TestURL(url), taken) << address;
    }
    cIHBUnknown* unknown = nullptr;
    EXPECT_TRUE(mHook->QueryInterface(cIHBUnknown::kIID, reinterpret_cast<void**>(&unknown)));
    // The successful query added a reference that has to be returned; the refused one below adds
    // none.
    unknown->Release();
    EXPECT_FALSE(mHook->QueryInterface(0x1234, reinterpret_cast<void**>(&unknown)));
    // The page is still registered, so the load below can fail only because the hook gave up its
    // manager. TearDown calls Shutdown once more, so a second call has to be harmless.
    mHook->Shutdown();
    EXPECT_EQ(Load("vqm://html/abcdef12"), "<none>");
}

TEST_F(GameLinksTest, AdviceLinksReachTheAdvisorsAndActionLinksAreLeftToTheirWindow)
{
    // The part after the scheme decides, whatever follows it: an advice link with action/x further
    // on is still advice. A false result for an action link leaves it to the window that shows the
    // page.
    const std::pair<const char*, bool> cases[] = {
        {"vqm://advice/2a5f877d0000000cgame.trigger_event(1)", true},
        {"VQM://advice/0000001d00000000x", true},
        {"vqm://action/next_tutorial", false},
        {"vqm://action/close?row=3", false},
        {"vqm://advice/0000001d00000000action/x", true},
        {"ftp://advice/0000001d00000000x", false},
        {"vqm://html/00000001", false},
        {"vqm:/", false},
        {"vqm://advicex", false},
    };
    for (const auto& [link, handled] : cases)
        EXPECT_EQ(Follow(link), handled) << link;
    // The advisors get the text behind advice/ unchanged and in the order followed. The exact
    // match also proves that none of the refused links reached them.
    const std::vector<std::string> expected = {"2a5f877d0000000cgame.trigger_event(1)", "0000001d00000000x",
                                               "0000001d00000000action/x"};
    EXPECT_EQ(mAdvisors.mLinks, expected);
    // With no city there are no advisors to ask, so even a well-formed advice link is reported as
    // not handled.
    WL::spCity = nullptr;
    EXPECT_FALSE(Follow("vqm://advice/0000001d00000000x"));
}
