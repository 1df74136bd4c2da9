#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMAdvisor.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMMyZell.h"
#include "VQMLib/tests/Utility/NullVQMMyZellAgentSimulator.h"
#include "VQMUI/Residents/cVQMMyZellWinProc.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ChooseTransportTest
{
using tCT = tChooseTransportState;
constexpr uint32 kListedClass = 0xEBFC5E26;
constexpr uint32 kForWomen = 0x2C0C922E;
constexpr uint32 kSortKey = 0xEBFC5FBA;
constexpr uint32 kNameText = 0x899AFBAD;
constexpr uint32 kWhite = 0xFFFFFFFF;
constexpr uint32 kOther = 0xFF0000FF;

// The two dialogs' windows; the walkers' has no class buttons.
class cTransportLayouts : public cNullUIScripts
{
public:
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        if ((key.instance != tCT::kCarLayout && key.instance != tCT::kPedestrianLayout) || !parent)
            return false;
        cJXAutoRefCount<cHBWinGen> dialog(new cHBWinGen);
        dialog->SetID(id);
        dialog->SetArea(0, 0, 600, 400);
        parent->ChildAdd(dialog);
        std::vector<std::pair<uint32, bool>> children = {{tCT::kResidentName, false}};
        for (uint32 i = 0; i < 28; ++i)
            children.insert(children.end(),
                            {{tCT::kFirstModelButton + i, true}, {tCT::kModelPictures + i, false}});
        for (uint32 k = 0; k < 6; ++k)
            children.push_back({tCT::kPageButtons + k, true});
        for (uint32 button : {tCT::kPreviousPage, tCT::kNextPage, tCT::kAccept, tCT::kCancels[0]})
            children.push_back({button, true});
        if (key.instance == tCT::kCarLayout)
            for (uint32 c = 0; c < 3; ++c)
                children.push_back({tCT::kClassButtons + c, true});
        for (const auto& [child, button] : children)
            Add(dialog, child, button);
        return dialog->QueryInterface(iid, out);
    }

private:
    static void Add(cIHBWin* dialog, uint32 id, bool button)
    {
        cJXAutoRefCount<cIHBWin> child;
        if (button)
            child = new cHBWinBtn;
        else if ((id & 0xFFFF0000) == tCT::kModelPictures)
            child = new cHBWinBMP;
        else
            child = new cHBWinGen;
        child->SetID(id);
        child->SetArea(0, 0, 20, 20);
        dialog->ChildAdd(child);
    }
};

class cTransportAdvisor : public cUncounted<cNullVQMAdvisor>
{
public:
    cIHBString& GetPersonalName() override { return mName; }
    cJXString mName{"Ann B"};
};

// The resident of slot 0 and the models it was given.
class cTransportResident : public cUncounted<cNullVQMMyZell>
{
public:
    cIVQMAdvisor* AsAdvisor() override { return &mAdvisor; }
    bool IsMale() override { return mbMale; }
    int32 GetWealth() override { return mWealth; }
    bool IsActive() override { return mbActive; }
    bool SetCar(const cIKZResExemplar* exemplar) override
    {
        mCars.push_back(exemplar);
        return true;
    }
    bool SetPedestrian(const cIKZResExemplar* exemplar) override
    {
        mWalkers.push_back(exemplar);
        return true;
    }

    cTransportAdvisor mAdvisor;
    bool mbMale = true;
    int32 mWealth = 3;
    bool mbActive = true;
    std::vector<const cIKZResExemplar*> mCars;
    std::vector<const cIKZResExemplar*> mWalkers;
};

class cTransportAgents : public cUncounted<cNullVQMMyZellAgentSimulator>
{
public:
    bool GetActiveMyZells(tMyZellList& out) override
    {
        out.assign({cJXAutoRefCount<cIVQMMyZell>(mpResident)});
        return true;
    }
    cTransportResident* mpResident = nullptr;
};

