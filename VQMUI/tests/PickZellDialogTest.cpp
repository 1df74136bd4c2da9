/*
 * Runs the dialog for picking a character to move in, with its windows built by hand and its modal
 * loop replaced by a function of the test. Run starts the dialog; its Init enters the loop, which
 * calls the test's `inside` for the dialog and `nested` for a box or folder chooser opened on top.
 * Characters come from cFakePool, and a move-in ends up in cMoveInAgents, where it can be read
 * after the run. The layout, the pool and the WL pointers must be in place before Run.
 */
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Files/cIHBWinFileBrowser.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/FakeTextEdit.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Platform/Tools/cPreferenceStore.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMMyZellAgentSimulator.h"
#include "VQMUI/Dialogs/cVQMWinChooseFolder.h"
#include "VQMUI/Residents/MyZellCacheFile.h"
#include "VQMUI/Residents/cVQMMyZellPool.h"
#include "VQMUI/Residents/cVQMPickZellWinProc.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace PickZellDialogTest
{
using t = cVQMPickZellWinProc;
using tTemplate = cIVQMMyZellPool::tMyZellTemplate;

// The pool with the characters a test gives; an import adds the waiting
// ones.
class cFakePool : public cIVQMMyZellPool
{
public:
    void GetMyZellTemplates(tMyZellTemplateList& list) override { list = mTemplates; }
    // Moves the waiting characters to the end of the list, so existing indexes keep their meaning.
    // The count is taken before the waiting list is emptied; with nothing waiting it is 0 and the
    // import counts as failed.
    bool Import(uint32& count) override
    {
        count = uint32(mWaiting.size());
        mTemplates.insert(mTemplates.end(), mWaiting.begin(), mWaiting.end());
        mWaiting.clear();
        return count > 0;
    }
    // Answers from the flag alone and does not look at the stored folder, so a test must set both
    // where both matter.
    bool FindOrvelleInstallation() override { return mbInstalled; }

    tMyZellTemplateList mTemplates;
    tMyZellTemplateList mWaiting;
    bool mbInstalled = false;
};

// The city's residents: the last move-in asked for.
class cMoveInAgents : public cUncounted<cNullVQMMyZellAgentSimulator>
{
public:
    // Holds copies of the strings, so the values can be checked after the dialog and its edits are
    // gone.
    struct tMoveIn
    {
        cJXString name;
        bool male = false;
        uint8 sign = 0;
        cJXString bio;
        uint32 bitmapID = 0;
        cJXString bitmapFile;
        uint8 slot = 0;
    };
    void MoveIn(const cIHBString& name, bool male, uint8 sign, const cIHBString& bio, uint32 bitmapID,
                const cIHBString& bitmapFile, uint8 slot) override
    {
        mMovedIn =
            tMoveIn{cJXString(name), male, sign, cJXString(bio), bitmapID, cJXString(bitmapFile), slot};
    }
    // Empty until someone moves in, which is how a test sees that nobody did. A second run does
    // not clear it.
    std::optional<tMoveIn> mMovedIn;
};

// Gives the child its ID and area and hands it to the parent. The local reference keeps it alive
// until ChildAdd has made the parent its holder, after which the parent's hold is what keeps it.
template <class tWin> void AddChild(cIHBWin* parent, tWin* child, uint32 id, const cJXRect& area)
{
    cJXAutoRefCount<tWin> kept(child);
    child->SetID(id);
    // The qualified name picks cHBWin's own SetArea, whatever the control class overrides or
    // hides.
    child->cHBWin::SetArea(area.left, area.top, area.right, area.bottom);
    parent->ChildAdd(child);
}

// The dialog's windows, every control 20 pixels high in rows.
class cPickLayout : public cNullUIScripts
{
public:
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        // Refuses other layouts, and also this one while mpMain is null, which is how a test makes
        // the layout unavailable. The result is already null by then.
        if (key.instance != t::kLayoutInstance || !mpMain)
            return false;
        cJXAutoRefCount<cHBWinGen> dialog(new cHBWinGen);
        dialog->SetID(id);
        dialog->SetArea(0, 0, 600, 460);
        (parent ? parent : mpMain)->ChildAdd(dialog);
        Fill(dialog);
        // The caller's reference comes from this query; the local one ends with the function.
        return dialog->QueryInterface(iid, out);
    }
    cIHBWin* mpMain = nullptr;

private:
    // Row 2, for example, covers y from 40 to 60.
    static cJXRect Row(int32 row) { return {0, row * 20, 100, row * 20 + 20}; }
    static void Fill(cIHBWin* dialog)
    {
        // The plain pointer stays usable after AddChild because the dialog then holds the box.
        cHBWinGen* box = new cHBWinGen;
        AddChild(dialog, box, t::kResultBox, {300, 0, 500, 100});
        AddChild(box, new cHBWin, t::kImportedText, Row(0));
        AddChild(box, new cHBWin, t::kAddedText, Row(1));
        AddChild(box, new cHBWinBtn, t::kResultClose, Row(2));
        // The # stands where the dialog puts the number, as in "2 imported".
        box->GetChildWindowFromID(t::kImportedText)->SetCaption(cJXString("# imported"));
        box->GetChildWindowFromID(t::kAddedText)->SetCaption(cJXString("# new"));
        AddChild(dialog, new cFakeTextEdit, t::kNameEdit, Row(0));
        AddChild(dialog, new cFakeTextEdit, t::kBioEdit, Row(1));
        AddChild(dialog, new cHBWinCombo(false), t::kSignCombo, Row(2));
        AddChild(dialog, new cHBWin, t::kGenderCaption, Row(3));
        // The bound is inclusive, so there is one bitmap more than kHeadCount.
        for (uint32 c = 0; c <= t::kHeadCount; ++c)
            AddChild(dialog, new cHBWinBMP, t::kHeadBitmaps + c, Row(4));
        for (uint32 head : t::kHeadButtons)
            AddChild(dialog, new cHBWinBtn, head, Row(5));
        // Each place in the strip has a button and a marker under matching IDs; the dialog shows
        // the marker instead of the button for the current page.
        for (uint32 k = 0; k < t::kStripLength; ++k)
        {
            AddChild(dialog, new cHBWinBtn, t::kPageButtons + k, Row(6));
            AddChild(dialog, new cHBWin, t::kPageMarkers + k, Row(7));
        }
        // These all lie on top of each other, which does no harm because the tests click by ID and
        // not by position.
        for (uint32 button : {t::kStripLeft, t::kStripRight, t::kCancel, t::kMoveInButton, t::kSortGender,
                              t::kSortSign, t::kSortName, t::kImportButton})
            AddChild(dialog, new cHBWinBtn, button, Row(8));
    }
};

