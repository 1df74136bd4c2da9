/*
 * These tests run the resident panel's window procedure against a hand-built window tree, five
 * fake residents, a message server and a fake data registry. A test changes the residents or their
 * advices, then either sends a button command straight to the procedure or announces the change
 * through the message server. The outcome is read back from window flags, captions, advice lists
 * and the fakes' own counters. The windows, the globals and the registry must be ready before the
 * procedure's Init, and its Shutdown must come before they are taken away.
 */
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "KZLua/tests/FakeGameDataRegistry.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMAdvisor.h"
#include "VQMLib/tests/Utility/NullVQMMyZell.h"
#include "VQMLib/tests/Utility/NullVQMMyZellAgentSimulator.h"
#include "VQMUI/Advice/VQMAdviceHTML.h"
#include "VQMUI/Advice/cVQMWinAdviceList.h"
#include "VQMUI/Residents/cVQMMyZellWinProc.h"
#include "VQMUI/tests/FakeAdvice.h"
#include "VQMUI/tests/FakeHTMLView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using MZ = cVQMMyZellWinProc;

// Declared ahead because a resident points to the agents, while the agents hold the residents by
// value.
class cPanelAgents;

// A resident's advisor: its name, its ID and the advices it keeps.
class cPanelAdvisor : public cUncounted<cNullVQMAdvisor>
{
public:
    int32 GetID() const override { return mID; }
    cIHBString& GetPersonalName() override { return mName; }
    // Both overloads give out the same map, so an advice a test puts into mAdvices is what the
    // panel sees.
    const tCurrentAdvices& GetCurrentAdvices() const override { return mAdvices; }
    tCurrentAdvices& GetCurrentAdvices() override { return mAdvices; }

    // The fixture sets this to 100 plus the slot. An advice belongs to the resident whose number
    // it carries, so 101 means the one in slot 1.
    int32 mID = 0;
    cJXString mName;
    tCurrentAdvices mAdvices;
};

// A resident of a slot, active once it has moved in; eviction takes it out
// of the agents' slots.
class cPanelResident : public cUncounted<cNullVQMMyZell>
{
public:
    cIVQMAdvisor* AsAdvisor() override { return &mAdvisor; }
    uint8 GetSlot() override { return mSlot; }
    bool IsActive() override { return mbActive; }
    // The fixed age and wealth are what the statistics test expects to read: 34 as "34" and 2 as
    // two signs.
    uint8 GetAge() override { return 34; }
    int32 GetWealth() override { return 2; }
    bool DeleteFromGame() override;

    cPanelAgents* mpAgents = nullptr;
    cPanelAdvisor mAdvisor;
    uint8 mSlot = 0;
    bool mbActive = false;
};

// The city's residents: the active ones of the five slots.
class cPanelAgents : public cUncounted<cNullVQMMyZellAgentSimulator>
{
public:
    // The list is emptied first, so residents from an earlier call do not linger. The rest follow
    // in slot order, and the result is false when nobody is active.
    bool GetActiveMyZells(tMyZellList& out) override
    {
        out.clear();
        for (cPanelResident& resident : mResidents)
            if (resident.mbActive)
                out.emplace_back(&resident);
        return !out.empty();
    }
    void CancelMoveIn() override { ++mCancels; }
    void SetActiveUIPanelZell(int32 slot) override { mSelected = slot; }

    std::array<cPanelResident, MZ::kSlotCount> mResidents;
    int32 mCancels = 0;
    // Starts at -2, which is neither a slot nor the -1 passed for an empty slot, so a test can
    // tell that the call was never made.
    int32 mSelected = -2;
};

// Eviction only clears the flag. The object stays in its array, pointers to it remain valid, and
// the next GetActiveMyZells leaves it out.
bool cPanelResident::DeleteFromGame()
{
    mbActive = false;
    return true;
}

class cPanelCity : public cFakeCity
{
public:
    explicit cPanelCity(cIVQMMyZellAgentSimulator* agents) { mpMyZellAgentSimulator = agents; }
};

