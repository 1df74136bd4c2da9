#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"

#include <utility>
#include <vector>

// A resident that only hears its dispatch: it keeps each notification's
// code and first two words, and answers the sex and wealth a test sets.
class cFakeMyZellOwner : public cIVQMMyZell, public cIHBMessageTarget2
{
public:
    struct cNote
    {
        uint32 code;
        uint32 a;
        uint32 b;
    };

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIHBMessageTarget2::kIID)
            *out = static_cast<cIHBMessageTarget2*>(this);
        else if (iid == cIVQMMyZell::kIID)
            *out = static_cast<cIVQMMyZell*>(this);
        else
            return false;
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }

    bool DoMessage(cIHBMessage2* message) override
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        if (message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) && standard)
            mNotes.push_back(
                {uint32(standard->GetData1()), uint32(standard->GetData2()), uint32(standard->GetData3())});
        return true;
    }
    // How often the code was heard.
    size_t Heard(uint32 code) const
    {
        size_t count = 0;
        for (const cNote& note : mNotes)
            count += note.code == code;
        return count;
    }

    bool IsMale() override { return mbMale; }
    int32 GetWealth() override { return mWealth; }

    cIVQMAdvisor* AsAdvisor() override { return nullptr; }
    void MoveIn(uint8, const cIHBString&, bool, uint8, const cIHBString&, uint32, const cIHBString&) override
    {
    }
    bool FindNewResidence() override { return false; }
    bool ChangeResidence(cIVQMBuildingOccupant*) override { return false; }
    bool TestForResidence(cIVQMBuildingOccupant*, bool, bool) override { return false; }
    bool ChangeJob(cIVQMBuildingOccupant*) override { return false; }
    bool DeleteFromGame() override { return false; }
    uint8 GetSlot() override { return 0; }
    cIVQMBuildingOccupant* GetResidence() override { return nullptr; }
    cIVQMBuildingOccupant* GetJob() override { return nullptr; }
    void SetResidence(cIVQMBuildingOccupant*) override {}
    bool GetLocation(float[3]) override { return false; }
    cHBPersistResourceKey GetVehicleKey() override { return {}; }
    uint8 GetSign() override { return 0; }
    uint8 GetAge() override { return 0; }
    bool IsActive() override { return true; }
    const cIHBString& GetBio() override { return mText; }
    uint32 GetBitmapID() override { return 0; }
    const cIHBString& GetBitmapFile() override { return mText; }
    bool GetBitmapBuffer(cIHBBuffer**) override { return false; }
    const cIHBString& GetHomeName() override { return mText; }
    const cIHBString& GetJobName() override { return mText; }
    const cIHBString& GetJobTitle() override { return mText; }
    bool GetEQAsText(cIHBString&) override { return false; }
    bool GetHQAsText(cIHBString&) override { return false; }
    void Find() override {}
    void ShowResidence() override {}
    void HideResidence() override {}
    void ShowLocation() override {}
    void HideLocation() override {}
    void SetPylonVisibility(bool) override {}
    void UpdateResidence() override {}
    void LeaveForWork() override {}
    void ReturnHome() override {}
    void AnnounceMoveIn() override {}
    void DoScriptCommand(int32) override {}
    void DoBuildingAdded(cIVQMBuildingOccupant*) override {}
    void DoBuildingChanged(cIVQMBuildingOccupant*) override {}
    void DoBuildingRemoved(cIVQMBuildingOccupant*, uint32) override {}
    void DoFireAdded(float, float) override {}
    void DoPipeBurst(float, float) override {}
    void DoTornado(float, float) override {}
    void DoDisaster(uint32, int32, int32) override {}
    void DoNeighborConnectionRemoved(int32, int32) override {}
    uint32 DistanceToClosest(uint32) override { return 0; }
    uint32 DistanceToClosestSpecial(uint32) override { return 0; }
    float LocalSchoolGrade(uint32) override { return 0.0f; }
    float LocalHospitalGrade(uint32) override { return 0.0f; }
    void PlayNightSound() override {}
    bool GetCurrentScreenLocationXY(int32*, int32*) override { return false; }
    void GetJobTitle(cIVQMBuildingOccupant*, cIHBString&) override {}
    bool RequestToPlaySound() override { return false; }
    bool SetCar(const cIKZResExemplar*) override { return false; }
    bool SetPedestrian(const cIKZResExemplar*) override { return false; }
    int32 GetModelButtonBitmapID(bool) override { return 0; }
    cIVQMMyZellBalloonAdvice* GetNextBalloonAdvice() override { return nullptr; }
    cIVQMMyZellBalloonAdvice* GetNextBalloonEventAdvice() override { return nullptr; }
    cIVQMMyZellBalloonAdvice* GetCurrentBalloonAdvice() override { return nullptr; }
    cIVQMMyZellBalloonAdvice* GetCurrentBalloonEventAdvice() override { return nullptr; }
    bool CanZorvanit() override { return false; }
    bool EnterZorvanit() override { return false; }
    bool ExitZorvanit() override { return false; }
    bool CreateDispatchTool() override { return false; }
    bool ActivateLuaContext() override { return false; }

    bool mbMale = true;
    int32 mWealth = 1;
    std::vector<cNote> mNotes;

private:
    cJXString mText;
};