// The dialog over the test bed's main window, run modally with what the
// test does inside its run.
struct PickZellDialog : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        layouts->mpMain = main;
        ASSERT_TRUE(framework.Start(layouts));
        WL::spMS2 = server2;
        WL::spCity = &city;
        city.mpMyZellAgentSimulator = &residents;
    }
    void TearDown() override
    {
        // The store is shared by the whole process, so a folder left in it would reach the next
        // test.
        cPreferenceStore::Shared().Put(cVQMMyZellPool::kInstallationPreference, "");
        WL::spMS2 = nullptr;
        WL::spCity = nullptr;
        std::error_code ignored;
        // Empty when the test never asked for the folder. The error code form keeps a failed
        // removal from throwing during teardown.
        if (!otherGame.empty())
            std::filesystem::remove_all(otherGame, ignored);
        ControlTestBed::TearDown();
    }
    // A folder that holds the other game's user data, made once.
    const std::filesystem::path& OtherGame()
    {
        if (otherGame.empty())
        {
            // A writable array, since mkdtemp replaces the Xs with the name it made.
            char pattern[] = "/tmp/qm_othergame_XXXXXX";
            EXPECT_NE(mkdtemp(pattern), nullptr);
            otherGame = pattern;
            std::filesystem::create_directories(otherGame / "UserData");
        }
        return otherGame;
    }
    // The other game installed where the preference says.
    void InstallTheOtherGame()
    {
        pool->mbInstalled = true;
        cPreferenceStore::Shared().Put(cVQMMyZellPool::kInstallationPreference, OtherGame().string());
    }
    // Character n gets bitmap ID n + 1, so never 0, is male when n is even, and has sign n modulo
    // 12: five characters are Zell0 to Zell4 with 0, 2 and 4 male. Calls add to the list; clear it
    // first for a fresh one.
    void AddCharacters(uint32 count, const char* prefix = "Zell")
    {
        for (uint32 n = 0; n < count; ++n)
            pool->mTemplates.push_back(
                {n + 1, {}, cJXString((prefix + std::to_string(n)).c_str()), n % 2 == 0, uint8(n % 12)});
    }
    // Runs the dialog for slot 3; inside is what the player does meanwhile,
    // and nested what happens in a box it runs.
    void Run(std::function<void()> inside)
    {
        proc = new t(3, pool);
        // Every modal run comes through here. The dialog's own run calls inside; a window run from
        // within it calls nested if one is set and ends with nestedResult. Without nested such a
        // window closes at once with 0.
        windows->modalLoop = [this, inside](cIHBWin* window)
        {
            if (window == proc->GetDialog())
                inside();
            else if (nested)
            {
                nested(window);
                return nestedResult;
            }
            return uint64(0);
        };
        // Init returns only after the modal loop has ended, so all of inside happens during this
        // call.
        ran = proc->Init();
        proc->Shutdown();
    }
    cIHBWin* Control(uint32 id) const { return main->GetChildWindowFromIDRecursive(id); }
    bool Visible(uint32 id) const { return Control(id) && Control(id)->GetFlag(cIHBWin::Visible); }
    // Sends the button's command directly to the procedure, whether or not the button is visible
    // or enabled; a test that cares must check those flags itself.
    void Click(uint32 control)
    {
        cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, control, 0};
        proc->DoWinProcMessage(proc->GetDialog(), command);
    }
    void Type(const char* name)
    {
        static_cast<cFakeTextEdit*>(Control(t::kNameEdit))->SetText(cJXString(name), false);
    }
    // The page buttons shown, as page numbers from 1.
    std::vector<uint32> PagesShown() const
    {
        std::vector<uint32> pages;
        // A page counts as shown by its button or by its marker, because the current page has no
        // button. With the strip starting at page index 2, place 0 is page 3.
        for (uint32 k = 0; k < t::kStripLength; ++k)
            if (Visible(t::kPageButtons + k) || Visible(t::kPageMarkers + k))
                pages.push_back(proc->GetStripFirst() + k + 1);
        return pages;
    }
    // GetOrder holds indexes into the pool's list, so the characters are looked up there and the
    // list itself stays unsorted.
    std::vector<bool> MalesInOrder() const
    {
        std::vector<bool> males;
        for (uint32 index : proc->GetOrder())
            males.push_back(pool->mTemplates[index].male);
        return males;
    }

    cJXAutoRefCount<cPickLayout> layouts{new cPickLayout};
    cJXAutoRefCount<cHBMessageServer2> server2{new cHBMessageServer2};
    cJXAutoRefCount<cFakePool> pool{new cFakePool};
    cMoveInAgents residents;
    cFakeCity city;
    // Declared after the pool, the layouts and the city, so it is released before them.
    cJXAutoRefCount<t> proc;
    bool ran = false;
    std::function<void(cIHBWin*)> nested;
    uint64 nestedResult = 0;
    std::filesystem::path otherGame;
};