// A manager's catalogue of models.
class cModelManager : public cUncounted<cNullVQMAutomataManager>
{
public:
    const tExemplarDataVector& GetExemplarData() override { return mEntries; }
    tExemplarDataVector mEntries;
};

// The panel over the test bed's parent window with the resident of slot 0,
// its dialogs run modally with what the test does inside.
struct ChooseTransport : ControlTestBed
{
    ChooseTransport() { windows = noting; }
    void SetUp() override
    {
        ControlTestBed::SetUp();
        ASSERT_TRUE(framework.Start(layouts));
        agents.mpResident = &resident;
        city.mpMyZellAgentSimulator = &agents;
        WL::spCity = &city;
        WL::spVehicleManager = &cars;
        WL::spPedestrianManager = &walkers;
        panelWindow = new cHBWinGen;
        panelWindow->SetArea(0, 0, 100, 100);
        main->ChildAdd(panelWindow);
        panel = new cVQMMyZellWinProc(panelWindow);
        panelWindow->SetWinProc(panel);
        panel->GetCurrentZells();
    }
    void TearDown() override
    {
        panelWindow->SetWinProc(nullptr);
        main->ChildDelete(panelWindow);
        WL::spCity = nullptr;
        WL::spVehicleManager = nullptr;
        WL::spPedestrianManager = nullptr;
        panel->Shutdown();
        ControlTestBed::TearDown();
    }
    // A model listed under the class (cars) or for the sex (walkers: 0 men,
    // 1 women, -1 both), named by its number.
    cFakeExemplar* AddModel(cModelManager& manager, uint32 listedClass, int32 sex = -1, int32 sortKey = 0)
    {
        cFakeExemplar* model = models.emplace_back(std::make_unique<cFakeExemplar>()).get();
        cIKZPropertyHolder* holder = model->AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(holder, kListedClass, listedClass);
        if (sex >= 0)
            cKZPropertyHelp::SetPropertyValue(holder, kForWomen, uint32(sex));
        if (sortKey != 0)
            cKZPropertyHelp::SetPropertyValue(holder, kSortKey, sortKey);
        cKZPropertyHelp::SetPropertyValue(holder, kNameText,
                                          cJXString(std::to_string(models.size() - 1).c_str()));
        cIVQMAutomataManager::tExemplarData entry;
        entry.exemplar = model;
        manager.mEntries.push_back(entry);
        return model;
    }
    // Runs the dialog; inside is what the player does, and the dialog
    // ends the way the player ended it (cancelled when not).
    void Run(bool pedestrian, std::function<void()> inside)
    {
        noting->mEnded.reset();
        noting->modalLoop = [this, inside](cIHBWin*)
        {
            inside();
            return noting->mEnded.value_or(0);
        };
        Command(pedestrian ? cVQMMyZellWinProc::kPedestrianButton : cVQMMyZellWinProc::kCarButton);
    }
    // A button of the panel itself.
    void Command(uint32 id)
    {
        cHBMessage message{cHBMessage::Command, cHBMessage::kStandardNotification, id, 0};
        panel->DoWinProcMessage(panelWindow->AsIHBWin(), message);
    }
    cIHBWin* Dialog() const { return main->GetChildWindowFromIDRecursive(tCT::kDialogID); }
    void Click(uint32 id)
    {
        cHBMessage message{cHBMessage::Command, cHBMessage::kStandardNotification, id, 0};
        panel->DoWinProcMessage(Dialog(), message);
    }
    bool Enabled(uint32 id) const
    {
        return Dialog()->GetChildWindowFromIDRecursive(id)->GetFlag(cIHBWin::Enabled);
    }
    bool Visible(uint32 id) const
    {
        return Dialog()->GetChildWindowFromIDRecursive(id)->GetFlag(cIHBWin::Visible);
    }
    bool On(uint32 id) const { return nsHBWinUtils::GetButtonToggleState(Dialog(), id); }
    std::string Caption(uint32 id) const
    {
        return Dialog()->GetChildWindowFromIDRecursive(id)->GetCaption().ToChar();
    }
    std::string Tip(uint32 id) const
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        Dialog()->GetChildAsRecursive(id, cIHBWinBtn::kIID, button.AsPPVoidParam());
        cJXString tip;
        button->GetTipText(tip);
        return tip.ToChar();
    }
    uint32 Colour(uint32 id) const
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        Dialog()->GetChildAsRecursive(id, cIHBWinBtn::kIID, button.AsPPVoidParam());
        unsigned colour = 0;
        button->GetFontColor(0, colour);
        return colour;
    }
    int32 EnabledPages() const
    {
        int32 pages = 0;
        for (uint32 k = 0; k < 6; ++k)
            pages += Enabled(tCT::kPageButtons + k) ? 1 : 0;
        return pages;
    }

    cJXAutoRefCount<cEndNotingWinMgr> noting{new cEndNotingWinMgr};
    cJXAutoRefCount<cTransportLayouts> layouts{new cTransportLayouts};
    std::vector<std::unique_ptr<cFakeExemplar>> models;
    cModelManager cars;
    cModelManager walkers;
    cTransportResident resident;
    cTransportAgents agents;
    cFakeCity city;
    cJXAutoRefCount<cHBWinGen> panelWindow;
    cJXAutoRefCount<cVQMMyZellWinProc> panel;
};

