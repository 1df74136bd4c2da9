/*
 * Shows the deals with neighbouring cities in two sections, income above and expense below, and
 * lets a combo box in each deal row start, change or end the deal. CollectDeals fills mDealList at
 * opening, and the rows of both sections are derived from it whenever they are drawn. A choice
 * goes from OnComboChanged through ChooseDealAmount into the deal itself, after which
 * updateNeighborBudget refills the slots. The simulator's UI flag is set at opening and stays set
 * until CancelProposedDeals, so each opening has to end there; RestoreDeals must run before it, as
 * it clears mDealList.
 */
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/VQMDealAmounts.h"
#include "VQMUI/Budget/cVQMSubBudgetWindow.h"

#include <algorithm>
#include <string>

namespace nVQMDealWindow
{
using namespace nVQMBudgetLook;
using tDeal = cIVQMNeighborDeal;
constexpr uint32 kComboClass = 0x59B;
constexpr uint32 kTitle = 0x2A579AD2;
constexpr uint32 kNoDealsMessage = 0xCA5CB52D;
constexpr uint32 kOtherTexts = 0x0A554AE8;
constexpr uint32 kWaterName = 0x0A6CD8F9;
constexpr uint32 kNoDealEntry = 0xCA5793C0;
constexpr uint32 kEndDealEntry = 0x2A5794A0;
constexpr uint32 kUnchangeableEntry = 0xCA5793C1;
constexpr uint32 kPowerFormat = 0xAA579B3A;
constexpr uint32 kWaterFormat = 0x6A579C00;
constexpr uint32 kDealRowMiddle = 0xCA579B63;
constexpr int kHeadingRowFont = int(0xEA85D306);
constexpr int kComboFont = 0x4A809917;
constexpr uint32 kIncomeRowImage = 0x140155B9;
constexpr uint32 kExpenseRowImage = 0x140155B8;
constexpr int32 kNameX = 18;
constexpr int32 kMiddleX = 218;
constexpr int32 kBitmapX = 206;
// The same place as kMiddleX: a row shows either its middle text or its combo box, never both, and
// the code that fills a slot hides one of them.
constexpr int32 kComboX = 218;
constexpr int32 kComboWidth = 120;
constexpr int32 kComboHeight = 15;
constexpr int32 kTotalLabelX = 250;
constexpr int32 kAmountInset = 38;
// Name, middle text and amount. The texts of slot n in a section start at the section's first ID
// plus 2 plus 3 times n, a formula that building and updating share.
constexpr uint32 kTextsPerSlot = 3;
// Two bits, 0x200 and 0x100, tested together when the choices are listed. The lower one is also
// kNoChoice, which ChooseDealAmount tests alone.
constexpr uint32 kFixedAmount = 0x300;
constexpr uint32 kNoChoice = 0x100;
// Neighbours tuning: the smallest step of each commodity's amount list.
constexpr uint32 kNeighborsTuningGroup = 0x7A4A8458;
constexpr uint32 kNeighborsTuningInstance = 0x6A469021;
// Indexed by Commodity, so the order has to stay power, water, garbage.
constexpr uint32 kSmallestSteps[3] = {0xEA46932C, 0x6A469337, 0x8A46933D};
// Pollution tuning: garbage amounts are shown scaled.
constexpr uint32 kPollutionTuningGroup = 0xE7E2C2DB;
constexpr uint32 kPollutionTuningInstance = 0xC911E35B;
constexpr uint32 kGarbageFactor = 0x09135482;
// Building order: income and cost of each commodity in turn.
constexpr uint32 kTypeOrder[6] = {tDeal::kSellPower,           tDeal::kBuyPower,
                                  tDeal::kSellWater,           tDeal::kBuyWater,
                                  tDeal::kSellGarbageDisposal, tDeal::kBuyGarbageDisposal};
constexpr uint32 kIncomeTypes[3] = {tDeal::kSellPower, tDeal::kSellWater, tDeal::kSellGarbageDisposal};
constexpr uint32 kExpenseTypes[3] = {tDeal::kBuyPower, tDeal::kBuyWater, tDeal::kBuyGarbageDisposal};

// 0 power, 1 water, 2 garbage.
uint32 Commodity(uint32 type)
{
    return std::min<uint32>((type - tDeal::kBuyPower) / 2, 2);
}

// Place of a type in mDealTotals. The clamp keeps an unexpected type from indexing past the last
// of the kDealTypeCount places.
uint32 TypeIndex(uint32 type)
{
    return std::min<uint32>(type - tDeal::kBuyPower, cVQMSubBudgetWindow::kDealTypeCount - 1);
}

cJXString Text(uint32 instance, uint32 group = kBudgetTexts)
{
    cJXString text;
    VQMLoadString(text, group, instance, nullptr);
    return text;
}

cJXString HeadingName(uint32 type)
{
    switch (Commodity(type))
    {
    case 0:
        return Text(0x4A579570);
    case 1:
        return Text(kWaterName, kOtherTexts);
    default:
        return Text(0x4A579C5B);
    }
}

cJXString HeadingMiddle(uint32 type)
{
    switch (type)
    {
    case tDeal::kSellGarbageDisposal:
        return Text(0x6A579CA4);
    case tDeal::kBuyPower:
    case tDeal::kBuyWater:
        return Text(0xEA579E1A);
    case tDeal::kBuyGarbageDisposal:
        return Text(0x8A579E78);
    default:
        return Text(kDealRowMiddle);
    }
}

// Empty when there is no deal or no city on its other side.
cJXString CityName(const tDeal* deal)
{
    cJXString name;
    if (cIVQMRegionalCity* city = deal ? deal->GetCityOnOtherSideOfConnection() : nullptr)
        city->GetCityName(name);
    return name;
}

// Serves as the key by which DealRowState matches cities; 0 stands for no deal or no city.
int32 CitySerial(const tDeal* deal)
{
    cIVQMRegionalCity* city = deal ? deal->GetCityOnOtherSideOfConnection() : nullptr;
    return city ? int32(city->GetCitySerialNumber()) : 0;
}

// Accepts null, so callers can pass a record's deal without testing it first.
bool IsActive(const tDeal* deal)
{
    return deal && deal->CheckFlagsOr(tDeal::kActive);
}

cJXString Money(int64 amount)
{
    cJXString text;
    nVQMBudgetControls::MoneyText(amount, text);
    return text;
}

cIHBFont* DealFont(int id)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    return controls ? controls->SystemFont(id) : nullptr;
}

