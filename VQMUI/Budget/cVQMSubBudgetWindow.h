#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMPercentage.h"

#include <list>
#include <vector>

class cIHBBuffer;
class cIHBWinGen;
class cIKZPropertyHolder;
class cIVQMBudgetSimulator;
class cIVQMDepartmentBudget;
class cIVQMLineItem;
class cIVQMNeighborDeal;
class cIVQMNeighborsSimulator;
class cIVQMOrdinance;

// The code-built modal dialog that the budget panel opens for one row of its
// balance sheet: the departments of a budget group with their funding
// sliders, or, nested in such a dialog, the single buildings that one
// department funds. Every control has a fixed ID and place; handlers find
// them again by ID. The simulation is hidden-paused while a dialog is open.
// Main thread only.
class cVQMSubBudgetWindow : public cJXCountedObject<cVQMSubBudgetWindow, eJXLastRelease::kDelete, cIHBWinProc>
{
public:
    static constexpr uint32 kDialogID = 0x0423278F;
    static constexpr uint32 kBackgroundID = 0x0423278E;
    static constexpr uint32 kPopupID = 0x0423278D;
    static constexpr uint32 kTitleID = 0x0ABCDE00;
    static constexpr uint32 kFirstTextID = 0x0ABCDE01;
    static constexpr uint32 kKeepButton = 103;
    static constexpr uint32 kRestoreButton = 109;
    static constexpr uint32 kApplyOrdinancesButton = 205;
    static constexpr uint32 kCloseButton = 206;
    static constexpr uint32 kRestoreDealsButton = 207;
    static constexpr uint32 kPopupCloseBox = 104;
    static constexpr uint32 kPopupCloseArea = 900;
    static constexpr uint32 kEmptyCloseBox = 204;
    static constexpr uint32 kEmptyCloseArea = 901;
    static constexpr uint32 kFrameOffset = 0x100;
    static constexpr uint32 kFirstUp = 0x451;
    static constexpr uint32 kFirstDown = 0x452;
    static constexpr uint32 kSecondUp = 0x453;
    static constexpr uint32 kSecondDown = 0x454;
    static constexpr uint32 kPopupTitleID = 0x0ABCE000;
    static constexpr uint32 kPopupMessageID = 0x0ABCE001;
    static constexpr uint32 kEndResult = 0x42B7C353;
    static constexpr uint32 kOrdinanceKind = 1;
    static constexpr uint32 kNeighborDealKind = 2;
    static constexpr uint32 kSliderReleased = 0x887113A4;
    static constexpr uint32 kControlActivated = 0x287259F6;
    static constexpr uint32 kComboSelectionChanged = 0xE8711255;
    static constexpr uint32 kBindingParam = 0x4BFEE088;
    static constexpr uint32 kVisibleRows = 9;
    static constexpr uint32 kScrollStep = 2;
    // Department content.
    static constexpr uint32 kSliderBase = 0x0ABCDF00;
    static constexpr uint32 kMarkerBase = 0x0ABCE200;
    static constexpr uint32 kRowButtonBase = 0x0ABCE600;
    // Building content.
    static constexpr uint32 kFirstSliderBase = 0x0ABCE400;
    static constexpr uint32 kSecondSliderBase = 0x0ABCE500;
    static constexpr uint32 kNameButtonBase = 0x0ABCDE06;
    // Ordinance content.
    static constexpr uint32 kOrdinanceBoxBase = 300;
    static constexpr uint32 kOrdinanceInfoBase = 500;
    static constexpr uint32 kOrdinanceSlotEnd = 200;
    // Neighbour-deal content.
    static constexpr uint32 kComboBase = 0x0ABCE100;
    static constexpr uint32 kDealTypeCount = 6;

    struct SliderInfo
    {
        uint32 sliderID = 0;
        cJXAutoRefCount<cIVQMDepartmentBudget> department;
    };
    struct BudgetRestoreInfo
    {
        VQMPercentage funding;
        cJXAutoRefCount<cIVQMDepartmentBudget> department;
    };
    // A deal listed at opening, with what it was then: only deals active at
    // opening are put back by button 207.
    struct NDList
    {
        uint32 type = 0;
        cJXAutoRefCount<cIVQMNeighborDeal> deal;
        bool activeAtOpening = false;
        int32 openingAmount = 0;
        int32 openingIncAmount = 0;
    };
    struct NDCityList
    {
        int32 serialNumber = 0;
        uint32 type = 0;
    };
    struct ComboInfo
    {
        uint32 comboID = 0;
        cJXAutoRefCount<cIVQMNeighborDeal> deal;
    };
    struct IndividualRestoreInfo
    {
        cJXAutoRefCount<cIKZPropertyHolder> building;
        float first = 0.0f;
        float second = 0.0f;
    };