TEST_F(ChooseTransport, TheClassesOfferedFollowTheResidentsWealthAndAPoorerOneFallsToTheFirst)
{
    AddModel(cars, 0);
    resident.mWealth = 3;
    Run(false,
        [this]
        {
            EXPECT_STREQ(Dialog()->GetChildWindowFromIDRecursive(tCT::kResidentName)->GetCaption().ToChar(),
                         "Ann B");
            for (uint32 c = 0; c < 3; ++c)
                EXPECT_TRUE(Enabled(tCT::kClassButtons + c)) << c;
            Click(tCT::kClassButtons + 2);
            EXPECT_EQ(panel->GetTransportState().carClass, 2) << "inside";
            EXPECT_TRUE(On(tCT::kClassButtons + 2));
        });
    EXPECT_EQ(panel->GetTransportState().carClass, 2);
    EXPECT_EQ(Dialog(), nullptr) << "the dialog is gone once it ends";

    struct tCase
    {
        int32 wealth;
        std::vector<bool> enabled;
    };
    for (const tCase& check :
         {tCase{1, {true, false, false}}, tCase{0, {true, false, false}}, tCase{3, {true, true, true}}})
    {
        resident.mWealth = check.wealth;
        Run(false,
            [&]
            {
                for (uint32 c = 0; c < 3; ++c)
                {
                    EXPECT_EQ(Enabled(tCT::kClassButtons + c), check.enabled[c]) << check.wealth << " " << c;
                    EXPECT_EQ(On(tCT::kClassButtons + c), c == 0) << check.wealth << " " << c;
                }
            });
        EXPECT_EQ(panel->GetTransportState().carClass, 0) << check.wealth;
    }
}

