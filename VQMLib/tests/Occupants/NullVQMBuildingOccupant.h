/*
 * Answers the building interface from three default-constructed members and constants. The members
 * are public, so a test can fill in a profile, completion or name directly; the setters ignore
 * what they are given.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"

// A building of no type with an empty profile, for stand-ins that answer a
// few of its calls.
class cNullVQMBuildingOccupant : public cIVQMBuildingOccupant
{
public:
    cIVQMOccupant* AsOccupant() override { return nullptr; }
    uint32 GetBuildingType() const override { return 0; }
    void SetBuildingType(uint32) override {}
    int GetBuildingAge() const override { return 0; }
    void SetBuildingAge(int) override {}
    void SetBoundingBox(const float[3], const float[3]) override {}
    // Refers to the member, so a value the test assigns to mCompletion is seen at once.
    const VQMPercentage& GetCompletionPercent() override { return mCompletion; }
    void SetCompletionPercent(const VQMPercentage&) override {}
    const BuildingProfile& GetBuildingProfile() const override { return mProfile; }
    // Building name and exemplar name share mName; setting it changes both answers.
    const cIHBString& GetBuildingName() const override { return mName; }
    const cIHBString& GetExemplarName() const override { return mName; }
    int GetOrientation() const override { return 0; }
    bool SetOrientation(int) override { return false; }
    bool IsLit() const override { return false; }
    void SetLit(bool) override {}
    void SetName(cJXString&) override {}
    // Answers false and leaves the string alone, even when mName has been filled.
    bool GetName(cJXString&) override { return false; }

    VQMPercentage mCompletion;
    BuildingProfile mProfile;
    cJXString mName;
};
