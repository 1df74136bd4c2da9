/*
 * Drives an advice list against a fake HTML view and compares the pages it produces with the
 * expected HTML. The fixture puts the list in a test window and lets an owner object listen on
 * message server 2. Fake advice goes in as rows, and clicks are played by handing the list
 * link-jump messages. The mood message of a toggle is looked for after a server tick, while a
 * close reaches the owner inside the click, so the owner can refill the list in the middle of it.
 * Results are read from the view's document, the advice's flags and the owner's record.
 */
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Advice/cVQMWinAdviceList.h"
#include "VQMUI/tests/FakeAdvice.h"
#include "VQMUI/tests/FakeHTMLView.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using AL = cVQMWinAdviceList;
constexpr const char* kBackgroundHeader =
    "<HTML><HEAD></HEAD><BODY BACKGROUND=\"vqm://HTML/46a006b0/14416264\">"
    "<FONT FACE=\"Zizu\" SIZE=3><TABLE BORDER=0>";
constexpr const char* kFooter = "</TABLE></FONT></BODY></HTML>";

// Message server 2's traffic as the owner of a list sees it.
class cOwner : public cIHBMessageTarget2
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // The counts are fixed numbers because the owner is a member of the fixture and lives as long
    // as it does; a release deletes nothing.
    uint32 AddRef() override { return 2; }
    uint32 Release() override { return 1; }
    // The type is noted for every message but the data pair just for one that offers the standard
    // interface, so mData[i] belongs to mTypes[i] as long as all messages are standard ones. The
    // hook runs last, so the message is already on record when a test's handler starts to change
    // the list.
    bool DoMessage(cIHBMessage2* message) override
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
        mTypes.push_back(message->GetType());
        if (standard)
            mData.push_back({standard->GetData1(), standard->GetData2()});
        if (mOnMessage)
            mOnMessage(message);
        return true;
    }
    std::vector<uint32> mTypes;
    std::vector<std::pair<uint64, uint64>> mData;
    std::function<void(cIHBMessage2*)> mOnMessage;
};

// A list 300 pixels wide in the bed's parent, with the fake HTML view and
// message server 2, whose close and mood messages the owner hears.
struct AdviceList : ControlTestBed
{
    void SetUp() override
    {
        // The class registry keeps using the directory after the test that added it, so it is
        // static and is added once per process, however many tests run.
        static cFakeHTMLViewDirector views;
        static bool added = false;
        if (!added)
            JXGetCOMDllDirector()->AddDirector(&views);
        added = true;
        ControlTestBed::SetUp();
        ASSERT_TRUE(server2->Init());
        // The server pointer is set and the owner is listening before the list is made, so the
        // list finds both in place from its first moment.
        WL::spMS2 = server2;
        for (uint32 type : {AL::kHeadMoodMessage, AL::kAdviceClosedMessage})
            server2->AddNotification(&owner, type);
        list = new AL;
        list->SetArea(0, 0, 300, 200);
        ASSERT_TRUE(parent->ChildAdd(list));
        // sLast is whichever fake view was made last, so it is read right after the list joins its
        // parent, before a test can make another.
        view = cFakeHTMLView::sLast;
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        // The list goes first, while the server it sends to is still running; the owner is taken
        // off before the shutdown.
        parent->ChildDelete(list);
        for (uint32 type : {AL::kHeadMoodMessage, AL::kAdviceClosedMessage})
            server2->RemoveNotification(&owner, type);
        WL::spMS2 = nullptr;
        server2->Shutdown();
        ControlTestBed::TearDown();
    }
    void Add(cFakeAdvice& advice, bool expanded = false, bool noLinks = false)
    {
        // The number goes into each text, so the first row gets [open0], [shut0], body0, title0
        // and [x0], and a search of the page for body1 tells whether that row is open. It counts
        // calls, not rows in the list: whoever clears the list must also set rows back to 0.
        const std::string n = std::to_string(rows++);
        list->AddEntry(cJXString(("[open" + n + "]").c_str()), cJXString(("[shut" + n + "]").c_str()),
                       cJXString(("body" + n).c_str()), cJXString(("title" + n).c_str()), expanded, &advice,
                       cJXString(("[x" + n + "]").c_str()), noLinks, 0x14416264);
    }
    bool Click(const std::string& link)
    {
        // The link travels as an integer, so the string is first cast to cIHBString: the number
        // has to be the address of that interface, which can differ from the address of the whole
        // object. A local string is enough, as DoMessage is called directly and returns before it
        // goes out of scope.
        cJXString text(link.c_str());
        cHBMessage jump{cIHBWinHTML::kHTMLMsgLinkJump, 0,
                        reinterpret_cast<uint64>(static_cast<cIHBString*>(&text)), 0};
        return list->DoMessage(jump);
    }

