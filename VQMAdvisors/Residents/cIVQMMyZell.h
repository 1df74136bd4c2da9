#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBBuffer;
class cIHBString;
class cIKZResExemplar;
class cIVQMAdvisor;
class cIVQMBuildingOccupant;
class cIVQMMyZellBalloonAdvice;

// One of the player's resident characters: an advisor of the city whose
// scripts describe a person who lives, works and travels in it.
class cIVQMMyZell : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0A1DA42F;

    // The life states.
    enum eState : int32
    {
        kNotInCity = 0,
        kMovingIn = 1,
        kAtHome = 2,
        kAtWork = 3,
        kGoingToWork = 4,
        kGoingHome = 5,
        kOnTrip = 6,
    };

    // Not counted.
    virtual cIVQMAdvisor* AsAdvisor() = 0;
    virtual void MoveIn(uint8 slot, const cIHBString& name, bool male, uint8 sign, const cIHBString& bio,
                        uint32 bitmapID, const cIHBString& bitmapFile) = 0;
    virtual bool FindNewResidence() = 0;
    virtual bool ChangeResidence(cIVQMBuildingOccupant* building) = 0;
    virtual bool TestForResidence(cIVQMBuildingOccupant* building, bool checkSuitable, bool sameWealth) = 0;
    virtual bool ChangeJob(cIVQMBuildingOccupant* building) = 0;
    // The player evicts the resident.
    virtual bool DeleteFromGame() = 0;
    virtual uint8 GetSlot() = 0;
    // Null when none; not counted.
    virtual cIVQMBuildingOccupant* GetResidence() = 0;
    virtual cIVQMBuildingOccupant* GetJob() = 0;
    virtual void SetResidence(cIVQMBuildingOccupant* building) = 0;
    // x, altitude, z in metres; false while the resident is nowhere in the city.
    virtual bool GetLocation(float out[3]) = 0;
    virtual cHBPersistResourceKey GetVehicleKey() = 0;
    virtual uint8 GetSign() = 0;
    virtual uint8 GetAge() = 0;
    virtual bool IsMale() = 0;
    virtual int32 GetWealth() = 0;
    virtual bool IsActive() = 0;
    virtual const cIHBString& GetBio() = 0;
    virtual uint32 GetBitmapID() = 0;
    virtual const cIHBString& GetBitmapFile() = 0;
    // The portrait, with a reference added for the caller.
    virtual bool GetBitmapBuffer(cIHBBuffer** out) = 0;
    virtual const cIHBString& GetHomeName() = 0;
    virtual const cIHBString& GetJobName() = 0;
    virtual const cIHBString& GetJobTitle() = 0;
    virtual bool GetEQAsText(cIHBString& out) = 0;
    virtual bool GetHQAsText(cIHBString& out) = 0;
    virtual void Find() = 0;
    virtual void ShowResidence() = 0;
    virtual void HideResidence() = 0;
    virtual void ShowLocation() = 0;
    virtual void HideLocation() = 0;
    virtual void SetPylonVisibility(bool visible) = 0;
    virtual void UpdateResidence() = 0;
    virtual void LeaveForWork() = 0;
    virtual void ReturnHome() = 0;
    virtual void AnnounceMoveIn() = 0;
    virtual void DoScriptCommand(int32 command) = 0;
    virtual void DoBuildingAdded(cIVQMBuildingOccupant* building) = 0;
    virtual void DoBuildingChanged(cIVQMBuildingOccupant* building) = 0;
    virtual void DoBuildingRemoved(cIVQMBuildingOccupant* building, uint32 cause) = 0;
    virtual void DoFireAdded(float x, float z) = 0;
    virtual void DoPipeBurst(float x, float z) = 0;
    virtual void DoTornado(float x, float z) = 0;
    virtual void DoDisaster(uint32 type, int32 cellX, int32 cellZ) = 0;
    virtual void DoNeighborConnectionRemoved(int32 tileX, int32 tileZ) = 0;
    // Metres to the nearest building of the occupant group.
    virtual uint32 DistanceToClosest(uint32 group) = 0;
    virtual uint32 DistanceToClosestSpecial(uint32 buildingType) = 0;
    virtual float LocalSchoolGrade(uint32 group) = 0;
    virtual float LocalHospitalGrade(uint32 group) = 0;
    virtual void PlayNightSound() = 0;
    virtual bool GetCurrentScreenLocationXY(int32* x, int32* y) = 0;
    // The title of a job in the building for the resident's wealth; out is
    // left as it was when there is none.
    virtual void GetJobTitle(cIVQMBuildingOccupant* building, cIHBString& out) = 0;
    virtual bool RequestToPlaySound() = 0;
    // Null for the default models.
    virtual bool SetCar(const cIKZResExemplar* exemplar) = 0;
    virtual bool SetPedestrian(const cIKZResExemplar* exemplar) = 0;
    virtual int32 GetModelButtonBitmapID(bool pedestrian) = 0;
    // Not counted; null when none.
    virtual cIVQMMyZellBalloonAdvice* GetNextBalloonAdvice() = 0;
    virtual cIVQMMyZellBalloonAdvice* GetNextBalloonEventAdvice() = 0;
    virtual cIVQMMyZellBalloonAdvice* GetCurrentBalloonAdvice() = 0;
    virtual cIVQMMyZellBalloonAdvice* GetCurrentBalloonEventAdvice() = 0;
    // The player drives the resident's car.
    virtual bool CanZorvanit() = 0;
    virtual bool EnterZorvanit() = 0;
    virtual bool ExitZorvanit() = 0;
    virtual bool CreateDispatchTool() = 0;
    // Makes the resident's table the scripts' global "myzell".
    virtual bool ActivateLuaContext() = 0;
};