// Null when the resource manager is absent or does not find the exemplar. Both callers then fall
// back on a default, so missing tuning data does not stop the dialog.
cJXAutoRefCount<cIKZResExemplar> TuningExemplar(uint32 group, uint32 instance)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    const cHBPersistResourceKey key{cIKZResExemplar::kType, group, instance};
    if (!WL::spRM || !WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr))
        return nullptr;
    return exemplar;
}

int32 SmallestStep(uint32 type)
{
    int32 step = 0;
    if (cJXAutoRefCount<cIKZResExemplar> tuning =
            TuningExemplar(kNeighborsTuningGroup, kNeighborsTuningInstance))
        if (!cKZPropertyHelp::GetPropertyValue(tuning->AsIKZPropertyHolder(), kSmallestSteps[Commodity(type)],
                                               step))
            step = 0;
    return step;
}

// Falls back on 1, which shows garbage amounts unscaled.
float GarbageFactor()
{
    float factor = 1.0f;
    if (cJXAutoRefCount<cIKZResExemplar> tuning =
            TuningExemplar(kPollutionTuningGroup, kPollutionTuningInstance))
        if (!cKZPropertyHelp::GetPropertyValue(tuning->AsIKZPropertyHolder(), kGarbageFactor, factor))
            factor = 1.0f;
    return factor;
}

// An amount entry as the commodity shows it.
cJXString AmountEntry(uint32 format, int32 amount, float garbageFactor)
{
    cJXString text;
    // The format is the number from Commodity, so 2 is garbage. Only the text is scaled: an amount
    // of 1500 at a factor of 0.5 reads "750", while the deal goes on counting 1500. The product is
    // taken in double to keep large amounts exact.
    if (format == 2)
    {
        const int64 scaled = nVQMBudgetControls::TruncatedInt64(double(amount) * double(garbageFactor));
        text.FromChar(std::to_string(scaled).c_str());
    }
    else
        nVQMBudgetControls::FormatIntegers(Text(format == 0 ? kPowerFormat : kWaterFormat), {amount}, text);
    return text;
}

cJXString EntryText(const nVQMDealAmounts::tEntry& entry, uint32 format, float garbageFactor)
{
    using nVQMDealAmounts::tEntryKind;
    switch (entry.kind)
    {
    case tEntryKind::kNoDeal:
        return Text(kNoDealEntry);
    case tEntryKind::kEndDeal:
        return Text(kEndDealEntry);
    case tEntryKind::kUnchangeable:
        return Text(kUnchangeableEntry);
    default:
        return AmountEntry(format, entry.amount, garbageFactor);
    }
}