TEST_F(ChooseTransport, ModelsArePagedByTheirKindAndThePageStripFollowsThePage)
{
    for (int32 n = 0; n < 30; ++n)
    {
        AddModel(cars, 0);
        AddModel(walkers, 0);
    }
    Run(false,
        [this]
        {
            EXPECT_EQ(EnabledPages(), 2) << "30 cars a page of 28";
            Click(tCT::kNextPage);
            EXPECT_TRUE(Visible(tCT::kFirstModelButton + 1));
            EXPECT_FALSE(Visible(tCT::kFirstModelButton + 2)) << "two cars on the last page";
            EXPECT_FALSE(Visible(tCT::kModelPictures + 27));
            Click(tCT::kNextPage);
            EXPECT_EQ(panel->GetTransportState().modelPage, 1) << "next on the last page stays";
        });
    Run(true, [this] { EXPECT_EQ(EnabledPages(), 3) << "30 walkers a page of 14"; });

    for (int32 n = 30; n < 120; ++n)
        AddModel(walkers, 0);
    Run(true,
        [this]
        {
            Click(tCT::kPreviousPage);
            EXPECT_EQ(panel->GetTransportState().modelPage, 0) << "previous on the first page stays";
            EXPECT_EQ(Colour(tCT::kPageButtons + 2), kOther);
            Click(tCT::kPageButtons + 2);
            EXPECT_EQ(Colour(tCT::kPageButtons + 2), kWhite) << "the third button shows page 3";
            for (int32 step = 0; step < 5; ++step)
                Click(tCT::kNextPage);
            ASSERT_EQ(panel->GetTransportState().modelPage, 7);
            for (uint32 k = 0; k < 6; ++k)
            {
                EXPECT_EQ(Caption(tCT::kPageButtons + k), std::to_string(k + 3));
                EXPECT_TRUE(Enabled(tCT::kPageButtons + k));
                EXPECT_EQ(Colour(tCT::kPageButtons + k), k == 5 ? kWhite : kOther) << k;
            }
        });
}

TEST_F(ChooseTransport, WalkersSuitTheResidentsSexAndAreSortedByTheirKey)
{
    AddModel(walkers, 0, 1, 0);   // 0: women only
    AddModel(walkers, 0, 0, 5);   // 1: men only, last
    AddModel(walkers, 0, -1, 0);  // 2: both
    AddModel(walkers, 0, -1, -3); // 3: both, first
    cFakeExemplar* unnamed = AddModel(walkers, 0, -1, 9);
    unnamed->AsIKZPropertyHolder()->RemoveProperty(kNameText, false);
    models.emplace_back(std::make_unique<cFakeExemplar>()); // never listed: no class
    walkers.mEntries.push_back({});
    walkers.mEntries.back().exemplar = models.back().get();
    std::vector<std::string> tips;
    const auto seen = [&]
    {
        tips.clear();
        for (uint32 i = 0; i < 14 && Visible(tCT::kFirstModelButton + i); ++i)
            tips.push_back(Tip(tCT::kFirstModelButton + i));
    };
    Run(true, seen);
    EXPECT_EQ(tips, (std::vector<std::string>{"3", "2", "1", "(Automata needs a name!)"}));
    resident.mbMale = false;
    Run(true, seen);
    EXPECT_EQ(tips, (std::vector<std::string>{"3", "0", "2", "(Automata needs a name!)"}));
}

TEST_F(ChooseTransport, AcceptingGivesTheModelAtTheSelectedPositionToAnActiveResident)
{
    for (int32 n = 0; n < 30; ++n)
        AddModel(cars, 0);
    Run(false,
        [this]
        {
            EXPECT_TRUE(On(tCT::kFirstModelButton));
            Click(tCT::kFirstModelButton + 1);
            EXPECT_TRUE(On(tCT::kFirstModelButton + 1));
            EXPECT_FALSE(On(tCT::kFirstModelButton));
            Click(tCT::kNextPage);
            Click(tCT::kAccept);
        });
    ASSERT_EQ(resident.mCars.size(), 1u);
    EXPECT_EQ(resident.mCars[0], models[29].get()) << "the second model of the second page";
    EXPECT_EQ(panel->GetTransportState().chosenModel, models[29].get());

    Run(false, [this] { Click(tCT::kCancels[0]); });
    EXPECT_EQ(resident.mCars.size(), 1u) << "cancelled";
    EXPECT_EQ(panel->GetTransportState().chosenModel, nullptr) << "dropped at each opening";
    resident.mbActive = false;
    Run(true, [this] { Click(tCT::kAccept); });
    EXPECT_TRUE(resident.mWalkers.empty()) << "a resident not in the city keeps its model";
}
} // namespace ChooseTransportTest