    cOwner owner;
    cJXAutoRefCount<cHBMessageServer2> server2{new cHBMessageServer2};
    cJXAutoRefCount<AL> list;
    cFakeHTMLView* view = nullptr;
    int rows = 0;
    cFakeAdvice first{21, 1, 50}, second{22, 5, 40}, third{23, 0, 30};
};
} // namespace

TEST_F(AdviceList, TheViewCoversTheControlWithoutItsOutline)
{
    EXPECT_EQ(view->GetArea(), (cJXRect{0, 0, 300, 200}));
    EXPECT_FALSE(view->IsFlagSet(cIHBWinHTML::kHTMLFlagOutline));
    // The view's area is in the list's own coordinates: 10 to 210 by 10 to 60 in the parent
    // becomes 0 to 200 by 0 to 50.
    list->SetArea(10, 10, 210, 60);
    EXPECT_EQ(view->GetArea(), (cJXRect{0, 0, 200, 50}));
    list->DisableVerticalScrollbar();
    EXPECT_FALSE(view->IsFlagSet(cIHBWinHTML::kHTMLFlagVerticalScrollbar));
}

TEST_F(AdviceList, AnEmptyListIsTheHeaderAndTheFooter)
{
    // The picture's number shows up in hex as the last part of the background address; 0 stands
    // for no picture and gives a plain background colour instead.
    list->SetbgImage(0x14416264);
    list->RebuildHTML(false);
    EXPECT_EQ(view->mDocument, std::string(kBackgroundHeader) + kFooter);
    EXPECT_EQ(view->mBase, "vqm://");
    list->SetbgImage(0);
    list->RebuildHTML(false);
    EXPECT_EQ(view->mDocument, std::string("<HTML><HEAD></HEAD><BODY BGCOLOR=\"#dee8e3\"><FONT FACE=\"Zizu\" "
                                           "SIZE=3><TABLE BORDER=0>") +
                                   kFooter);
}

TEST_F(AdviceList, RowsCarryToggleAndCloseLinksAndAMiddleColumnSixtyOneNarrower)
{
    // The list is 300 wide, and 300 - 61 leaves the 239 of the middle column. Row 1 is added open,
    // so it shows its open text and has its body below the title.
    Add(first);
    Add(second, true);
    Add(third, false, true);
    list->RebuildHTML(false);
    const std::string rows =
        "<TR><TD WIDTH=\"18\"><A NAME=\"item0\" HREF=\"vqm://action/toggle?item=0\">[shut0]</A></TD>"
        "<TD WIDTH=\"239\"><A HREF=\"vqm://action/toggle?item=0\"><SPAN STYLE=\"text-decoration: "
        "none\">title0"
        "</SPAN></A></TD><TD WIDTH=\"18\"><A NAME=\"item0\" "
        "HREF=\"vqm://action/close?item=0\">[x0]</A></TD></TR>"
        "<TR><TD WIDTH=\"18\"><A NAME=\"item1\" HREF=\"vqm://action/toggle?item=1\">[open1]</A></TD>"
        "<TD WIDTH=\"239\"><A HREF=\"vqm://action/toggle?item=1\"><SPAN STYLE=\"text-decoration: "
        "none\">title1"
        "</SPAN></A><BR>body1</TD><TD WIDTH=\"18\"><A NAME=\"item1\" "
        "HREF=\"vqm://action/close?item=1\">[x1]</A>"
        "</TD></TR>"
        // Without links only the close picture is one.
        "<TR><TD WIDTH=\"18\">[shut2]</TD><TD WIDTH=\"239\">title2</TD><TD WIDTH=\"18\"><A NAME=\"item2\" "
        "HREF=\"vqm://action/close?item=2\">[x2]</A></TD></TR>";
    EXPECT_EQ(view->mDocument, kBackgroundHeader + rows + kFooter);
}