// Sets the font along with the caption, because scrolling can turn a slot from a heading row into
// a deal row and back. A missing window is passed over, and a missing font leaves the old one.
void SetCaption(cIHBWin* root, uint32 id, const cIHBString& caption, int font)
{
    cIHBWin* window = root ? root->GetChildWindowFromIDRecursive(id) : nullptr;
    if (!window)
        return;
    window->SetCaption(caption);
    if (cJXAutoRefCount<cIHBWinText> text = nVQMBudgetControls::Find<cIHBWinText>(root, id))
        if (cIHBFont* face = DealFont(font))
            text->SetFont(face);
}

// Gives a heading row a deal to put into mComboList, although its combo box is hidden. Null if no
// deal of the type is listed.
cIVQMNeighborDeal* FirstDealOfType(const std::vector<cVQMSubBudgetWindow::NDList>& deals, uint32 type)
{
    for (const cVQMSubBudgetWindow::NDList& record : deals)
        if (record.type == type)
            return record.deal;
    return nullptr;
}

// Replaces the text in place, so the amounts after it keep their positions. ChooseDealAmount
// depends on this, as it reads a selection as a position.
void ReplaceFirstEntry(cIHBWinCombo* combo, uint32 text)
{
    combo->RemoveString(0);
    combo->InsertString(Text(text), 0);
}
} // namespace nVQMDealWindow

namespace nDW = nVQMDealWindow;

// Takes the simulator's UI flag, gathers the deals and builds both sections. The row counts from
// CollectDeals size the window, so they must be known before SetupWindowBig.
void cVQMSubBudgetWindow::initNeighborBudget(cIHBWin* window)
{
    cIVQMNeighborsSimulator* simulator = WL::spNeighborsSim;
    if (simulator)
    {
        simulator->SetUIDisableFlag(true);
        // Remembers that the flag was taken here, so that CancelProposedDeals gives it back once
        // and only then. This holds for the empty window below too.
        mbDealsLocked = true;
    }
    CollectDeals(simulator);
    const cJXString title = nDW::Text(nDW::kTitle);
    if (mFirstRowCount == 0 && mSecondRowCount == 0)
    {
        SetEmptyWindow(window, title, nDW::Text(nDW::kNoDealsMessage));
        mbInitialised = true;
        return;
    }
    mFirstBuiltRows = std::min(mFirstRowCount, kVisibleRows);
    mSecondBuiltRows = std::min(mSecondRowCount, kVisibleRows);
    SetupWindowBig(window, mFirstBuiltRows, mSecondBuiltRows);
    // Both tops are taken now, because BuildDealSection moves the row positions down as it goes.
    mFirstSectionTop = mFirstRowY;
    mSecondSectionTop = mSecondRowY;
    add_text(GetBackground(), kTitleID, 20, 8, title, 0, nDW::kTitleFont, nDW::kText[0], nDW::kText[1],
             nDW::kText[2]);
    if (mFirstRowCount > 0)
        BuildDealSection(window, true);
    if (mSecondRowCount > 0)
        BuildDealSection(window, false);
    AddBottomButtons(window, kKeepButton, kRestoreDealsButton);
    AddScrollButtons(window, kFirstUp, kFirstDown, mFirstSectionTop, mFirstRowCount > kVisibleRows);
    AddScrollButtons(window, kSecondUp, kSecondDown, mSecondSectionTop, mSecondRowCount > kVisibleRows);
    mbInitialised = true;
}

// New proposals first, so that they are listed with the deals made; each
// deal active now is remembered as it is, for button 207.
void cVQMSubBudgetWindow::CollectDeals(cIVQMNeighborsSimulator* simulator)
{
    mComboList.clear();
    mCityList.clear();
    mDealList.clear();
    mFirstRowCount = mSecondRowCount = 0;
    if (!simulator)
        return;
    cIVQMNeighborsSimulator::tDealList found;
    simulator->ProposeDeals(found, true);
    for (uint32 type : nDW::kTypeOrder)
    {
        simulator->FindDeals(type, found);
        // Buying types belong to the expense section, the others to income.
        uint32& rows = cIVQMNeighborDeal::IsBuyingType(type) ? mSecondRowCount : mFirstRowCount;
        // One row for the type's heading, matching what DealRows produces: two deals selling power
        // and one selling water count as 3 + 2 = 5 rows.
        if (!found.empty())
            ++rows;
        for (const cJXAutoRefCount<cIVQMNeighborDeal>& deal : found)
        {
            if (!deal)
                continue;
            ++rows;
            // The reference is good only until the next emplace_back, which may move the records,
            // so it is used up within this round.
            NDList& record = mDealList.emplace_back(NDList{type, deal});
            if (!nDW::IsActive(deal))
                continue;
            record.activeAtOpening = true;
            record.openingAmount = deal->GetAmount();
            record.openingIncAmount = deal->GetIncAmount();
            deal->SetLastAmount(record.openingAmount);
            deal->SetLastIncAmount(record.openingIncAmount);
        }
    }
    // Needed before the first rows are built, as they show the totals and their combo boxes ask
    // which cities have active deals.
    TotalDeals();
}

