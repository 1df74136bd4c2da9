/*
 * Gives inert answers for a resident: yes-or-no calls say no, objects are null, numbers are zero
 * and commands have no effect. The getters that return a text by reference share one empty string
 * member. Moving in or setting a residence is not remembered, so the answers are the same before
 * and after.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"

// A resident who does nothing it is told and answers empty texts; tests
// derive from it to give the few answers they need.
class cNullVQMMyZell : public cIVQMMyZell
{
public:
    cIVQMAdvisor* AsAdvisor() override { return nullptr; }
    // Nothing is kept of the arguments, so GetBio, GetAge and the other getters answer as they did
    // before the move.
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
    // The building is dropped, and GetResidence still answers null afterwards.
    void SetResidence(cIVQMBuildingOccupant*) override {}
    // An array parameter is a plain pointer in C++, and nothing is written through it; the
    // coordinates mean nothing after a false result.
    bool GetLocation(float[3]) override { return false; }
    cHBPersistResourceKey GetVehicleKey() override { return {}; }
    uint8 GetSign() override { return 0; }
    uint8 GetAge() override { return 0; }
    bool IsMale() override { return false; }
    int32 GetWealth() override { return 0; }
    bool IsActive() override { return false; }
    // The result refers to the member string, so it must not be used after this resident is
    // destroyed.
    const cIHBString& GetBio() override { return mNoText; }
    uint32 GetBitmapID() override { return 0; }
    const cIHBString& GetBitmapFile() override { return mNoText; }
    // The caller's buffer pointer is left as it was, so it should be looked at after a true result
    // only.
    bool GetBitmapBuffer(cIHBBuffer**) override { return false; }
    const cIHBString& GetHomeName() override { return mNoText; }
    const cIHBString& GetJobName() override { return mNoText; }
    const cIHBString& GetJobTitle() override { return mNoText; }
    // The string is not emptied, so a caller that ignores the result of this call or the next
    // would show its old text.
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
    // Zero is also the smallest distance there can be, so a test of a "near enough" check should
    // override this rather than read it as nothing found.
    uint32 DistanceToClosest(uint32) override { return 0; }
    uint32 DistanceToClosestSpecial(uint32) override { return 0; }
    float LocalSchoolGrade(uint32) override { return 0.0f; }
    float LocalHospitalGrade(uint32) override { return 0.0f; }
    void PlayNightSound() override {}
    // Neither coordinate is written, so the result has to be checked before they are used.
    bool GetCurrentScreenLocationXY(int32*, int32*) override { return false; }
    // Fills nothing in and has no result to tell so; the string keeps what the caller put there.
    // It shares its name with the getter above, so a derived class that overrides one of them
    // hides the other unless it adds a using declaration.
    void GetJobTitle(cIVQMBuildingOccupant*, cIHBString&) override {}
    bool RequestToPlaySound() override { return false; }
    bool SetCar(const cIKZResExemplar*) override { return false; }
    bool SetPedestrian(const cIKZResExemplar*) override { return false; }
    int32 GetModelButtonBitmapID(bool) override { return 0; }
    // Null from these four getters means there is no advice, so a loop that runs until null ends
    // at once.
    cIVQMMyZellBalloonAdvice* GetNextBalloonAdvice() override { return nullptr; }
    cIVQMMyZellBalloonAdvice* GetNextBalloonEventAdvice() override { return nullptr; }
    cIVQMMyZellBalloonAdvice* GetCurrentBalloonAdvice() override { return nullptr; }
    cIVQMMyZellBalloonAdvice* GetCurrentBalloonEventAdvice() override { return nullptr; }
    // Agrees with the enter and exit calls below, which also refuse; a test that lets one succeed
    // will usually need to override the others.
    bool CanZorvanit() override { return false; }
    bool EnterZorvanit() override { return false; }
    bool ExitZorvanit() override { return false; }
    bool CreateDispatchTool() override { return false; }
    bool ActivateLuaContext() override { return false; }

private:
    // One string is enough for the text getters because they hand it out as const and nothing in
    // this class writes to it.
    cJXString mNoText;
};