    cVQMSubBudgetWindow();

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    bool DoWinMsg(cIHBWin* window, uint32 type, uint64 data1, uint64 data2, uint64 data3) override;

    // The dialog window without a parent, with a reference for the caller;
    // the content is built when the window initialises.
    bool CreateSubBudgetWindow(cIHBWin*& window, uint32 kind, uint32 period, uint32 departmentID);
    void DestroySubBudgetWindow();
    static bool end_dialog(cIHBWin* window, uint32 result);
    void DoIndividualBudgetWindow(uint32 departmentID);

    bool on_init(cIHBWin* window);
    bool on_shutdown(cIHBWin* window);
    bool on_button_activated(cIHBWin* window, uint32 id);

    // Ordinances: on/off boxes that change pending states only, enacted and
    // repealed by button 205.
    void initOrdinanceBudget(cIHBWin* window);
    void updateOrdinanceBudget(cIHBWin* window);
    // The pending state of the ordinance at the index of the available
    // array; false beyond it.
    bool IsOrdinancePending(uint32 index) const;

    // Neighbour deals: a drop-down list of amounts per deal, whose choice
    // changes the deal at once; button 207 puts back the deals of opening.
    void initNeighborBudget(cIHBWin* window);
    void updateNeighborBudget(cIHBWin* window);
    void RestoreDeals();
    static void add_comboBox(cIHBWin* parent, uint32 id, int32 x, int32 y);
    void set_comboBox(cIHBWin* window, uint32 comboID, uint32 dealType, cIVQMNeighborDeal* deal,
                      uint32 format, int32 state);
    const std::vector<NDList>& GetDealList() const { return mDealList; }
    const std::vector<ComboInfo>& GetComboList() const { return mComboList; }

    // Departments of a budget group.
    bool UpdateValues(cIHBWin* window);
    void RestoreStartSettings(cIHBWin* window);
    // Buildings of one department.
    void initIndividualBudget(cIHBWin* window);
    void updateIndividualBudget(cIHBWin* window, bool first);
    bool SetOccupantFundingLevel(cIKZPropertyHolder* building, bool second, float percent);

    // Row bindings: the bare pointer as a window parameter, no reference.
    static void set_window_department(cIHBWin* window, uint32 id, cIVQMDepartmentBudget* department);
    static void set_window_indiv_item(cIHBWin* window, uint32 id, cIKZPropertyHolder* building);
    static cIVQMDepartmentBudget* get_window_department(cIHBWin* window, uint32 id);
    static cIKZPropertyHolder* get_window_indiv_item(cIHBWin* window, uint32 id);

    // Control builders; each control becomes the parent's child.
    static int32 add_text(cIHBWin* parent, uint32 id, int32 x, int32 y, const cIHBString& caption, int mode,
                          int font, uint8 red, uint8 green, uint8 blue);
    static int32 add_fixed_text(cIHBWin* parent, uint32 id, int32 x, int32 y, int32 width,
                                const cJXString& caption, int alignment, int font, uint8 red, uint8 green,
                                uint8 blue);
    static int32 add_text_button(cIHBWin* parent, uint32 id, int32 x, int32 y, int32 width,
                                 const cJXString& caption, int captionStyle, int font, uint8 red, uint8 green,
                                 uint8 blue);
    static void add_image_button1(cIHBWin* parent, uint32 id, int32 x, int32 y, uint32 image, uint32 unused,
                                  bool checked);
    static void add_image_button2(cIHBWin* parent, uint32 id, int32 x, int32 y, uint32 image, uint32 unused,
                                  bool highlight);
    static void add_slider(cIHBWin* parent, uint32 id, int32 x, int32 y, int32 width, int direction,
                           int minimum, int maximum, int value);
    static void add_Bitmap(uint32 image, int32 x, int32 y, cIHBWin* parent, uint32 id);
    static int32 GetBudgetSegment(uint32 image, int32 x, int32 y, cIHBWin* parent);