// Works out two things from the active deals: the cost per type for the heading rows, and
// mCityList, the pairs of city and type that DealRowState searches. Proposals count in neither.
// Both start afresh on each call, so it can be repeated after any change.
void cVQMSubBudgetWindow::TotalDeals()
{
    mCityList.clear();
    std::fill(std::begin(mDealTotals), std::end(mDealTotals), 0);
    for (uint32 type : nDW::kTypeOrder)
        for (const NDList& record : mDealList)
            if (record.type == type && nDW::IsActive(record.deal))
            {
                int64& total = mDealTotals[nDW::TypeIndex(type)];
                total = VQMAddMoney(total, record.deal->GetCost());
                mCityList.push_back(NDCityList{nDW::CitySerial(record.deal), type});
            }
}

// A section's rows: per type with deals, its heading, then its deals.
std::vector<cVQMSubBudgetWindow::DealRow> cVQMSubBudgetWindow::DealRows(bool income) const
{
    // A heading is a row with a null deal; the code that fills a slot tells the two kinds apart by
    // that. Two power deals and one water deal give heading, deal, deal, heading, deal.
    std::vector<DealRow> rows;
    for (uint32 type : income ? nDW::kIncomeTypes : nDW::kExpenseTypes)
    {
        bool headed = false;
        for (const NDList& record : mDealList)
        {
            if (record.type != type)
                continue;
            if (!headed)
                rows.push_back(DealRow{type, nullptr});
            headed = true;
            rows.push_back(DealRow{type, record.deal});
        }
    }
    return rows;
}

// Headings two, slots three texts each, total row two; a section without
// rows takes none.
uint32 cVQMSubBudgetWindow::DealSectionFirstID(bool income) const
{
    if (income || mFirstRowCount == 0)
        return kFirstTextID;
    // With five income slots the expense texts begin 2 + 15 + 2 = 19 IDs later. The count of built
    // slots is used, not that of rows, because rows beyond the visible ones have no controls.
    return kFirstTextID + 2 + nDW::kTextsPerSlot * mFirstBuiltRows + 2;
}

// A row is blocked while an active deal of the opposite type runs with the same city, so one
// cannot sell power to a city and buy it there at once. Depends on mCityList being up to date,
// hence on TotalDeals.
int32 cVQMSubBudgetWindow::DealRowState(uint32 type, cIVQMNeighborDeal* deal) const
{
    const int32 serial = nDW::CitySerial(deal);
    const uint32 opposite = cIVQMNeighborDeal::MirroredType(type);
    for (const NDCityList& city : mCityList)
        if (city.type == opposite && city.serialNumber == serial)
            return nVQMDealAmounts::kBlocked;
    // A deal can carry the active and the cancelled flag together; it then counts as not active.
    const bool running = nDW::IsActive(deal) && !deal->CheckFlagsOr(cIVQMNeighborDeal::kCancelled);
    return running ? nVQMDealAmounts::kActive : nVQMDealAmounts::kNotActive;
}

