/*
 * Declares the object that acts as window procedure and message target of the residents panel and
 * as procedure of its choose-transport dialog, with the ids that tie it to windows, pictures,
 * commands and messages. The slot number links the parts: it indexes the tables of window ids and
 * the held residents, and mCurrentSlot says whom a command concerns. Init must run before server
 * messages can arrive, and Shutdown ends the subscription and releases the window.
 */
#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMUI/Residents/tChooseTransportState.h"

#include <array>
#include <list>

class cIHBWin;
class cIHBWinGen;
class cIVQMAdvice;
class cIVQMAdvisor;
class cIVQMMyZell;
class cIVQMMyZellAgentSimulator;
class cIVQMWinAdviceList;

// The city view's panel of the player's residents: five slots with each
// resident's name and portrait, an empty slot's button that opens the
// pick-resident dialog, and for the selected resident a mode window with its
// messages (a small or a large advice list), its statistics and the choice
// of its car and walker. The panel's buttons also send the resident to a new
// home or job, dispatch it, find it, drive with it or evict it. Main thread
// only.
class cVQMMyZellWinProc : public cJXAddedFaces<cVQMMyZellWinProc, cJXUnknown, cIHBWinProc, cIHBMessageTarget2>
{
public:
    // Slots are numbered 0 to 4. The count also sizes the tables of window ids, and raising it
    // without adding ids would leave zeros at their ends.
    static constexpr int32 kSlotCount = 5;

    // Windows of the panel's tree.
    static constexpr uint32 kShownWhileShown = 0x698894D3;
    // Not among kSubWindows, so Init, Show and Hide handle it in separate calls.
    static constexpr uint32 kModeWindow = 0xEA1F1E4E;
    static constexpr uint32 kMainView = 0xCA1F1D9C;
    static constexpr uint32 kSmallMessageView = 0xEA1F1E4D;
    static constexpr uint32 kSmallMessageList = 0xAA1F1EB5;
    static constexpr uint32 kLargeMessageView = 0xAA1F1EC5;
    static constexpr uint32 kLargeMessageList = 0x6A1F1F4A;
    static constexpr uint32 kStatisticsView = 0x6A61E29F;
    static constexpr uint32 kSecondView = 0xEA1F1E5E;
    static constexpr uint32 kNameView = 0xABBAA2D3;
    static constexpr uint32 kNameViewText = 0x3A1F1EFB;
    // Init directs the notifications of each of these windows to the panel. A new view with
    // buttons has to be listed here for its commands to arrive.
    static constexpr std::array<uint32, 6> kSubWindows = {
        kMainView, kSmallMessageView, kLargeMessageView, kStatisticsView, kSecondView, kNameView};
    // The slot is added to this base, so slot 3 has its portrait at 0x22220003; the five ids from
    // here on must stay reserved for the slots.
    static constexpr uint32 kSlotPortraits = 0x22220000;
    static constexpr uint32 kModePortrait = 0x22220055;
    static constexpr std::array<uint32, 4> kNameTexts = {0xAA1F1E6A, 0xAA1F1E7B, 0x8A1F1EFA, 0x8A1F1EFF};
    static constexpr uint32 kStatisticsTexts = 0x8A1F1EFF;
    static constexpr uint32 kBiographyEdit = 0x8A243F6E;
    static constexpr uint32 kFreeSlotWindow = 0xEA1F1DBA;
    static constexpr uint32 kCarPicture = 0x2BBAAA69;
    // Works out to 0x2BBAAA71.
    static constexpr uint32 kPedestrianPicture = 0x2BBAAA69 + 8;

