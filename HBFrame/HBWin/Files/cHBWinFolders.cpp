#include "HBFrame/HBWin/Files/cHBWinFolders.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Files/cHBWinFolderRow.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kFoldersSystemFontID = 0x68963C4C;
constexpr int kFoldersOutlineImageID = int(0xE8963EDF);
// Rows overlap by this much.
constexpr int32 kFoldersRowOverlap = 4;
} // namespace

cHBWinFolders::cHBWinFolders()
{
    SetArea(16, 16, 32, 32);
}

cHBWinFolders::~cHBWinFolders()
{
    mFolderRows.clear();
    mFolderTabs.clear();
}

bool cHBWinFolders::AddFolder(const cIHBString& name, uint32 id)
{
    mFolderTabs.push_back({cJXString(name), {}, id});
    mbDirty = true;
    return true;
}

bool cHBWinFolders::DeleteAllFolders()
{
    mFolderTabs.clear();
    mbDirty = true;
    return true;
}

uint32 cHBWinFolders::GetCount(uint32& count)
{
    count = uint32(mFolderTabs.size());
    return count;
}

bool cHBWinFolders::GetFolderByIndex(uint32 index, cIHBString& name)
{
    if (index >= mFolderTabs.size())
        return false;
    name.Copy(mFolderTabs[index].mName);
    return true;
}

bool cHBWinFolders::SetFont(cIHBFont* font)
{
    if (font == mpFont)
        return true;
    mpFont = font;
    mbDirty = true;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinFolders::SetOutlineBmp(cIHBBuffer* image)
{
    if (image == mpOutlineBmp)
        return true;
    mpOutlineBmp = image;
    mnHalfBmpWidth = image ? image->Width() / 2 : 0;
    mnTabHeight = image ? image->Height() : 0;
    mbDirty = true;
    InvalidateSelfAndParents();
    return true;
}

// ---------------------------------------------------------------------------
// Selection

void cHBWinFolders::MoveToFront(size_t index)
{
    cHBWinFolderRow* row = mFolderRows[index];
    mFolderRows.erase(mFolderRows.begin() + std::ptrdiff_t(index));
    mFolderRows.insert(mFolderRows.begin(), row);
    ArrangeRows(false);
}

template <class tKey> bool cHBWinFolders::SelectFolder(const tKey& key)
{
    if (mbDirty)
        RecalcTabs();
    for (size_t index = 0; index < mFolderRows.size(); ++index)
    {
        if (mFolderRows[index]->SelectTab(key))
        {
            for (size_t other = index + 1; other < mFolderRows.size(); ++other)
                mFolderRows[other]->ClearSelection();
            MoveToFront(index);
            return true;
        }
        mFolderRows[index]->ClearSelection();
    }
    return false;
}

bool cHBWinFolders::SetSelectedFolder(const cIHBString& name)
{
    return SelectFolder(name);
}

bool cHBWinFolders::SetSelectedFolder(uint32 id)
{
    return SelectFolder(id);
}

bool cHBWinFolders::GetSelectedFolderName(cIHBString& name)
{
    return !mFolderRows.empty() && mFolderRows.front()->GetSelectedTabName(name);
}

bool cHBWinFolders::GetSelectedFolderID(uint32& id)
{
    return !mFolderRows.empty() && mFolderRows.front()->GetSelectedTabID(id);
}

// ---------------------------------------------------------------------------
// Rows

void cHBWinFolders::DeleteRows()
{
    for (cHBWinFolderRow* row : mFolderRows)
    {
        row->Shutdown();
        if (!ChildDelete(row))
            ChildRemove(row);
    }
    mFolderRows.clear();
    mnRowCount = 0;
}

cHBWinFolderRow* cHBWinFolders::AddRow()
{
    auto* row = new cHBWinFolderRow;
    row->SetFont(mpFont);
    row->SetOutlineBmp(mpOutlineBmp);
    row->SetArea(0, 0, GetW(), int32(mnTabHeight));
    cJXAutoRefCount<cIHBWin> keep(row);
    if (!ChildAdd(row))
        return nullptr;
    mFolderRows.push_back(row);
    ++mnRowCount;
    return row;
}

bool cHBWinFolders::HandOut(const tFolderTab& folder, size_t& next)
{
    for (size_t index = next; index < mFolderRows.size(); ++index)
        if (mFolderRows[index]->AddTab(&folder.mName, folder.mnID))
        {
            next = (index + 1) % mFolderRows.size();
            return true;
        }
    // Passed the back row: a new row is tried last.
    if (!AddRow())
        return false;
    for (size_t index = 0; index < mFolderRows.size(); ++index)
        if (mFolderRows[index]->AddTab(&folder.mName, folder.mnID))
        {
            next = (index + 1) % mFolderRows.size();
            return true;
        }
    return false;
}

bool cHBWinFolders::RecalcTabs()
{
    if (!mbDirty)
        return true;
    if (!GetFlag(Initialized))
        return false;
    DeleteRows();
    // Rows step by the image's height less their overlap, and tabs are
    // measured with the font: without either nothing can be laid out.
    const int32 width = GetW();
    if (!mpFont || int32(mnTabHeight) <= kFoldersRowOverlap || width <= 0)
        return false;
    int64 total = 0, widest = 0;
    for (const tFolderTab& folder : mFolderTabs)
    {
        const int64 tab = cHBWinFolderRow::TabWidth(
            mpFont->GetStringWidth(folder.mName.Data(), folder.mName.Strlen()), mnHalfBmpWidth);
        total += tab;
        widest = std::max(widest, tab);
    }
    if (total > INT32_MAX || widest > width)
        return false;
    const int64 rows = std::max<int64>(1, int64(std::ceil(float(total) / float(width))));
    for (int64 made = 0; made < rows; ++made)
        if (!AddRow())
            break;
    size_t next = 0;
    for (const tFolderTab& folder : mFolderTabs)
        if (mFolderRows.empty() || !HandOut(folder, next))
        {
            // A fresh row that refuses a tab would be followed by another.
            DeleteRows();
            return false;
        }
    for (cHBWinFolderRow* row : mFolderRows)
        row->StretchToFit();
    ArrangeRows(false);
    SetH((int32(mnTabHeight) - kFoldersRowOverlap) * int32(mnRowCount) + kFoldersRowOverlap);
    InvalidateSelfAndParents();
    mbDirty = false;
    return true;
}

// ---------------------------------------------------------------------------
// Window

bool cHBWinFolders::Init()
{
    if (GetFlag(Initialized))
        return true;
    if (!cHBWin::Init())
        return false;
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!mpFont && controls && JX::FO())
        SetFont(controls->SystemFont(kFoldersSystemFontID));
    if (!mpOutlineBmp && controls)
        SetOutlineBmp(controls->SystemBMP(kFoldersOutlineImageID));
    if (mbDirty)
        RecalcTabs();
    return true;
}