void cVQMSubBudgetWindow::BuildDealSection(cIHBWin* window, bool income)
{
    cIHBWin* background = GetBackground();
    // A reference, so the additions below move the member itself on to the total row.
    int32& rowY = income ? mFirstRowY : mSecondRowY;
    const uint32 firstID = DealSectionFirstID(income);
    const int32 headY = rowY - mRowHeight - 2;
    add_text(background, firstID, 18, headY, income ? mS1 : mS3, 0, nDW::kHeadingFont, nDW::kText[0],
             nDW::kText[1], nDW::kText[2]);
    add_text(background, firstID + 1, mWidth - nDW::kAmountInset, headY, income ? mS2 : mS4, 6,
             nDW::kHeadingFont, nDW::kText[0], nDW::kText[1], nDW::kText[2]);
    // Combo boxes and markers are numbered through both sections: after five income slots, the
    // first expense slot is number 5. Starting again at 0 would give two controls the same ID.
    const uint32 firstSlot = income ? 0 : mFirstBuiltRows;
    const std::vector<DealRow> rows = DealRows(income);
    uint32 built = 0;
    // Starts from the first row without regard to the scroll offset; UpdateDealSection applies the
    // offset when the slots are refilled.
    for (; built < rows.size() && built < kVisibleRows; ++built)
    {
        BuildDealSlot(window, firstSlot + built, firstID + 2 + nDW::kTextsPerSlot * built, rows[built], rowY,
                      income);
        rowY += mRowHeight;
    }
    // Keeps the total row an odd number of rows below the section's first slot: five slots put it
    // at 5, six at 7.
    if (built % 2 == 0)
        rowY += mRowHeight;
    const uint32 totalID = firstID + 2 + nDW::kTextsPerSlot * built;
    cIVQMNeighborsSimulator* simulator = WL::spNeighborsSim;
    // Asked of the simulator instead of summed from the rows, so rows out of view are included.
    // The member is overwritten by the next section, which is why each total is put into its text
    // at once.
    mRunningTotal = !simulator ? 0
                    : income   ? simulator->GetTotalMonthlyNeighborDealIncome()
                               : simulator->GetTotalMonthlyNeighborDealExpense();
    add_text(background, totalID, nDW::kTotalLabelX, rowY, mS5, 0, nDW::kHeadingFont, nDW::kText[0],
             nDW::kText[1], nDW::kText[2]);
    const uint8* colour = income ? nDW::kIncome : nDW::kExpense;
    add_text(background, totalID + 1, mWidth - nDW::kAmountInset, rowY, nDW::Money(mRunningTotal), 6,
             nDW::kHeadingFont, colour[0], colour[1], colour[2]);
}

// Makes all controls for either kind of row and then hides those not wanted. Scrolling can put a
// heading into a slot that opened with a deal, and FillDealSlot only changes controls, it does not
// create them.
void cVQMSubBudgetWindow::BuildDealSlot(cIHBWin* window, uint32 slot, uint32 textID, const DealRow& row,
                                        int32 y, bool income)
{
    cIHBWin* background = GetBackground();
    const uint8* amountColour = income ? nDW::kText : nDW::kExpense;
    const int font = row.deal ? nDW::kRowFont : nDW::kHeadingRowFont;
    const cJXString name = row.deal ? nDW::CityName(row.deal) : nDW::HeadingName(row.type);
    const cJXString middle = row.deal ? nDW::Text(nDW::kDealRowMiddle) : nDW::HeadingMiddle(row.type);
    // A proposal shows 0, since nothing is paid for it yet; a heading shows the total of the
    // active deals of its type.
    const int64 amount = row.deal ? (nDW::IsActive(row.deal) ? row.deal->GetCost() : 0)
                                  : mDealTotals[nDW::TypeIndex(row.type)];
    add_text(background, textID, nDW::kNameX, y, name, 0, font, nDW::kText[0], nDW::kText[1], nDW::kText[2]);
    add_text(background, textID + 1, nDW::kMiddleX, y, middle, 0, font, nDW::kText[0], nDW::kText[1],
             nDW::kText[2]);
    add_text(background, textID + 2, mWidth - nDW::kAmountInset, y, nDW::Money(amount), 6, font,
             amountColour[0], amountColour[1], amountColour[2]);
    add_Bitmap(income ? nDW::kIncomeRowImage : nDW::kExpenseRowImage, nDW::kBitmapX, y, window,
               kMarkerBase + slot);
    add_comboBox(window, kComboBase + slot, nDW::kComboX, y + 1);
    // The combo box is looked up again because add_comboBox returns nothing and may have failed to
    // make one.
    if (cIHBWin* combo = window->GetChildWindowFromIDRecursive(kComboBase + slot))
        combo->SetNotificationTarget(window);
    if (row.deal)
    {
        nVQMBudgetControls::SetVisible(background, textID + 1, false);
        set_comboBox(window, kComboBase + slot, row.type, row.deal, nDW::Commodity(row.type),
                     DealRowState(row.type, row.deal));
        // OnComboChanged uses this list to get from a combo box to its deal.
        mComboList.push_back(ComboInfo{kComboBase + slot, row.deal});
        return;
    }
    nVQMBudgetControls::SetVisible(window, kMarkerBase + slot, false);
    nVQMBudgetControls::SetVisible(window, kComboBase + slot, false);
    mComboList.push_back(ComboInfo{kComboBase + slot, nDW::FirstDealOfType(mDealList, row.type)});
}

// Redraws both sections after a scroll or a choice. The list of combo boxes is emptied first,
// because each filled slot adds its pair again; old pairs left in it would tie a combo box to the
// deal that held the slot before.
void cVQMSubBudgetWindow::updateNeighborBudget(cIHBWin* window)
{
    mComboList.clear();
    TotalDeals();
    if (mFirstRowCount > 0)
        UpdateDealSection(window, true);
    if (mSecondRowCount > 0)
        UpdateDealSection(window, false);
}

