#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIVQMRegion;

// The player's regions: every region folder of the regions folder, one of
// them active (initialised) at a time.
class cIVQMNation : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x89D2C366;

    // Finds the regions once; later calls do nothing.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The folder holding every region's folder, ending with a separator.
    virtual const cIHBString& GetRegionDirectory() = 0;
    virtual int32 GetRegionCount() = 0;
    // -1 when no region is active.
    virtual int32 GetActiveRegionIndex() = 0;
    // The region open now, or null; no reference added.
    virtual cIVQMRegion* GetActiveRegion() = 0;
    // Shuts the active region down and initialises the one at index.
    virtual void SetActiveRegion(int32 index) = 0;
    // The index of the region the preferences name as the last one used.
    virtual bool GetIndexOfCurrentRegionSettingInPreferences(int32& index) = 0;
    // Null outside the list; no reference added.
    virtual cIVQMRegion* GetRegion(int32 index) = 0;
    // Deletes the region's cities and folder and activates a neighbour.
    virtual void DeleteRegion(int32 index) = 0;
    // A new, empty region folder; its index.
    virtual int32 AddNewRegion(const cIHBString& name) = 0;
    // Restores the tutorial regions and their cities from the game data.
    virtual void ResetTutorialCities() = 0;
    // Where city files that fit no tile go, ending with a separator.
    virtual const cIHBString& GetRegionDownloadDirectory() = 0;
    // How the nation's economy favours a demand type at the current date.
    virtual float GetEconomyModifier(uint32 demandType) = 0;

protected:
    ~cIVQMNation() override = default;
};