    void SetupWindow(cIHBWin* window, uint32 rowsA, uint32 rowsB);
    void SetupWindowBig(cIHBWin* window, uint32 rowsA, uint32 rowsB);
    void SetupWindowIndiv(cIHBWin* window, uint32 rows);
    void SetEmptyWindow(cIHBWin* window, const cIHBString& title, const cIHBString& message);

    bool IsInitialised() const { return mbInitialised; }
    uint32 GetKind() const { return mKind; }
    uint32 GetDepartmentID() const { return mDepartmentID; }
    uint32 GetScrollOffset(bool second) const { return second ? mSecondScrollOffset : mFirstScrollOffset; }
    uint32 GetRowCount(bool second) const { return second ? mSecondRowCount : mFirstRowCount; }
    int64 GetRunningTotal() const { return mRunningTotal; }
    cVQMSubBudgetWindow* GetNestedWindow() const { return mpNested; }
    cIHBWin* GetBackground() const;
    cIHBWin* GetPopup() const;
    const std::vector<SliderInfo>& GetSliders() const { return mSliders; }

private:
    ~cVQMSubBudgetWindow() override;

    // A department's or line item's place in a section.
    struct Row
    {
        cIVQMDepartmentBudget* department = nullptr;
        cJXAutoRefCount<cIVQMLineItem> item; // empty on a department row
    };
    struct Section
    {
        std::vector<Row> rows;
        uint32 builtRows = 0;
    };

    cIVQMBudgetSimulator* BudgetSimulator() const;
    void StackSegments(cIHBWin* window, const uint32 (&segments)[8], uint32 rowsA, uint32 rowsB);
    void SizeAndCentre(cIHBWin* window, int32 width, int32 height);
    void CloseWithPopup(cIHBWin* window);
    void RemovePopup(cIHBWin* window);
    void ApplySliderRelease(cIHBWin* window, uint32 sliderID);
    void Scroll(cIHBWin* window, uint32 id);
    void UpdateAfterScroll(cIHBWin* window, uint32 id);
    void AddBottomButtons(cIHBWin* window, uint32 leftID, uint32 rightID = kRestoreButton);
    void AddScrollButtons(cIHBWin* window, uint32 up, uint32 down, int32 firstRowY, bool more);
    void TakeGeometry(uint32 rowImage);
    // The popup and its body with a title, a message, a whole-area button
    // and a close box, all notifying the dialog; false when it cannot be
    // made.
    bool BuildMessagePopup(cIHBWin* window, const cIHBString& title, const cIHBString& message, int32 width,
                           int32 height, uint32 areaID, uint32 closeID, int32 closeX);

    // Ordinance content.
    struct OrdinanceState
    {
        bool atOpening = false;
        bool pending = false;
    };
    cIVQMOrdinance* OrdinanceAt(uint32 index) const;
    int64 OrdinanceAmount(uint32 index, bool income) const;
    uint32 OrdinanceSectionFirstID(bool income) const;
    void BuildOrdinanceSection(cIHBWin* window, bool income);
    void BuildOrdinanceRow(cIHBWin* window, uint32 slot, uint32 index, bool income, uint32 textID, int32 y);
    void UpdateOrdinanceSection(cIHBWin* window, bool income);
    void OnOrdinanceBox(cIHBWin* window, uint32 id);
    void ApplyOrdinances();
    void ShowOrdinancePopup(cIHBWin* window, uint32 id);

    // Neighbour-deal content.
    struct DealRow
    {
        uint32 type = 0;
        // Empty on the heading row of its type.
        cIVQMNeighborDeal* deal = nullptr;
    };
    void CollectDeals(cIVQMNeighborsSimulator* simulator);
    void TotalDeals();
    std::vector<DealRow> DealRows(bool income) const;
    uint32 DealSectionFirstID(bool income) const;
    int32 DealRowState(uint32 type, cIVQMNeighborDeal* deal) const;
    void BuildDealSection(cIHBWin* window, bool income);
    void BuildDealSlot(cIHBWin* window, uint32 slot, uint32 textID, const DealRow& row, int32 y, bool income);
    void UpdateDealSection(cIHBWin* window, bool income);
    void FillDealSlot(cIHBWin* window, uint32 slot, uint32 textID, const DealRow& row);
    void ClearDealSlot(cIHBWin* window, uint32 slot, uint32 textID);
    void OnComboChanged(cIHBWin* window, uint32 comboID);
    void ChooseDealAmount(cIHBWin* window, uint32 comboID, cIVQMNeighborDeal* deal);
    void CancelProposedDeals();