    // The per-slot windows.
    static constexpr std::array<uint32, kSlotCount> mNameBitmapsID = {0x8A1F1DF3, 0x8A1F1E09, 0xEA22EDCC,
                                                                      0x2A22EDDB, 0x8A22EDEC};
    // The tables are searched for a pressed button, and the index found is the slot. The order of
    // the ids therefore matters, and an id may stand in only one place.
    static constexpr std::array<uint32, kSlotCount> mNameButtonsID = {0x8A1F1DC3, 0x8A1F1DCC, 0xAA1F1DD6,
                                                                      0x6A1F1DE0, 0x4A1F1DEA};
    // These ids run downwards, from 0xCA9DF384 for slot 0 to 0xCA9DF380 for slot 4, so a slot
    // cannot be had by subtracting the first id.
    static constexpr std::array<uint32, kSlotCount> mNameButtonsIDN = {0xCA9DF384, 0xCA9DF383, 0xCA9DF382,
                                                                       0xCA9DF381, 0xCA9DF380};
    // Visible while the slot is empty, when the other buttons of the slot are hidden. The last id
    // breaks the sequence, so this table needs a search as well.
    static constexpr std::array<uint32, kSlotCount> mNameButtonsIDE = {0x8A8F410C, 0x8A8F410D, 0x8A8F410E,
                                                                       0x8A8F410F, 0x8A8F4120};
    // These captions are emptied with the slot and filled from the resident's advisor.
    static constexpr std::array<uint32, kSlotCount> mNameTextID = {0x2A1F1DFE, 0x0A1F1E12, 0x6A22EDD3,
                                                                   0x0A22EDE4, 0xEA22EDF5};

    // Pictures.
    static constexpr uint32 kPictureType = 0x856DDBAC;
    static constexpr uint32 kPictureGroup = 0x46A006B0;
    static constexpr uint32 kDefaultPortrait = 0x13F1525C;
    // SetTransportButtonImage combines this group with the image number that the resident gives
    // for its car or walker.
    static constexpr uint32 kModelPictureGroup = 0x4C06F888;
    static constexpr uint32 kMessageBackground = 0x14416264;

    // Commands of the panel's buttons.
    static constexpr uint32 kCommand = 0x287259F6;
    static constexpr uint32 kFindButton = 0xCA1F1E9B;
    static constexpr uint32 kChangeHouseButton = 0x2BBAAA79;
    static constexpr uint32 kChangeJobButton = 0x8BBAAA80;
    static constexpr uint32 kDispatchButton = 0x4BBAAA50;
    static constexpr uint32 kDriveButton = 0x6BBAAA5D;
    static constexpr uint32 kEvictButton = 0xEA57DA69;
    static constexpr uint32 kCarButton = 0x2BBAAA68;
    static constexpr uint32 kPedestrianButton = 0xEBBAAA70;
    static constexpr uint32 kMainViewButton = 0xAA1F1E96;
    static constexpr uint32 kSecondViewButton = 0xAA1F1EA3;
    static constexpr uint32 kNameViewButton = 0x4BBA8AA1;
    // Unlike the button ids above, this is compared with a message's type. Such a message is sent
    // on to the advice list if there is one.
    static constexpr uint32 kPassToMessageList = 0xE4A85D91;

    // Messages on message server 2.
    static constexpr uint32 kResidentsChanged = 0xAA25827C;
    static constexpr uint32 kAdviceActivated = 0x8A09FA64;
    static constexpr uint32 kAdviceDeactivated = 0x8A09FA65;
    static constexpr uint32 kAdviceClosed = 0xCA09FA6C;
    // Posted when a script reads the matching value, and then handled like a press of kCarButton;
    // the next id does the same for kPedestrianButton.
    static constexpr uint32 kOpenCarDialog = 0xAC08746E;
    static constexpr uint32 kOpenPedestrianDialog = 0xAC08746F;

    // The scripts' node of the panel and its two values.
    static constexpr const char* kRegistryNodeName = "myzells_ui";

    // The views of the mode window.
    enum tMode : int32
    {
        kNoView = 0,
        kMessages = 1,
        kStatistics = 2,
    };

    // Only stores the window; nothing on screen changes until Init.
    explicit cVQMMyZellWinProc(cIHBWinGen* window);

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;

    bool Init();
    bool Shutdown();
    void Show();
    void Hide();