TEST_F(PickZellDialog, ANameOfBlanksDisablesMovingInAndOneVisibleCharacterEnablesItWithinATick)
{
    AddCharacters(2);
    Run(
        [this]
        {
            // The dialog opens with the first character picked, whose name already fills the edit.
            EXPECT_TRUE(Control(t::kMoveInButton)->GetFlag(cIHBWin::Enabled)) << "head 0's name";
            Type(" \t  ");
            // Changing the text alone does not touch the button; the name is looked at again on
            // the server's tick.
            server2->OnTick(1);
            EXPECT_FALSE(Control(t::kMoveInButton)->GetFlag(cIHBWin::Enabled));
            Type("  x ");
            server2->OnTick(1);
            EXPECT_TRUE(Control(t::kMoveInButton)->GetFlag(cIHBWin::Enabled));
            Click(t::kCancel);
        });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(residents.mMovedIn) << "cancel moves nobody in";
    EXPECT_EQ(main->GetChildWindowFromIDRecursive(t::kDialogID), nullptr) << "the dialog is gone";
}

TEST_F(PickZellDialog, ThePageStripShowsThePagesThereAreAndTheLastPageIsAlwaysFull)
{
    struct tCase
    {
        uint32 count;
        std::vector<uint32> pages;
        bool right;
    };
    // A page holds 21 characters and the strip six pages. 106 is five full pages and one
    // character, so six pages without an arrow; 127 is six full pages and one more, so a seventh
    // lies beyond the strip and the right arrow appears. 21 just fills one page.
    for (const tCase& check : {tCase{30, {1, 2}, false}, tCase{106, {1, 2, 3, 4, 5, 6}, false},
                               tCase{127, {1, 2, 3, 4, 5, 6}, true}, tCase{21, {1}, false}})
    {
        pool->mTemplates.clear();
        AddCharacters(check.count);
        Run(
            [&]
            {
                EXPECT_EQ(PagesShown(), check.pages) << check.count;
                EXPECT_EQ(Visible(t::kStripRight), check.right) << check.count;
                EXPECT_FALSE(Visible(t::kStripLeft));
                EXPECT_TRUE(Visible(t::kPageMarkers)) << "page 1 is the current page";
                Click(t::kCancel);
            });
    }

    pool->mTemplates.clear();
    AddCharacters(30);
    Run(
        [this]
        {
            Click(t::kPageButtons + 1);
            // Page 2 would start at 21 and show only nine characters; it is pulled back to 30 - 21
            // = 9 so that it is full.
            EXPECT_EQ(proc->GetFirst(), 9u) << "the last page shows characters 9 to 29";
            // The page number is not first divided by 21, which would give 0 here.
            EXPECT_EQ(proc->GetCurrentPage(), 1u);
            EXPECT_TRUE(Visible(t::kPageMarkers + 1));
            EXPECT_FALSE(Visible(t::kPageButtons + 1));
            Click(t::kHeadButtons[20]);
            // The last head on the page: 9 + 20 = 29.
            EXPECT_EQ(proc->GetPicked(), 29u);
            EXPECT_STREQ(static_cast<cFakeTextEdit*>(Control(t::kNameEdit))->GetText().ToChar(), "Zell29");
            Click(t::kCancel);
        });
}