TEST_F(AdviceList, ToggleOpensTheRowKeepsTheScrollAndTellsTheHeadsMood)
{
    Add(first);
    Add(second);
    Add(third);
    list->RebuildHTML(false);
    // A position other than 0 is needed to tell a scroll that was kept from a page that starts
    // again at the top.
    view->SetScrollPosition(0, 37);
    EXPECT_FALSE(Click("vqm://action/toggle?item=1"));
    EXPECT_NE(view->mDocument.find("title1</SPAN></A><BR>body1"), std::string::npos);
    EXPECT_EQ(view->mDocument.find("body0"), std::string::npos);
    EXPECT_EQ(view->mScrollY, 37);
    EXPECT_TRUE(second.CheckFlags(AL::kExpandedFlag));
    // The tick delivers what the list has queued, so the owner's record is read after it. The data
    // are the first two numbers that second was built with, 22 and 5.
    server2->OnTick(1);
    ASSERT_EQ(owner.mTypes, std::vector<uint32>{AL::kHeadMoodMessage});
    EXPECT_EQ(owner.mData[0], (std::pair<uint64, uint64>{22, 5}));
    // Again, and the row and its advice close.
    Click("vqm://action/toggle?item=1");
    EXPECT_FALSE(second.CheckFlags(AL::kExpandedFlag));
    EXPECT_EQ(view->mDocument.find("body1"), std::string::npos);
}

TEST_F(AdviceList, LinksThatNameNoRowDoNothing)
{
    Add(first);
    list->RebuildHTML(false);
    // A needless rebuild would give the same text, so the test counts the documents set instead of
    // comparing them.
    const int documents = view->mDocumentsSet;
    // With one row, 0 is the only valid number. The list covers one past the end, a negative, a
    // far one, an empty number, a wrong key and no key at all. An empty number must not be read as
    // 0, or the first row would close.
    for (const char* link :
         {"vqm://action/toggle?item=1", "vqm://action/toggle?item=-1", "vqm://action/close?item=7",
          "vqm://action/close?item=", "vqm://action/toggle?x=0", "vqm://action/close?"})
    {
        EXPECT_FALSE(Click(link)) << link;
        EXPECT_EQ(view->mDocumentsSet, documents) << link;
    }
    // Without the tick, a message still waiting in the server would go unnoticed.
    server2->OnTick(1);
    EXPECT_TRUE(owner.mTypes.empty());
    EXPECT_EQ(first.mFlags, cIVQMAdvice::kAdviceFlagActive);
}

TEST_F(AdviceList, CloseRetiresTheAdviceAndTheOwnersRebuildDropsIt)
{
    std::vector<cFakeAdvice*> held{&first, &second, &third};
    // The owner takes the advice out and refills the list during the send.
    owner.mOnMessage = [&](cIHBMessage2* message)
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
        // Both sides are compared as cIHBUnknown pointers, since pointers to different interfaces
        // of one object need not be equal.
        std::erase_if(held, [&](cFakeAdvice* advice)
                      { return static_cast<cIHBUnknown*>(advice) == standard->GetIHBUnknown(); });
        // The rows are replaced while the list is still handling the click. Numbering starts again
        // at 0, so third comes back as title1 and title2 is gone; after the send, index 1 no
        // longer means the advice that was closed.
        list->ClearList();
        rows = 0;
        for (cFakeAdvice* advice : held)
            Add(*advice);
    };
    for (cFakeAdvice* advice : held)
        Add(*advice);
    list->RebuildHTML(false);
    view->SetScrollPosition(0, 12);
    EXPECT_FALSE(Click("vqm://action/close?item=1"));
    EXPECT_TRUE(second.CheckFlags(cIVQMAdvice::kAdviceFlagExpired));
    // No tick has run, so the message must have been delivered during the click itself. The
    // handler does not rebuild the page, so the new page checked below is the list's own work.
    ASSERT_EQ(owner.mTypes, std::vector<uint32>{AL::kAdviceClosedMessage});
    EXPECT_EQ(owner.mData[0].first, AL::kAdviceClosedMessage);
    ASSERT_EQ(list->GetEntries().size(), 2u);
    for (const AL::cAdviceEntry& entry : list->GetEntries())
        EXPECT_NE(static_cast<cIVQMAdvice*>(entry.advice), &second);
    // The page was rebuilt from the refilled rows.
    EXPECT_EQ(view->mDocument.find("title2"), std::string::npos);
    EXPECT_NE(view->mDocument.find("title1"), std::string::npos);
    EXPECT_EQ(view->mScrollY, 12);
    // The refill has already dropped second from the rows, so a count above 1 here would be a
    // reference left over from handling the close.
    list->ClearList();
    EXPECT_EQ(second.mRefCount, 1u) << "the list let go of the closed advice";
}