void cVQMSubBudgetWindow::UpdateDealSection(cIHBWin* window, bool income)
{
    const uint32 offset = income ? mFirstScrollOffset : mSecondScrollOffset;
    const uint32 built = income ? mFirstBuiltRows : mSecondBuiltRows;
    const uint32 firstSlot = income ? 0 : mFirstBuiltRows;
    const uint32 firstID = DealSectionFirstID(income);
    const std::vector<DealRow> rows = DealRows(income);
    uint32 filled = 0;
    // Row and slot advance together from the offset: at offset 2, row 2 goes into slot 0 of the
    // section.
    for (uint32 row = offset; row < rows.size() && filled < built; ++row, ++filled)
        FillDealSlot(window, firstSlot + filled, firstID + 2 + nDW::kTextsPerSlot * filled, rows[row]);
    // A step down can leave the last slot without a row.
    if (filled < built)
        ClearDealSlot(window, firstSlot + filled, firstID + 2 + nDW::kTextsPerSlot * filled);
    cIVQMNeighborsSimulator* simulator = WL::spNeighborsSim;
    mRunningTotal = !simulator ? 0
                    : income   ? simulator->GetTotalMonthlyNeighborDealIncome()
                               : simulator->GetTotalMonthlyNeighborDealExpense();
    // The ID of the total follows from the slots built, not from those just filled, as it was
    // given out at opening.
    if (cIHBWin* total =
            GetBackground()->GetChildWindowFromIDRecursive(firstID + 2 + nDW::kTextsPerSlot * built + 1))
        total->SetCaption(nDW::Money(mRunningTotal));
}

// Sets the visibility of the middle text, the combo box and the marker for both kinds of row,
// because the slot may have held the other kind until now.
void cVQMSubBudgetWindow::FillDealSlot(cIHBWin* window, uint32 slot, uint32 textID, const DealRow& row)
{
    cIHBWin* background = GetBackground();
    const uint32 comboID = kComboBase + slot;
    if (!row.deal)
    {
        nDW::SetCaption(background, textID, nDW::HeadingName(row.type), nDW::kHeadingRowFont);
        nDW::SetCaption(background, textID + 1, nDW::HeadingMiddle(row.type), nDW::kHeadingRowFont);
        nVQMBudgetControls::SetVisible(background, textID + 1, true);
        nDW::SetCaption(background, textID + 2, nDW::Money(mDealTotals[nDW::TypeIndex(row.type)]),
                        nDW::kHeadingRowFont);
        nVQMBudgetControls::SetVisible(window, kMarkerBase + slot, false);
        nVQMBudgetControls::SetVisible(window, comboID, false);
        mComboList.push_back(ComboInfo{comboID, nDW::FirstDealOfType(mDealList, row.type)});
        return;
    }
    nDW::SetCaption(background, textID, nDW::CityName(row.deal), nDW::kRowFont);
    nDW::SetCaption(background, textID + 1, nDW::Text(nDW::kDealRowMiddle), nDW::kRowFont);
    nVQMBudgetControls::SetVisible(background, textID + 1, false);
    const int64 amount = nDW::IsActive(row.deal) ? row.deal->GetCost() : 0;
    nDW::SetCaption(background, textID + 2, nDW::Money(amount), nDW::kRowFont);
    nVQMBudgetControls::SetVisible(window, comboID, true);
    // Run on each refill, as a choice in one row can block or free another row of the same city.
    set_comboBox(window, comboID, row.type, row.deal, nDW::Commodity(row.type),
                 DealRowState(row.type, row.deal));
    mComboList.push_back(ComboInfo{comboID, row.deal});
    nVQMBudgetControls::SetVisible(window, kMarkerBase + slot, true);
}

// Empties the three texts without hiding them, so a later refill only has to set captions; marker
// and combo box are hidden and FillDealSlot shows them again for a deal row.
void cVQMSubBudgetWindow::ClearDealSlot(cIHBWin* window, uint32 slot, uint32 textID)
{
    cIHBWin* background = GetBackground();
    for (uint32 id = textID; id < textID + nDW::kTextsPerSlot; ++id)
        if (cIHBWin* text = background->GetChildWindowFromIDRecursive(id))
            text->SetCaption(cJXString());
    nVQMBudgetControls::SetVisible(window, kMarkerBase + slot, false);
    nVQMBudgetControls::SetVisible(window, kComboBase + slot, false);
}