TEST_F(PickZellDialog, SortsByGenderEitherWayAndByNameKeepingEqualNamesInOrder)
{
    AddCharacters(5);
    // Characters 0 and 3 differ in gender but share a name, and "Same" sorts before every "Zell".
    for (uint32 index : {0u, 3u})
        pool->mTemplates[index].name = cJXString("Same");
    Run(
        [this]
        {
            Click(t::kSortGender);
            EXPECT_EQ(MalesInOrder(), (std::vector<bool>{false, false, true, true, true}));
            // The control key must be down during the click, since it reverses the sort, and up
            // again afterwards or the later sorts would be reversed too.
            windows->GetKeyboard()->ProcessKeyDown(t::kControlKey);
            Click(t::kSortGender);
            windows->GetKeyboard()->ProcessKeyUp(t::kControlKey);
            EXPECT_EQ(MalesInOrder(), (std::vector<bool>{true, true, true, false, false}));
            // The comparison is reversed, not the finished list: turning round 1, 3, 0, 2, 4 would
            // have given 4, 2, 0, 3, 1.
            EXPECT_EQ(proc->GetOrder(), (std::vector<uint32>{0, 2, 4, 1, 3})) << "list order within a gender";

            Click(t::kSortGender);
            // The next expectations build on this order, so the test stops here if it differs.
            ASSERT_EQ(proc->GetOrder(), (std::vector<uint32>{1, 3, 0, 2, 4}));
            Click(t::kSortName);
            // The sort starts from the order on screen, where 3 stands before 0; starting from the
            // list would put 0 first.
            EXPECT_EQ(proc->GetOrder(), (std::vector<uint32>{3, 0, 1, 2, 4}))
                << "the two named Same keep their order";
            windows->GetKeyboard()->ProcessKeyDown(t::kControlKey);
            Click(t::kSortName);
            windows->GetKeyboard()->ProcessKeyUp(t::kControlKey);
            // Names descend, yet 3 still precedes 0 as it did before; a plain reversal would end
            // in 0, 3.
            EXPECT_EQ(proc->GetOrder(), (std::vector<uint32>{4, 2, 1, 3, 0}));
            Click(t::kCancel);
        });
}

