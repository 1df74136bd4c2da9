#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMAdvisors/UI/cVQMTutorialUIWinProc.h"

#include <vector>

class cIHBString;

// The city's tutorial: whether the city is a tutorial city and, while the
// lesson runs, the one place the game asks about it. The lesson itself is
// the tutorial window, which exists only while the lesson runs.
class cVQMTutorialSystem : public cIVQMTutorialSystem,
                           public cIHBMessageTarget2,
                           public cIHBMessageTarget,
                           public cIHBSerializable,
                           public cJXUnknown
{
public:
    static constexpr uint16 kRecordVersion = 2;
    static constexpr uint32 kMsgTutorialFinished = 0xAA3840E6;
    static constexpr uint32 kMsgCityOpened = 0xEA8AE29A;
    static constexpr uint32 kMsgSaveStarting = 0x26C63343;
    static constexpr uint32 kCheatTutorial = 0x6A382BAF;
    static constexpr uint32 kMsgCheatEntered = 0x230E27AC;
    static constexpr uint32 kNotificationCommand = 0x287259F6;
    static constexpr uint32 kNotificationCommandAlt = 0x287259F7;
    static constexpr uint32 kNotificationCatalogItem = 0x49D993D4;

    // The one tutorial system while it exists.
    static cVQMTutorialSystem* spInstance;

    cVQMTutorialSystem();
    cVQMTutorialSystem(const cVQMTutorialSystem&) = delete;
    cVQMTutorialSystem& operator=(const cVQMTutorialSystem&) = delete;
    ~cVQMTutorialSystem() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    void startTutorial() override;
    void endTutorial(bool completed) override;
    cIKZLua* GetScriptingContext() override;
    bool IsTutorial() override;
    bool IsEdgeScrollingAllowed() override;
    cIVQMTutorialTask* GetCurrentTask() override;
    int32 GetTutorialTaskNumber() override;
    int32 GetTutorialGUID() override;
    bool FilterMessage(cHBMessage& message) override;
    bool ShowUIHintsForUsers() override;
    bool HandleCatalogMenu(cIVQMWinCatalogView* catalog) override;
    bool FilterLeftMouseClick(int& x, int& y, int mode) override;
    bool ResetTutorialNumAndIndex(int32 tutorial, int32 task) override;
    bool OnTutorialEvent(eTutorialEvent event) override;

    bool Write(cIHBOStream& stream) const override;
    // Only version 2; a refused record leaves the system as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    bool DoMessage(cIHBMessage2* message) override;
    bool DoMessage(cHBMessage& message) override;
    void ResetTutorialIndex(int32 task);
    void IncreaseTutorialNumber();

    bool IsFinishPending() const { return mbFinishPending != 0; }

private:
    void on_city_opened();
    void adopt_tiles_tutorial();
    void do_debug_command(const cIHBString& text);
    void save_tutorial_city(int32 tutorial);
    void reset_tutorial_city(int32 tutorial);
    void subscribe(bool on);
    static bool DebugFunctionality();
    void shutdown_window();

    uint8 mbTutorial = 0;
    int32 mTaskNumber = 0;
    int32 mTutorialNumber = -1;
    uint8 mbFinishPending = 0;
    uint8 mbCityOpenedHandled = 0;
    // A saved city carries its tutorial in its record; only a new city takes
    // its tile's.
    uint8 mbReadFromSave = 0;
    cJXAutoRefCount<cIKZLua> mpLua;
    cJXAutoRefCount<cVQMTutorialUIWinProc> mpWinProc;
};

cIHBUnknown* ZADID_CreatecVQMTutorialSystem();
uint32 ZADID_cVQMTutorialSystemCLSID();
