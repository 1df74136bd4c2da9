/*
 * Lets the game run as if no tutorial existed: message and click filters return true and edge
 * scrolling stays allowed. Starting a tutorial has no effect, so IsTutorial stays false and there
 * is never a current task.
 */
#pragma once
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"

// A tutorial system with no tutorial: every click and command passes.
class cNullVQMTutorialSystem : public cIVQMTutorialSystem
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void startTutorial() override {}
    void endTutorial(bool) override {}
    cIKZLua* GetScriptingContext() override { return nullptr; }
    bool IsTutorial() override { return false; }
    bool IsEdgeScrollingAllowed() override { return true; }
    cIVQMTutorialTask* GetCurrentTask() override { return nullptr; }
    int32 GetTutorialTaskNumber() override { return 0; }
    // Answers -1 where the task number answers 0, so the two need different comparisons.
    int32 GetTutorialGUID() override { return -1; }
    bool FilterMessage(cHBMessage&) override { return true; }
    bool ShowUIHintsForUsers() override { return false; }
    bool HandleCatalogMenu(cIVQMWinCatalogView*) override { return true; }
    bool FilterLeftMouseClick(int&, int&, int) override { return true; }
    bool ResetTutorialNumAndIndex(int32, int32) override { return false; }
    bool OnTutorialEvent(eTutorialEvent) override { return true; }
};