// As many characters as a cache holds, in reverse order of their names: a
// sort that swaps neighbours pass after pass takes many seconds over them.
TEST_F(PickZellDialog, SortsAFullCacheByNameAtOnce)
{
    static constexpr uint32 count = nsMyZellCache::kMaxTemplates;
    for (uint32 n = 0; n < count; ++n)
    {
        char name[16];
        // The zeros in front make the order of the texts that of the numbers. Index 0 gets the
        // highest number and the last index gets 0, so sorting must reverse the whole list.
        std::snprintf(name, sizeof name, "Zell%05u", unsigned(count - 1 - n));
        pool->mTemplates.push_back({n + 1, {}, cJXString(name), true, 0});
    }
    Run(
        [this]
        {
            const auto start = std::chrono::steady_clock::now();
            Click(t::kSortName);
            // A wide limit: it tells a sort that grows with the square of the count from a quick
            // one, and is no measure of speed.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
            const std::vector<uint32>& order = proc->GetOrder();
            ASSERT_EQ(order.size(), count);
            EXPECT_EQ(order.front(), count - 1);
            EXPECT_EQ(order.back(), 0u);
            Click(t::kCancel);
        });
}

TEST_F(PickZellDialog, MovingInHandsThePickedCharacterAndTheEditsToTheResidents)
{
    // The first character has a picture file and bitmap ID 0, the second an ID and no file, so the
    // fields that come from each can be told apart.
    pool->mTemplates = {{0, cJXString("Ann_1.bmp"), cJXString("Ann B"), false, 4},
                        {0x77, {}, cJXString("Bo"), true, 9}};
    Run(
        [this]
        {
            // The first character was picked on opening and left its file behind; picking the
            // second brings the ID, gender and sign.
            Click(t::kHeadButtons[1]);
            Type("Bob the Builder");
            static_cast<cFakeTextEdit*>(Control(t::kBioEdit))->SetText(cJXString("Born here."), false);
            Click(t::kMoveInButton);
        });
    ASSERT_TRUE(residents.mMovedIn);
    const cMoveInAgents::tMoveIn& moved = *residents.mMovedIn;
    EXPECT_STREQ(moved.name.ToChar(), "Bob the Builder");
    EXPECT_TRUE(moved.male);
    EXPECT_EQ(moved.sign, 9);
    EXPECT_STREQ(moved.bio.ToChar(), "Born here.");
    EXPECT_EQ(moved.bitmapID, 0x77u);
    EXPECT_STREQ(moved.bitmapFile.ToChar(), "Ann_1.bmp")
        << "the file of the imported character picked before";
    // The slot given to the dialog in Run.
    EXPECT_EQ(moved.slot, 3);

    // With no character to pick no sign is chosen: the first sign it is.
    pool->mTemplates.clear();
    Run(
        [this]
        {
            // The combo's -1 must not reach the residents, whose sign is an unsigned byte: it
            // would become 255.
            ASSERT_EQ(static_cast<cHBWinCombo*>(Control(t::kSignCombo))->GetSelection(), -1);
            Type("Nobody");
            Click(t::kMoveInButton);
        });
    ASSERT_TRUE(residents.mMovedIn);
    // The earlier move-in is still stored if this one never came, so the name shows which one is
    // being read.
    EXPECT_STREQ(residents.mMovedIn->name.ToChar(), "Nobody");
    EXPECT_EQ(residents.mMovedIn->sign, 0);
}

TEST_F(PickZellDialog, AnImportShowsItsOwnCountsAndAFailedOneLeavesTheOrder)
{
    AddCharacters(3);
    InstallTheOtherGame();
    Run(
        [this]
        {
            EXPECT_TRUE(Control(t::kImportButton)->GetFlag(cIHBWin::Enabled));
            Click(t::kSortGender);
            // Sorted by gender this is 1, 0, 2, which differs from the list order and so reveals
            // an order that was reset.
            const std::vector<uint32> sorted = proc->GetOrder();
            Click(t::kImportButton);
            EXPECT_EQ(proc->GetOrder(), sorted) << "nothing to import";

            std::vector<std::string> shown;
            // Set only now, after the failed import. It refers to shown, which lives in this
            // block, so no box may run once the block is left.
            nested = [&](cIHBWin* window)
            {
                EXPECT_EQ(window, Control(t::kResultBox));
                shown.emplace_back(Control(t::kImportedText)->GetCaption().ToChar());
                shown.emplace_back(Control(t::kAddedText)->GetCaption().ToChar());
                Click(t::kResultClose);
            };
            // Two rounds with different numbers: a running total would show 3 in the second, and a
            // text whose # was overwritten for good would still show 2.
            for (uint32 round : {2u, 1u})
            {
                for (uint32 n = 0; n < round; ++n)
                    pool->mWaiting.push_back({0, cJXString("New.bmp"), cJXString("New"), true, 0});
                Click(t::kImportButton);
                EXPECT_FALSE(Visible(t::kResultBox));
            }
            EXPECT_EQ(shown, (std::vector<std::string>{"2 imported", "2 new", "1 imported", "1 new"}));
            // Three characters plus two plus one make six, and the gender order is gone: a
            // successful import starts again from the list.
            EXPECT_EQ(proc->GetOrder(), (std::vector<uint32>{0, 1, 2, 3, 4, 5})) << "list order again";
            Click(t::kCancel);
        });
}

