// The tip of the day in the generated folder, opened by the game's own tip
// window over its layout and its tips.
#include "Platform/StarterData/Interface/GameDataTipOfTheDay.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMUI/Screens/cVQMTipOfTheDayWinProc.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Tip = cVQMTipOfTheDayWinProc;

struct sTipPackages
{
    static constexpr const char* kSuffix = "-tips";
    static constexpr const char* kPackages[] = {GameDataFolder::kTipOfTheDayPackage};
};

class GameDataTipOfTheDay : public tWrittenLayouts<sTipPackages>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mResources->RegisterObjectFactory(GameDataFolder::cPackageWriter::kStringFactoryClass,
                                                      kVQMTextResourceType, mStrings));
        ASSERT_TRUE(mResources->RegisterObjectFactory(GameDataFolder::cPackageWriter::kExemplarFactoryClass,
                                                      cIKZResExemplar::kType, mExemplars));
        tWrittenLayouts::SetUp();
        WL::spRM = mResources;
    }
    void TearDown() override
    {
        WL::spRM = nullptr;
        tWrittenLayouts::TearDown();
    }

    static std::string TipText(uint32 instance)
    {
        cJXString text;
        if (!VQMLoadExemplarString(text, GameDataFolder::kTipExemplarGroup, instance, Tip::kTextKeyProperty,
                                   nullptr))
            return {};
        return std::string(text.Data(), text.Strlen());
    }

    cJXAutoRefCount<cJXStringResourceFactory> mStrings{new cJXStringResourceFactory};
    cJXAutoRefCount<cKZResExemplarFactory> mExemplars{new cKZResExemplarFactory};
};

// The window opens where the layout puts it with every control, steps
// through both tips, and opens first on the plain one, so its next button
// shows the one with the picture.
TEST_F(GameDataTipOfTheDay, OpensOverTheMainWindowOnThePlainTipOfTwo)
{
    ASSERT_TRUE(Tip::EntriesPresent());
    cIHBWinProc* opened = nullptr;
    ASSERT_TRUE(Tip::DoModelessWin(&opened));
    cJXAutoRefCount<Tip> tip(static_cast<Tip*>(opened));
    opened->Release();
    cIHBWin* window = mMain->GetChildWindowFromIDRecursive(Tip::kWindowID);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetL(), GameDataFolder::TipOfTheDayArea().left);
    EXPECT_EQ(window->GetT(), GameDataFolder::TipOfTheDayArea().top);
    for (uint32 id : {Tip::kPlaceholderID, Tip::kNextButton, Tip::kPreviousButton, Tip::kCloseButtons[2]})
        EXPECT_NE(window->GetChildWindowFromIDRecursive(id), nullptr) << std::hex << id;
    cJXAutoRefCount<cIHBWinBtn> box;
    EXPECT_TRUE(window->GetChildAsRecursive(Tip::kCheckBox, cIHBWinBtn::kIID, box.AsPPVoidParam()));
    EXPECT_EQ(tip->GetTipCount(), 2u);

    Click(*window, Tip::kCloseButtons[2]);
    mManager->ProcessPostedMessages();
    EXPECT_EQ(mMain->GetChildWindowFromIDRecursive(Tip::kWindowID), nullptr);
    EXPECT_EQ(uint32(mPreferences.mNextTipOfTheDay), GameDataFolder::kPlainTipInstance);
}

// Each tip's text key leads to its page: a coloured body with a heading and
// a line, the second tip with a picture of a given size at the game's own
// image address.
TEST_F(GameDataTipOfTheDay, EachTipIsAPageWithItsColoursAndTheSecondHasAPicture)
{
    for (uint32 instance : {GameDataFolder::kPlainTipInstance, GameDataFolder::kPictureTipInstance})
    {
        const std::string page = TipText(instance);
        ASSERT_EQ(page, GameDataFolder::TipPageText(instance)) << std::hex << instance;
        EXPECT_EQ(page.rfind("<HTML><BODY BGCOLOR=\"F0E0C0\" TEXT=\"183070\"><H2>", 0), 0u) << page;
        EXPECT_NE(page.find("</H2><P>"), std::string::npos) << page;
    }
    EXPECT_EQ(TipText(GameDataFolder::kPlainTipInstance).find("<IMG"), std::string::npos);
    EXPECT_NE(TipText(GameDataFolder::kPictureTipInstance)
                  .find("<IMG SRC=\"vqm://image/0D47A720\" WIDTH=96 HEIGHT=64>"),
              std::string::npos);
}
} // namespace