// The panel's windows beside it under the test's parent: the slot windows,
// the mode window, the six views with the two message lists, the
// statistics texts and the window enabled while a slot is free.
struct ResidentPanel : ControlTestBed
{
    void SetUp() override
    {
        static cFakeHTMLViewDirector views;
        static bool added = false;
        // The director is static and stays registered for the rest of the run, so it is added in
        // the first test only; otherwise every SetUp would add it again.
        if (!added)
            JXGetCOMDllDirector()->AddDirector(&views);
        added = true;
        ControlTestBed::SetUp();
        ASSERT_TRUE(server2->Init());
        WL::spMS2 = server2;
        WL::spCity = &city;
        ASSERT_TRUE(framework.Start(registry));
        // Slot 1, for example, gets advisor 101 named "Resident 1". Nobody is active yet, so each
        // test starts with five empty slots.
        for (int32 slot = 0; slot < MZ::kSlotCount; ++slot)
        {
            agents.mResidents[size_t(slot)].mSlot = uint8(slot);
            agents.mResidents[size_t(slot)].mpAgents = &agents;
            agents.mResidents[size_t(slot)].mAdvisor.mID = 100 + slot;
            agents.mResidents[size_t(slot)].mAdvisor.mName.Sprintf("Resident %d", int(slot));
        }
        cIHBWin* panel = Add(parent, MZ::kMainView);
        // Each table holds window IDs indexed by slot, and all of them go directly under the
        // panel.
        for (const auto* table : {&MZ::mNameBitmapsID, &MZ::mNameButtonsID, &MZ::mNameButtonsIDN,
                                  &MZ::mNameButtonsIDE, &MZ::mNameTextID})
            for (uint32 id : *table)
                Add(panel, id);
        Add(panel, MZ::kFreeSlotWindow);
        cIHBWin* mode = Add(parent, MZ::kModeWindow);
        // The loop stops one entry short, so the last ID in kNameTexts gets no window under the
        // mode window.
        for (size_t text = 0; text + 1 < MZ::kNameTexts.size(); ++text)
            Add(mode, MZ::kNameTexts[text]);
        for (uint32 view : {MZ::kSmallMessageView, MZ::kLargeMessageView, MZ::kStatisticsView,
                            MZ::kSecondView, MZ::kNameView, MZ::kShownWhileShown})
            Add(parent, view);
        // AddList looks its view up by ID under the parent, so the views have to be added first.
        smallList = AddList(MZ::kSmallMessageView, MZ::kSmallMessageList);
        largeList = AddList(MZ::kLargeMessageView, MZ::kLargeMessageList);
        // The upper bound is included, which makes nine texts.
        for (uint32 id = MZ::kStatisticsTexts; id <= MZ::kStatisticsTexts + 8; ++id)
            Add(parent->GetChildWindowFromID(MZ::kStatisticsView), id);
        ASSERT_TRUE(panel->QueryInterface(cIHBWinGen::kIID, panelWindow.AsPPVoidParam()));
        // Created last, when every window it may look up exists and the message server, the city
        // and the registry are in place. Only after Init does it become the panel's own procedure.
        procedure = new MZ(panelWindow);
        ASSERT_TRUE(procedure->Init());
        panelWindow->SetWinProc(procedure);
    }
    void TearDown() override
    {
        // The procedure shuts down first, while the server and the city are still reachable
        // through the globals. The base bed, with its parent window, goes last.
        procedure->Shutdown();
        procedure = nullptr;
        panelWindow = nullptr;
        WL::spCity = nullptr;
        WL::spMS2 = nullptr;
        server2->Shutdown();
        ControlTestBed::TearDown();
    }
    // The local reference ends with the function, so it is the parent that keeps the child alive.
    // The returned plain pointer is good for as long as the child stays there.
    static cIHBWin* Add(cIHBWin* under, uint32 id)
    {
        cJXAutoRefCount<cIHBWin> child(new cHBWinGen);
        child->SetID(id);
        under->ChildAdd(child);
        return child;
    }
    cVQMWinAdviceList* AddList(uint32 view, uint32 id)
    {
        cJXAutoRefCount<cVQMWinAdviceList> list(new cVQMWinAdviceList);
        list->SetID(id);
        parent->GetChildWindowFromID(view)->ChildAdd(list);
        return list;
    }
    // Without the announcement the resident is simply there when Show reads the slots; with it,
    // the panel learns of the move while it is already showing.
    void MoveIn(int32 slot, bool announce = true)
    {
        agents.mResidents[size_t(slot)].mbActive = true;
        if (announce)
            Send(MZ::kResidentsChanged);
    }
    void Send(uint32 type, cIHBUnknown* carried = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        if (carried)
            message->SetIHBUnknown(carried);
        // Sent rather than posted: tests look at the result directly after this call, without
        // running a queue.
        server2->MessageSend(message);
    }
    void Command(uint32 id)
    {
        // The command goes straight to the procedure, with no click on a real button, so the ID
        // need not belong to a window of the fixture.
        cHBMessage message{cHBMessage::Command, MZ::kCommand, id, 0};
        procedure->DoWinProcMessage(panelWindow->AsIHBWin(), message);
    }
    // Searches at every depth, because the slot windows, mode texts and lists sit below the
    // parent's direct children.
    cIHBWin* Window(uint32 id) { return parent->GetChildWindowFromIDRecursive(id); }
    bool Visible(uint32 id) { return Window(id)->GetFlag(cIHBWin::Visible); }
    std::string Caption(uint32 id) { return Window(id)->GetCaption().ToChar(); }