// The player shows where the other game is in the folder browser, and the
// import goes on from there; the folder is kept for the next time.
TEST_F(PickZellDialog, WithoutTheOtherGamesFolderImportAsksForItAndKeepsTheChoice)
{
    // The window library's director is registered for this test so that the chooser can create its
    // file browser, and is removed at the end.
    JXGetCOMDllDirector()->AddDirector(GetHBWinCOMDllDirector());
    pool->mWaiting.push_back({0, cJXString("New.bmp"), cJXString("New"), true, 0});
    std::vector<uint32> asked;
    // Serves two windows in turn: the folder chooser, where it sets the folder, and then the
    // result box, which it closes. It tells them apart by type.
    nested = [&](cIHBWin* window)
    {
        asked.push_back(window->GetID());
        auto* chooser = dynamic_cast<cVQMWinChooseFolder*>(window);
        if (!chooser)
            return Click(t::kResultClose);
        // Makes the chooser's modal run end as if a folder was chosen. It is not reset, so the
        // result box's run ends with this value too.
        nestedResult = cVQMWinChooseFolder::kChosen;
        cIHBWin* browser = chooser->GetChildWindowFromID(cVQMWinChooseFolder::kBrowserID);
        cJXAutoRefCount<cIHBWinFileBrowser> files;
        ASSERT_TRUE(browser && browser->QueryInterface(cIHBWinFileBrowser::kIID, files.AsPPVoidParam()));
        files->SetCurrentDirectoryLocation(cJXString(OtherGame().string().c_str()));
    };
    Run(
        [this]
        {
            EXPECT_TRUE(Control(t::kImportButton)->GetFlag(cIHBWin::Enabled)) << "import is for every player";
            Click(t::kImportButton);
            Click(t::kCancel);
        });
    EXPECT_EQ(asked, (std::vector<uint32>{cVQMWinChooseFolder::kWindowID, t::kResultBox}));
    EXPECT_EQ(std::string(cVQMMyZellPool::GetInstallationFolder().ToChar()), OtherGame().string());
    EXPECT_EQ(pool->mTemplates.size(), 1u) << "imported from there";

    // Known now, the folder is not asked for again.
    asked.clear();
    // The fake pool does not read the stored folder, so finding the game has to be switched on by
    // hand.
    pool->mbInstalled = true;
    pool->mWaiting.push_back({0, cJXString("Two.bmp"), cJXString("Two"), true, 0});
    Run(
        [this]
        {
            Click(t::kImportButton);
            Click(t::kCancel);
        });
    EXPECT_EQ(asked, (std::vector<uint32>{t::kResultBox}));
    JXGetCOMDllDirector()->RemoveDirector(GetHBWinCOMDllDirector());
}

TEST_F(PickZellDialog, WithoutItsLayoutNothingRuns)
{
    layouts->mpMain = nullptr;
    bool looped = false;
    // Set up without Run, so that the loop can note whether it was entered at all.
    proc = new t(0, pool);
    windows->modalLoop = [&looped](cIHBWin*)
    {
        looped = true;
        return uint64(0);
    };
    // The layout refuses while it has no main window, so Init fails before any modal loop, and
    // Shutdown must still work after that.
    EXPECT_FALSE(proc->Init());
    EXPECT_FALSE(looped);
    EXPECT_TRUE(proc->Shutdown());

    layouts->mpMain = main;
    // The loop returns at once without a click on cancel or move in, so the closing has to come
    // from the dialog itself.
    Run([] {});
    EXPECT_TRUE(ran) << "a run that ends some other way closes the dialog too";
    EXPECT_EQ(main->GetChildWindowFromIDRecursive(t::kDialogID), nullptr);
}
} // namespace PickZellDialogTest