    void SetDialogState(uint32 state);
    void GetCurrentZells();
    void SetCurrentZell(int32 slot, bool open, bool add);
    void AddZell(int32 slot);
    void SetMyZellMainWindow();
    void SetMyZellModeWindow();
    void SetMyZellLargeWindow();
    void SetMyZellSmallWindow();
    void SetMyZellStatWindow();
    void BootZell();
    void GetMessageList(cIVQMAdvisor* advisor);
    void AddMessage(cIVQMAdvice* advice);
    void RemoveMessage(cIVQMAdvice* advice);
    void updateBodyTextCtrl();
    void SetTransportButtonImage(uint32 image, bool pedestrian);

    // The choose-transport dialog, whose procedure the panel is.
    void ShowChooseTransportDialog(bool pedestrian);
    void DisplayVehicleIcons(cIHBWin* dialog);
    const tChooseTransportState& GetTransportState() const { return mTransport; }

    // What the panel shows, for its owner and tests.
    int32 GetCurrentSlot() const { return mCurrentSlot; }
    int32 GetCount() const { return mCount; }
    int32 GetMode() const { return mMode; }
    bool IsLarge() const { return mbLarge; }
    bool IsShown() const { return mbShown; }
    // Null for an empty slot or a number out of range. The caller does not own the result and must
    // take a reference to keep it past a reload.
    cIVQMMyZell* GetZell(int32 slot) const;
    const std::list<cJXAutoRefCount<cIVQMAdvice>>& GetMessages() const { return mMessages; }

private:
    // Private, so the object cannot live on the stack or be deleted by a user; it ends with its
    // last reference. The body is in the source file, where the types held by the members are
    // complete.
    ~cVQMMyZellWinProc() override;

    cIHBWin* Root() const;
    // Not const, because the first successful call stores the simulator.
    cIVQMMyZellAgentSimulator* AgentSimulator();
    cIVQMMyZell* SelectedZell() const;
    cIVQMMyZell* ActiveSelectedZell() const;
    void ResetSlot(int32 slot);
    void ShowPortrait(uint32 window, cIVQMMyZell* resident);
    void SetNameTexts(cIVQMMyZell* resident);
    void ShowMessageView(uint32 view, uint32 list, bool large);
    void ShowCurrentMessageView();
    void DoPanelCommand(uint32 control);
    bool DoSlotCommand(uint32 control);
    bool DoResidentCommand(uint32 control);
    void DoResidentsChanged();
    void DoAdviceActivated(cIVQMAdvice* advice);
    void DoAdviceClosed(cIVQMAdvice* advice);
    bool DoTransportCommand(cIHBWin* dialog, const cHBMessage& message);
    void ShowModelPage(cIHBWin* dialog, int32 page);
    void TakeChosenModel(cIHBWin* dialog, cIVQMMyZell* resident);
    void Subscribe(bool on);
    void AddRegistryEntries();
    void RemoveRegistryEntries();

    // Empty after Shutdown; the handlers of window messages and scripts' requests test it before
    // they act.
    cJXAutoRefCount<cIHBWinGen> mpWindow;
    // May be null, so users test it before clearing the list or passing messages on.
    cJXAutoRefCount<cIVQMWinAdviceList> mpMessageList;
    // The index is the number that the resident itself reports, and a null entry is an empty slot.
    std::array<cJXAutoRefCount<cIVQMMyZell>, kSlotCount> mZells;
    cJXAutoRefCount<cIVQMMyZellAgentSimulator> mpAgentSimulator;
    std::list<cJXAutoRefCount<cIVQMAdvice>> mMessages;
    // SetCurrentZell refuses values outside 0 to 4, but the slot named here may be empty.
    int32 mCurrentSlot = 0;
    // The number of residents accepted at the last reload; DoResidentsChanged compares it with the
    // new one to notice an arrival.
    int32 mCount = 0;
    int32 mMode = kMessages;
    bool mbLarge = false;
    // Set at the end of Show and cleared by Hide; while it is false, changes of residents are not
    // loaded.
    bool mbShown = false;
    bool mbInitialised = false;
    // Kept apart from mbInitialised, because Init succeeds even when there was no server to
    // subscribe to.
    bool mbSubscribed = false;
    // The identities of the scripts' two values under the panel's node.
    std::array<uint8, 2> mRegistryValues = {};
    tChooseTransportState mTransport;
};