    cJXAutoRefCount<cHBMessageServer2> server2{new cHBMessageServer2};
    cJXAutoRefCount<cFakeGameDataRegistry> registry{new cFakeGameDataRegistry};
    // Outlive the panel and the advisors, which hold them.
    cFakeAdvice alarm{101, 0, 50, "Fire!", "The house burns."};
    // Both advices carry 101, so they belong to the resident of slot 1, and tests using them have
    // to select that slot.
    cFakeAdvice calm{101, 3, 10, "Quiet", "Nothing new."};
    cPanelAgents agents;
    cPanelCity city{&agents};
    cJXAutoRefCount<cIHBWinGen> panelWindow;
    cVQMWinAdviceList* smallList = nullptr;
    cVQMWinAdviceList* largeList = nullptr;
    cJXAutoRefCount<MZ> procedure;
};

// Looking for a piece keeps the tests tied to the tags and colours that matter and not to the
// whole markup.
bool Contains(const cJXString& html, const char* piece)
{
    return std::string(html.ToChar()).find(piece) != std::string::npos;
}
} // namespace

TEST_F(ResidentPanel, ShowsEachResidentInItsSlotAndEmptySlotsWithTheirButton)
{
    MoveIn(1, false);
    MoveIn(3, false);
    procedure->Show();
    EXPECT_EQ(procedure->GetCount(), 2);
    for (int32 slot = 0; slot < MZ::kSlotCount; ++slot)
    {
        // The name button and the bitmap follow this value, while the button of an empty slot must
        // show exactly the opposite.
        const bool occupied = slot == 1 || slot == 3;
        const size_t index = size_t(slot);
        EXPECT_EQ(procedure->GetZell(slot) != nullptr, occupied) << slot;
        EXPECT_EQ(Visible(MZ::mNameButtonsID[index]), occupied) << slot;
        EXPECT_EQ(Visible(MZ::mNameBitmapsID[index]), occupied) << slot;
        EXPECT_EQ(Visible(MZ::mNameButtonsIDE[index]), !occupied) << slot;
        EXPECT_EQ(Caption(MZ::mNameTextID[index]), occupied ? "Resident " + std::to_string(slot) : "")
            << slot;
    }
    EXPECT_TRUE(Visible(MZ::kMainView));
    EXPECT_FALSE(Visible(MZ::kModeWindow));
}

TEST_F(ResidentPanel, FiveResidentsCloseTheFreeSlotWindowAndAnEvictionOpensIt)
{
    for (int32 slot = 0; slot < MZ::kSlotCount; ++slot)
        MoveIn(slot, false);
    procedure->Show();
    // With all five slots taken the window is disabled, and one eviction is enough to enable it
    // again.
    EXPECT_FALSE(Window(MZ::kFreeSlotWindow)->IsEnabled());

    // The evict command names no slot and acts on the current one, so slot 2 is selected first.
    Command(MZ::mNameButtonsID[2]);
    EXPECT_EQ(procedure->GetCurrentSlot(), 2);
    EXPECT_EQ(agents.mSelected, 2);
    Command(MZ::kEvictButton);
    EXPECT_FALSE(agents.mResidents[2].mbActive);
    // The test announces nothing after the eviction, so the panel has to refresh its slots and
    // count by itself.
    EXPECT_TRUE(Window(MZ::kFreeSlotWindow)->IsEnabled());
    EXPECT_EQ(procedure->GetCount(), 4);
    EXPECT_TRUE(Visible(MZ::mNameButtonsIDE[2]));
    EXPECT_GT(agents.mCancels, 0) << "every command first cancels a pending move-in";
}