// Creates a combo box through the class registry and sets it up fully before the parent takes it.
// If the parent, the registry or the class is missing, none is added, and later lookups by ID find
// nothing.
void cVQMSubBudgetWindow::add_comboBox(cIHBWin* parent, uint32 id, int32 x, int32 y)
{
    cJXAutoRefCount<cIHBWinCombo> combo;
    cIHBCOM* registry = ZADID();
    if (!parent || !registry ||
        !registry->GetClassObject(nDW::kComboClass, cIHBWinCombo::kIID, combo.AsPPVoidParam()))
        return;
    cIHBWin* window = combo->AsIHBWin();
    window->SetID(id);
    window->HBWinMoveTo(x, y);
    window->SetSize(nDW::kComboWidth, nDW::kComboHeight);
    if (cIHBFont* face = nDW::DealFont(nDW::kComboFont))
        combo->SetFont(face);
    combo->SetFontColor(cIHBWinCombo::FontColorNormal, parent->MakeFillColor(0x3F, 0x49, 0x67));
    combo->SetFontColor(cIHBWinCombo::FontColorSelected, parent->MakeFillColor(0xFF, 0xFF, 0xFF));
    combo->SetHighlightColor(parent->MakeFillColor(0x11, 0x22, 0x66));
    combo->SetDropDownOutlineColor(parent->MakeFillColor(0x00, 0x00, 0x00));
    window->SetFlag(cIHBWin::PBuff, true);
    window->SetFlag(cIHBWin::AlphaBlend, true);
    window->SetFlag(cIHBWin::Raisable, false);
    // The player can only pick from the list, so a choice is always a position in it and no typed
    // amount has to be parsed.
    combo->SetEditable(false);
    if (cIHBWinTextEdit* editor = combo->GetTextEdit())
    {
        editor->SetFillColor(parent->MakeFillColor(0xDE, 0xE8, 0xE3));
        editor->SetFontColor(cIHBWinTextEdit::kColorFontNormal, parent->MakeFillColor(0x3F, 0x49, 0x67));
    }
    parent->ChildAdd(window);
}

// Fills the list with the choices for one deal. ListChoices is given the present steps, the
// largest amount and the state of the row, and may adjust the steps, which are then written back
// to the deal.
void cVQMSubBudgetWindow::set_comboBox(cIHBWin* window, uint32 comboID, uint32 dealType,
                                       cIVQMNeighborDeal* deal, uint32 format, int32 state)
{
    const float garbageFactor = nDW::GarbageFactor();
    const int32 smallestStep = nDW::SmallestStep(dealType);
    cJXAutoRefCount<cIHBWinCombo> combo = nVQMBudgetControls::Find<cIHBWinCombo>(window, comboID);
    cIVQMNeighborsSimulator* simulator = WL::spNeighborsSim;
    if (!combo || !deal)
        return;
    // Without a simulator the maximum is 0. The value is cut to a whole number before the choices
    // are listed.
    const double maximum =
        simulator ? simulator->GetDealMaxAmount(dealType, deal->GetCityOnOtherSideOfConnection()) : 0.0;
    nVQMDealAmounts::tDealSteps steps{deal->GetAmount(), deal->GetIncAmount(), deal->GetIncAmount2(),
                                      deal->CheckFlagsOr(nDW::kFixedAmount)};
    const nVQMDealAmounts::tChoices choices = nVQMDealAmounts::ListChoices(
        steps, nVQMBudgetControls::TruncatedInt(maximum), smallestStep, nVQMDealAmounts::tRowState(state));
    // Written only if the listing changed it, while the second step is stored each time.
    if (steps.incAmount != deal->GetIncAmount())
        deal->SetIncAmount(steps.incAmount);
    deal->SetIncAmount2(steps.incAmount2);
    cIHBWin* comboWindow = combo->AsIHBWin();
    // Enabled for the refill whatever the slot's former row left behind; the last line sets the
    // state that fits this deal.
    comboWindow->SetFlag(cIHBWin::Enabled, true);
    combo->RemoveAllStrings();
    // The order of the entries matters: both choices.selection and the later answer of the player
    // are positions in this list.
    for (const nVQMDealAmounts::tEntry& entry : choices.entries)
        combo->InsertString(nDW::EntryText(entry, format, garbageFactor), -2);
    // Passes false, where ChooseDealAmount passes true to have its selection come back through
    // OnComboChanged. A refill must not look like a choice of the player.
    combo->SetSelection(choices.selection, false);
    comboWindow->SetFlag(cIHBWin::Enabled, choices.enabled);
}

