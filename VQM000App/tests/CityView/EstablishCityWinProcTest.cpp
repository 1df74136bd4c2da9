/*
 * Builds the establish-city dialog by hand, sends messages straight to its window procedure and
 * checks whether and how the modal run ends. The procedure reports the end by posting a message,
 * which the window manager fake catches. Build can be called again within a test to get a fresh
 * dialog and a cleared result.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/tests/FakeTextEdit.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "VQM000App/CityView/Panel/cVQMEstablishCityWinProc.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
// Keeps the modal run's end, as the window manager would take it.
class cEndingWinMgr : public FakeWinMgr
{
public:
    // Other messages are accepted and dropped.
    bool HBWinMsgPost(uint32 type, uint64, uint64 result) override
    {
        if (type == cHBMessage::DlgEnd)
            mEnded = result;
        return true;
    }
    // Empty as long as the dialog is open, which keeps "not ended" apart from any result value.
    std::optional<uint64> mEnded;
};

class EstablishCityWinProc : public ::testing::Test
{
protected:
    EstablishCityWinProc() { Build(); }
    ~EstablishCityWinProc() override { mProcedure->Shutdown(); }

    // The dialog with its names, OK and procedure.
    void Build()
    {
        // The old procedure is shut down while its dialog still exists, because the assignment
        // below replaces that dialog.
        if (mProcedure)
            mProcedure->Shutdown();
        mManager.mEnded.reset();
        mDialog = new cHBWinGen(&mManager, nullptr);
        mManager.AddWindowToValidList(mDialog);
        // The loop variable refers to the array slot itself, so comparing addresses tells the city
        // field from the mayor field.
        for (cFakeTextEdit*& field : mNames)
            field = Add<cFakeTextEdit>(&field == &mNames[0] ? cVQMEstablishCityWinProc::kCityNameEditor
                                                            : cVQMEstablishCityWinProc::kMayorNameEditor);
        mOK = Add<cHBWinBtn>(cVQMEstablishCityWinProc::kOKButton);
        mDialog->SetFlag(cIHBWin::Modal, true);
        mProcedure = new cVQMEstablishCityWinProc(mDialog);
        mDialog->SetWinProc(mProcedure);
    }

    // Returns a plain pointer after its own reference is gone; the dialog's child list keeps the
    // window alive. The pointer is good until the child is deleted or the dialog replaced.
    template <class tWindow> tWindow* Add(uint32 id)
    {
        cJXAutoRefCount<tWindow> child(new tWindow);
        child->SetWindowManager(&mManager);
        mManager.AddWindowToValidList(child);
        child->SetID(id);
        mDialog->ChildAdd(child);
        return child;
    }
    void Type(const std::string& city, const std::string& mayor)
    {
        mNames[0]->SetText(city.c_str(), uint32(city.size()), false);
        mNames[1]->SetText(mayor.c_str(), uint32(mayor.size()), false);
    }
    void Press(uint32 control)
    {
        cHBMessage pressed{cHBMessage::Command, cHBMessage::kStandardNotification, control, 1};
        mProcedure->DoWinProcMessage(mDialog, pressed);
    }

    cEndingWinMgr mManager;
    cJXAutoRefCount<cHBWinGen> mDialog;
    cFakeTextEdit* mNames[2] = {};
    cHBWinBtn* mOK = nullptr;
    cJXAutoRefCount<cVQMEstablishCityWinProc> mProcedure;
};
} // namespace

// OK takes two names with a visible character each; a blank name keeps the
// dialog open with OK disabled.
TEST_F(EstablishCityWinProc, OKAcceptsOnlyTwoNamesWithSomethingToRead)
{
    Type("   ", "Ada");
    Press(cVQMEstablishCityWinProc::kOKButton);
    EXPECT_FALSE(mManager.mEnded.has_value());
    EXPECT_FALSE(mOK->GetFlag(cIHBWin::Enabled));

    // Two bytes in UTF-8 but one visible character, which is enough for a name.
    Type("\xC3\xA9", "Ada");
    Press(cVQMEstablishCityWinProc::kOKButton);
    EXPECT_EQ(mManager.mEnded, cVQMEstablishCityWinProc::kAccepted);
    EXPECT_TRUE(mOK->GetFlag(cIHBWin::Enabled));
    mManager.mEnded.reset();
    // The accepted dialog has already posted its end, so a later Cancel must not post another.
    Press(cVQMEstablishCityWinProc::kCancelButton);
    EXPECT_FALSE(mManager.mEnded.has_value()) << "ended once";
}

TEST_F(EstablishCityWinProc, CancelEndsWithOneWhateverTheNamesAndKeepsTheLevelChosen)
{
    // The level is the button's distance from the first difficulty button, here 2.
    Press(cVQMEstablishCityWinProc::kFirstDifficultyButton + 2);
    EXPECT_EQ(mProcedure->GetDifficultyLevel(), 2);
    // No name was typed, so both fields are blank and Cancel works all the same.
    Press(cVQMEstablishCityWinProc::kSecondCancelButton);
    EXPECT_EQ(mManager.mEnded, cVQMEstablishCityWinProc::kCancelled);
}

// A damaged layout never lets a city go without its names: a missing name
// field holds no name, and without OK the second accept and Return still
// ask for both names.
TEST_F(EstablishCityWinProc, ALayoutMissingAFieldOrOKStillRefusesBlankNames)
{
    const struct
    {
        uint32 missing;
        const char* city;
        const char* mayor;
        bool accepted;
    } cases[] = {
        {cVQMEstablishCityWinProc::kOKButton, "", "", false},
        {cVQMEstablishCityWinProc::kOKButton, "Elm", "Ada", true},
        {cVQMEstablishCityWinProc::kMayorNameEditor, "Elm", "", false},
        {cVQMEstablishCityWinProc::kCityNameEditor, "", "Ada", false},
    };
    for (const auto& c : cases)
    {
        Build();
        // Typing comes before the deletion, since the pointer in mNames may not be used once its
        // field is gone.
        Type(c.city, c.mayor);
        mDialog->ChildDelete(mDialog->GetChildWindowFromIDRecursive(c.missing));
        // Return and the second accept button are both tried, so a refusal means that neither of
        // them ended the dialog.
        cHBMessage returnKey{cHBMessage::Character, uint64('\r'), 0, 0};
        mProcedure->DoWinProcMessage(mDialog, returnKey);
        Press(cVQMEstablishCityWinProc::kSecondAcceptButton);
        EXPECT_EQ(mManager.mEnded.has_value(), c.accepted) << std::hex << c.missing;
    }
}