bool cHBWinFolders::Shutdown()
{
    mpOutlineBmp = nullptr;
    mpFont = nullptr;
    return cHBWin::Shutdown();
}

void cHBWinFolders::ArrangeRows(bool paint)
{
    const int32 step = int32(mnTabHeight) - kFoldersRowOverlap;
    int32 fromBack = 0;
    for (auto row = mFolderRows.rbegin(); row != mFolderRows.rend(); ++row, ++fromBack)
    {
        (*row)->HBWinMoveTo(0, fromBack * step);
        if (paint)
            (*row)->HBPaint();
        else
            // The window tree paints the front child last: there too the
            // front row lies over the one above it.
            ChildToFront(*row);
    }
}

bool cHBWinFolders::HBPaint()
{
    if (mbDirty)
        RecalcTabs();
    ArrangeRows(true);
    return true;
}

bool cHBWinFolders::HBOnMouseDownL(int32, int32 y, uint32)
{
    const int32 step = int32(mnTabHeight) - kFoldersRowOverlap;
    if (mFolderRows.empty() || step <= 0 || int64(y) >= int64(step) * mnRowCount + kFoldersRowOverlap)
        return false;
    const int64 fromFront = int64(mnRowCount) - 1 - y / step;
    const size_t index = size_t(std::clamp<int64>(fromFront, 0, int64(mFolderRows.size()) - 1));
    for (size_t other = 0; other < mFolderRows.size(); ++other)
        if (other != index)
            mFolderRows[other]->ClearSelection();
    MoveToFront(index);
    if (cIHBWin* target = GetNotificationTarget())
        SendMsg(target, cHBMessage::Command, kFoldersNotice, GetID(), 0);
    InvalidateSelfAndParents();
    return false;
}
