/*
 * Answers for an agent simulator with nobody in it, ignoring requests to move in and returning
 * null for each resident asked for.
 */
#pragma once
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"

// An agent simulator with no residents: nobody moves in or lives anywhere.
class cNullVQMMyZellAgentSimulator : public cIVQMMyZellAgentSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // The list is not cleared, so false is the sign that nothing was added.
    bool GetActiveMyZells(tMyZellList&) override { return false; }
    void MoveIn(const cIHBString&, bool, uint8, const cIHBString&, uint32, const cIHBString&, uint8) override
    {
    }
    void TrackLocation(cIVQMMyZell*) override {}
    void HideLocation() override {}
    cIVQMMyZell* MyZellLivesHere(cIVQMBuildingOccupant*) override { return nullptr; }
    void CancelMoveIn() override {}
    void SetActiveUIPanelZell(int32) override {}
    // The index is left unwritten, so a caller should test the pointer first.
    cIVQMMyZell* GetActiveUIPanelZell(int32&) override { return nullptr; }
};
