#pragma once
#include "VQMAdvisors/cIVQMTutorialSystem.h"

// A tutorial system with no tutorial: every click and command passes.
class cNullVQMTutorialSystem : public cIVQMTutorialSystem
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsTutorial() override { return false; }
    bool IsEdgeScrollingAllowed() override { return true; }
    cIVQMTutorialTask* GetCurrentTask() override { return nullptr; }
    bool ShowUIHintsForUsers() override { return false; }
    bool FilterLeftMouseClick(int&, int&, int) override { return true; }
    bool FilterMessage(cHBMessage&) override { return true; }
    bool OnTutorialEvent(eTutorialEvent) override { return true; }
};