TEST_F(ResidentPanel, AMoveInFromAnEmptySlotSelectsItWithItsModeWindow)
{
    procedure->Show();
    Command(MZ::mNameButtonsIDE[2]);
    EXPECT_EQ(procedure->GetCurrentSlot(), 2);
    // The panel remembers slot 2 as current, but the simulator is told -1 because nobody lives
    // there yet.
    EXPECT_EQ(agents.mSelected, -1);
    EXPECT_FALSE(Visible(MZ::kModeWindow));

    // The newcomer's slot is the current one, so the announcement alone switches from the main
    // view to the mode window.
    MoveIn(2);
    EXPECT_EQ(procedure->GetCurrentSlot(), 2);
    EXPECT_TRUE(Visible(MZ::kModeWindow));
    EXPECT_TRUE(Visible(MZ::kSmallMessageView)) << "the mode window opens with the messages";
    EXPECT_FALSE(Visible(MZ::kMainView));
    EXPECT_EQ(Caption(MZ::kNameTexts[0]), "Resident 2");
    EXPECT_EQ(agents.mSelected, 2);
}

TEST_F(ResidentPanel, AnEmptiedSlotGoesBackToTheMainView)
{
    MoveIn(0, false);
    procedure->Show();
    Command(MZ::mNameButtonsID[0]);
    ASSERT_TRUE(Visible(MZ::kModeWindow));
    // The flag is cleared behind the panel's back; it finds out through the message that follows
    // and must leave the mode window of a resident who is gone.
    agents.mResidents[0].mbActive = false;
    Send(MZ::kResidentsChanged);
    EXPECT_TRUE(Visible(MZ::kMainView));
    EXPECT_TRUE(Visible(MZ::mNameButtonsIDE[0]));
}

TEST_F(ResidentPanel, AnActiveAlarmBlinksInRedAndAnInactiveOneTurnsGrey)
{
    using nsVQMAdviceHTML::kNeutralIcons;
    // The advice is in the advisor's map before the slot is selected, so the list is filled from
    // there and no activation message is needed.
    agents.mResidents[1].mAdvisor.mAdvices[&alarm] = 0;
    MoveIn(1, false);
    procedure->Show();
    Command(MZ::mNameButtonsID[1]);
    ASSERT_EQ(smallList->GetEntries().size(), 1u);
    const cVQMWinAdviceList::cAdviceEntry& active = smallList->GetEntries()[0];
    EXPECT_TRUE(Contains(active.title, "<BLINK><FONT COLOR=\"#f70a0b\""));
    EXPECT_TRUE(Contains(active.title, "Fire!</B></FONT></BLINK>"));
    EXPECT_STREQ(active.closePicture.ToChar(),
                 nsVQMAdviceHTML::kAlarmIcons.Picture(nsVQMAdviceHTML::kClose).ToChar());

    // The flag changes first and the message follows, because the panel chooses the colours by the
    // advice's state at that moment.
    alarm.SetFlags(cIVQMAdvice::kAdviceFlagActive, false);
    Send(MZ::kAdviceDeactivated, &alarm);
    // The inactive advice stays as a single entry, redrawn in place of the blinking one.
    ASSERT_EQ(smallList->GetEntries().size(), 1u);
    // Fetched again because the message may have rebuilt the list and left the earlier reference
    // pointing at an old entry.
    const cVQMWinAdviceList::cAdviceEntry& inactive = smallList->GetEntries()[0];
    EXPECT_TRUE(Contains(inactive.title, "<FONT COLOR=\"#8e9499\""));
    EXPECT_FALSE(Contains(inactive.title, "BLINK"));
    EXPECT_TRUE(Contains(inactive.body, "<FONT COLOR=\"#8e9499\" FACE=\"Zizu\""));
    EXPECT_STREQ(inactive.expandedPicture.ToChar(),
                 kNeutralIcons.Picture(nsVQMAdviceHTML::kDownArrow).ToChar());
    EXPECT_STREQ(inactive.collapsedPicture.ToChar(),
                 kNeutralIcons.Picture(nsVQMAdviceHTML::kRightArrow).ToChar());
}