    // Department content.
    bool FetchGroup(uint32& groupID, cJXString& name) const;
    void FetchDepartments(uint32 groupID,
                          std::vector<cJXAutoRefCount<cIVQMDepartmentBudget>>& departments) const;
    void CollectRows(const std::vector<cJXAutoRefCount<cIVQMDepartmentBudget>>& departments, uint32 groupID,
                     bool income, std::vector<Row>& rows) const;
    void initDepartmentBudget(cIHBWin* window);
    void BuildSection(cIHBWin* window, const std::vector<Row>& rows, bool income, uint32 firstID);
    void BuildDepartmentRowSlot(cIHBWin* window, uint32 slot, const Row& row, int32 y);
    void UpdateSection(cIHBWin* window, const std::vector<Row>& rows, bool income, uint32 firstID);
    void UpdateExpenseSlotControls(cIHBWin* window, uint32 slot, const Row* row);
    uint32 SectionFirstID(bool income) const;
    int64 RowAmount(const Row& row, bool income) const;
    void RowTexts(const Row& row, bool income, cJXString& name, cJXString& amount, cJXString& secondary,
                  bool& showSecondary) const;

    // Building content.
    void ReadBuilding(cIKZPropertyHolder* building, float& first, float& second, int64& amount,
                      cJXString& information) const;
    void FillBuildingSlot(cIHBWin* window, uint32 slot, cIKZPropertyHolder* building, float first,
                          float second, int64 amount, const cJXString& information);
    void HideBuildingSlot(cIHBWin* window, uint32 slot);
    void MoveViewToBuilding(cIHBWin* window, uint32 id);

    bool mbInitialised = false;
    // Set by the hidden pause of on_init, so that closing resumes only that.
    bool mbPaused = false;
    cJXAutoRefCount<cIHBWin> mpWindow;
    cJXAutoRefCount<cIHBWinGen> mpBackground;
    cJXAutoRefCount<cIHBWinGen> mpPopup;
    cJXAutoRefCount<cIHBWinGen> mpPopupBody;
    cJXAutoRefCount<cVQMSubBudgetWindow> mpNested;
    uint32 mKind = 0;
    uint32 mDepartmentID = 0;
    uint32 mPeriod = 0;
    std::vector<SliderInfo> mSliders;
    std::vector<BudgetRestoreInfo> mRestoreList;
    std::vector<IndividualRestoreInfo> mIndividualRestoreList;
    int32 mHeight = 0;
    int32 mWidth = 0;
    int32 mRowHeight = 0;
    int64 mRunningTotal = 0;
    int32 mFirstRowY = 0;
    int32 mSecondRowY = 0;
    int32 mFirstSectionTop = 0;
    int32 mSecondSectionTop = 0;
    int64 mMultiplier = 1;
    cJXString mS1, mS2, mS3, mS4, mS5;
    uint32 mFirstScrollOffset = 0;
    uint32 mSecondScrollOffset = 0;
    uint32 mFirstRowCount = 0;
    uint32 mSecondRowCount = 0;
    uint32 mFirstBuiltRows = 0;
    uint32 mSecondBuiltRows = 0;
    bool mbUpdating = false;
    uint32 mFirstPurpose = 0;
    uint32 mSecondPurpose = 0;
    cJXString mIndividualTitle;
    cJXString mSecondSliderHeading;
    std::vector<uint32> mOrdinanceIDs;
    std::vector<OrdinanceState> mOrdinanceStates;
    // Per built slot, the index of its ordinance in the arrays.
    std::vector<uint32> mOrdinanceRows;
    std::vector<NDList> mDealList;
    std::vector<NDCityList> mCityList;
    std::vector<ComboInfo> mComboList;
    int64 mDealTotals[kDealTypeCount] = {};
    // Set while this dialog keeps the neighbours simulator's deal pass off.
    bool mbDealsLocked = false;
};