// A combo box tells its choice at once: the deal of its row starts, takes
// the chosen amount or ends.
void cVQMSubBudgetWindow::OnComboChanged(cIHBWin* window, uint32 comboID)
{
    // The end of a deal selects the first entry anew, which comes back here
    // and rebuilds the list: walk by index and read the list again.
    for (size_t index = 0; index < mComboList.size(); ++index)
    {
        if (mComboList[index].comboID != comboID)
            continue;
        // Holds its own reference, because the nested call can clear and refill mComboList while
        // the deal is still in use.
        cJXAutoRefCount<cIVQMNeighborDeal> deal = mComboList[index].deal;
        if (deal)
            ChooseDealAmount(window, comboID, deal);
    }
    // One choice can alter more than its own row: the type's total, the section's total and the
    // rows it blocks or frees.
    updateNeighborBudget(window);
}

// Position 0 ends an active deal; any later position starts the deal if needed and sets its
// amount. On a deal that is not active, position 0 changes nothing.
void cVQMSubBudgetWindow::ChooseDealAmount(cIHBWin* window, uint32 comboID, cIVQMNeighborDeal* deal)
{
    cJXAutoRefCount<cIHBWinCombo> combo = nVQMBudgetControls::Find<cIHBWinCombo>(window, comboID);
    if (!combo)
        return;
    const int selection = combo->GetSelection();
    const bool active = nDW::IsActive(deal);
    if (selection == 0)
    {
        if (!active)
            return;
        // The deal is cancelled before the entry is selected, because that selection runs this
        // method again through OnComboChanged.
        deal->Cancel();
        nDW::ReplaceFirstEntry(combo, nDW::kNoDealEntry);
        combo->SetSelection(0, true);
        // A proposal again, so that it can be started anew.
        deal->SetFlags(cIVQMNeighborDeal::kProposed, true);
        return;
    }
    // Stands after the branch for position 0, so a deal that allows no choice of amount can still
    // be ended. A negative selection means that no entry is chosen.
    if (selection < 0 || deal->CheckFlagsOr(nDW::kNoChoice))
        return;
    if (!active)
        deal->Activate();
    nVQMDealAmounts::tDealSteps steps{deal->GetAmount(), deal->GetIncAmount(), deal->GetIncAmount2(), false};
    // Turns the position back into an amount from the deal's own steps, so these have to be the
    // ones set_comboBox stored when it listed the entries.
    const int32 amount = nVQMDealAmounts::ChosenAmount(steps, selection);
    deal->SetAmount(amount);
    // The deal now runs, so the first entry offers to end it.
    nDW::ReplaceFirstEntry(combo, nDW::kEndDealEntry);
    // ChosenAmount may move the step along with the amount; the deal is told only if it did.
    if (steps.incAmount != deal->GetIncAmount())
        deal->SetIncAmount(steps.incAmount);
}

// Only the deals active at this opening come back, as they were then; the
// deals started here end.
void cVQMSubBudgetWindow::RestoreDeals()
{
    for (const NDList& record : mDealList)
    {
        cIVQMNeighborDeal* deal = record.deal;
        if (!deal)
            continue;
        // A deal that was merely proposed at opening and still is stays untouched here;
        // CancelProposedDeals sees to it at the end.
        if (!record.activeAtOpening)
        {
            if (nDW::IsActive(deal))
            {
                deal->Cancel();
                deal->SetLastAmount(0);
                deal->SetLastIncAmount(0);
            }
            continue;
        }
        // A deal ended in this dialog is started again before its amounts are set. One opened at
        // 500 and raised to 800 is already active and just goes back to 500.
        if (!nDW::IsActive(deal))
            deal->Activate();
        deal->SetAmount(record.openingAmount);
        deal->SetIncAmount(record.openingIncAmount);
    }
}

// Proposals nobody took end with the dialog, and the simulator's deal pass
// runs again.
void cVQMSubBudgetWindow::CancelProposedDeals()
{
    for (const NDList& record : mDealList)
        if (record.deal && record.deal->CheckFlagsOr(cIVQMNeighborDeal::kProposed))
            record.deal->Cancel();
    mDealList.clear();
    mComboList.clear();
    mCityList.clear();
    if (!mbDealsLocked)
        return;
    // Cleared at once, so a second call finds empty lists and leaves the simulator alone.
    mbDealsLocked = false;
    if (cIVQMNeighborsSimulator* simulator = WL::spNeighborsSim)
    {
        // The flag is lifted first and the deals are marked afterwards, so the simulator is no
        // longer held by the dialog when it is told that they have changed.
        simulator->SetUIDisableFlag(false);
        simulator->MarkDealsDirty();
    }
}