TEST_F(ResidentPanel, MessagesOfTheSelectedResidentComeAndGo)
{
    MoveIn(1, false);
    procedure->Show();
    Command(MZ::mNameButtonsID[1]);
    // This command switches to the large message view, so the advices sent below are looked for in
    // the large list.
    Command(0x8A1F1E93);
    EXPECT_TRUE(procedure->IsLarge());
    EXPECT_TRUE(Visible(MZ::kLargeMessageView));

    // Its number is that of the resident in slot 2. With slot 1 selected, the activation must
    // leave the list unchanged.
    cFakeAdvice otherResidents{102, 3, 10, "Not mine"};
    Send(MZ::kAdviceActivated, &calm);
    Send(MZ::kAdviceActivated, &otherResidents);
    ASSERT_EQ(largeList->GetEntries().size(), 1u);
    EXPECT_EQ(largeList->GetEntries()[0].advice, &calm);

    // Closing removes the entry altogether, unlike deactivation, which keeps it in grey.
    Send(MZ::kAdviceClosed, &calm);
    EXPECT_TRUE(largeList->GetEntries().empty());
}

TEST_F(ResidentPanel, StatisticsShowTheResidentsFigures)
{
    MoveIn(4, false);
    procedure->Show();
    // This second button of the slot also selects the resident; the command after it opens the
    // statistics.
    Command(MZ::mNameButtonsIDN[4]);
    Command(0xEA628ABC);
    EXPECT_EQ(procedure->GetMode(), MZ::kStatistics);
    EXPECT_TRUE(Visible(MZ::kStatisticsView));
    EXPECT_EQ(Caption(MZ::kStatisticsTexts), "Resident 4");
    // One sign per step of wealth: the fake's 2 gives two.
    EXPECT_EQ(Caption(MZ::kStatisticsTexts + 1), "§§");
    EXPECT_EQ(Caption(MZ::kStatisticsTexts + 3), "34");

    // This command leaves the mode without a view, so every window in kSubWindows has to be
    // hidden.
    Command(0xAA1F1E85);
    EXPECT_EQ(procedure->GetMode(), MZ::kNoView);
    for (uint32 view : MZ::kSubWindows)
        EXPECT_FALSE(Visible(view)) << std::hex << view;
}

TEST_F(ResidentPanel, ScriptsAskForTheTransportDialogByReadingThePanelsValues)
{
    // The registry knows the panel by its message target address. The cast matters because another
    // base of the same object may lie at a different address.
    const auto node = registry->GetEntryID(static_cast<cIHBMessageTarget2*>(procedure.operator->()));
    ASSERT_NE(node, 0u);
    EXPECT_STREQ(registry->GetEntryName(node)->ToChar(), MZ::kRegistryNodeName);
    struct sVisit
    {
        cFakeGameDataRegistry* registry;
        std::vector<std::string> names;
    } visit{registry, {}};
    // The callback captures nothing, so the registry and the list of names reach it through the
    // untyped pointer.
    registry->VisitImmediateChildren(
        node,
        [](cIVQMGameDataRegistry::tEntryID entry, void* data)
        {
            sVisit& seen = *static_cast<sVisit*>(data);
            seen.names.push_back(seen.registry->GetEntryName(entry)->ToChar());
            cJXVariant value;
            // With false as the last argument the value is read, which also triggers the dialog's
            // message; with true it would be written, and that is refused.
            EXPECT_TRUE(seen.registry->DoValueExchange(entry, value, false));
            EXPECT_TRUE(value.GetValBool());
            EXPECT_FALSE(seen.registry->DoValueExchange(entry, value, true)) << "scripts only read them";
            return true;
        },
        &visit);
    EXPECT_EQ(visit.names,
              (std::vector<std::string>{"pop_select_car_dialog", "pop_select_pedestrian_dialog"}));
    // Two entries were read once each, and the refused writes added nothing. The messages are
    // posted, so they still wait in the queue to be counted.
    EXPECT_EQ(server2->GetMessageQueueSize(), 2u) << "each read posts its dialog's message";

    // Shutdown takes the panel's node out of the registry. TearDown calls it once more, so a
    // second call has to do no harm.
    procedure->Shutdown();
    EXPECT_EQ(registry->GetEntryID(static_cast<cIHBMessageTarget2*>(procedure.operator->())), 0u);
}
