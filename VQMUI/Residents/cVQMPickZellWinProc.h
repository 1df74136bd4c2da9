#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMUI/Residents/cIVQMMyZellPool.h"

#include <vector>

class cIHBMessage2;
class cIHBWin;
class cIHBWinGen;

// The modal dialog in which the player picks the character of a new
// resident for one slot of the resident panel: 21 heads a page from the
// resident pool, sorted by gender, sign or name, the picked one's large
// portrait, an editable name, sign and biography, and the import of the
// other game's families. Moving in hands the choice to the city's resident
// agent simulator. The game is paused, but still drawn, while it runs.
class cVQMPickZellWinProc
    : public cJXAddedFaces<cVQMPickZellWinProc, cJXUnknown, cIHBWinProc, cIHBMessageTarget2>
{
public:
    static constexpr uint32 kLayoutInstance = 0x0A243D80;
    static constexpr uint32 kDialogID = 0x6A243D9E;
    static constexpr uint32 kResultBox = 0x6A243D9F;
    static constexpr uint32 kImportedText = 0x8A9FF482;
    static constexpr uint32 kAddedText = 0x8A9FF484;
    static constexpr uint32 kResultTexts[2] = {kImportedText, kAddedText};
    static constexpr uint32 kResultClose = 0xEA57DA77;
    static constexpr uint32 kNameEdit = 0x8A243F1F;
    static constexpr uint32 kBioEdit = 0x8A243F6E;
    static constexpr uint32 kSignCombo = 0xAA243F5E;
    static constexpr uint32 kGenderCaption = 0xEA243F57;
    static constexpr uint32 kHeadCount = 21;
    static constexpr uint32 kHeadBitmaps = 0x12340000;
    static constexpr uint32 kLargePortrait = 0x12340015;
    static constexpr uint32 kHeadButtons[kHeadCount] = {
        0xAA243E23, 0xAA243E2D, 0x6A243E35, 0xEA243E3D, 0x0A243E45, 0x6A243E4E, 0x2A243E56,
        0x8A243E6C, 0x2A243F85, 0xEA243EB9, 0x6A243EC1, 0x8A243EC9, 0xCA243ED1, 0x8A243EDB,
        0xAA243EE2, 0x2A243EEC, 0xCA243EF3, 0x6A243EFE, 0x8A243F08, 0xAA243F10, 0x6A243F17};
    static constexpr uint32 kStripLength = 6;
    static constexpr uint32 kPageButtons = 0x12345000;
    static constexpr uint32 kPageMarkers = 0x12345100;
    static constexpr uint32 kStripLeft = 0x2A243DFA;
    static constexpr uint32 kStripRight = 0xCA243E04;
    static constexpr uint32 kCancel = 0x0A243DD1;
    static constexpr uint32 kMoveInButton = 0xCA243E0C;
    static constexpr uint32 kSortGender = 0x0A243DDA;
    static constexpr uint32 kSortSign = 0x4A243DE9;
    static constexpr uint32 kSortName = 0x4A243DF1;
    static constexpr uint32 kImportButton = 0x2A243DF9;
    static constexpr uint32 kTickMessage = 0xCC327B60;
    static constexpr uint32 kNameLimit = 128;
    static constexpr uint32 kBioLimit = 2048;
    static constexpr uint32 kGenderTextGroup = 0xEA231E96;
    static constexpr uint32 kMaleText = 0x8A57920A;
    static constexpr uint32 kFemaleText = 0x8A579224;
    // Held, it turns every sort the other way.
    static constexpr uint32 kControlKey = 17;

    // pool stands in for the game's own pool when given.
    explicit cVQMPickZellWinProc(uint8 slot, cIVQMMyZellPool* pool = nullptr);

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;

    // Builds the dialog and runs it; returns once it has ended. False when
    // its layout could not be built.
    bool Init();
    bool Shutdown();

    void SetupPickZells(uint32 first);
    void PickHead(uint32 slot);
    void SetScrollButtons();
    void TickSelf();
    void ValidateText();
    void EndDialog();
    void MoveIn();
    void SortByGender(bool flag);
    void SortBySign(bool normal);
    void SortByName(bool normal);

    const std::vector<uint32>& GetOrder() const { return mOrder; }
    uint32 GetFirst() const { return mFirst; }
    uint32 GetPicked() const { return mPicked; }
    uint32 GetStripFirst() const { return mStripFirst; }
    uint32 GetCurrentPage() const { return mCurrentPage; }
    cIHBWin* GetDialog() const;

private:
    ~cVQMPickZellWinProc() override;

    bool CreateDialog();
    void PrepareControls();
    void TakeTemplates();
    void ResetOrder();
    void RunModal();
    bool DoCommand(uint32 control);
    bool DoPageCommand(uint32 control);
    bool DoSortCommand(uint32 control);
    bool DoHeadCommand(uint32 control);
    bool IsControlHeld() const;
    void ShowTemplate(uint32 window, const cIVQMMyZellPool::tMyZellTemplate& character);
    void SetStripButton(uint32 k);
    bool ChooseInstallationFolder();
    void Import();
    void ShowImportResult(uint32 imported, uint32 added);
    void CloseImportResult();
    cIHBWin* Find(uint32 id) const;
    uint32 Count() const { return uint32(mOrder.size()); }

    cJXAutoRefCount<cIHBWinGen> mpDialog;
    std::vector<uint32> mOrder;
    bool mbMale = true;
    uint32 mBitmapID = 0;
    bool mbRunning = false;
    cJXString mBitmapFile;
    uint32 mPicked = 0;
    uint32 mFirst = 0;
    uint32 mStripFirst = 0;
    uint32 mCurrentPage = 0;
    cJXAutoRefCount<cIVQMMyZellPool> mpPool;
    cIVQMMyZellPool::tMyZellTemplateList mTemplates;
    uint8 mSlot = 0;
    cJXAutoRefCount<cIHBMessage2> mpTickMessage;
    // The result box's captions as the layout gave them.
    cJXString mResultPatterns[2];
    bool mbShutDown = false;
};
