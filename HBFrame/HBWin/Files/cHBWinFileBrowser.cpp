/*
 * Turns a current folder, filters and sort order into two lists, a folder hierarchy and the rows
 * of a file list, and keeps track of the selection made in them. Setters store a value and call
 * MarkPending, while folder moves go on to UpdatePath, which settles on an existing folder, tells
 * the notification target and rebuilds both lists. UpdateFileList filters, sorts and then fills
 * the grid, so a grid row number is also an index into mFileListEntries. InitDriveList has to run
 * before InitKnownInitialDirectory and MatchingRoot, since both search mDriveList for roots.
 */
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Files/FileBrowserPaths.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

using namespace FileBrowserPaths;

namespace
{
// The window manager's message that ends a modal run, and the window message
// that asks a parent to delete its child.
constexpr uint32 kBrowserEndModal = 15;
constexpr uint32 kBrowserDeleteChild = 1;
// The most numbered names tried for a new folder.
constexpr int kBrowserMostNewFolders = 256;

// Anything of the name stands in a new folder's way: a file, a folder or a
// link, even one that leads nowhere.
bool BrowserEntryExists(const std::string& path)
{
    struct stat info;
    // lstat looks at a link itself and does not follow it. A lookup that fails for another reason,
    // such as a folder that may not be searched, also counts as free, and creating the folder then
    // decides.
    return ::lstat(path.c_str(), &info) == 0;
}

std::vector<std::string>& BrowserStandardRoots()
{
    // Being local to the function, the list is built on first use, so roots can be added even
    // while other static objects are still being set up.
    static std::vector<std::string> sRoots;
    return sRoots;
}
} // namespace

cHBWinFileBrowser::cHBWinFileBrowser()
{
    // The array has no initialiser in the class, so its values would be undefined without this.
    mbControlEnabled.fill(true);
    // The values are shown, position and width. The columns run icon, empty, name; the extension
    // column keeps its defaults, hidden at position -1.
    mColumns[kColumnIcon] = {true, 0, 10};
    mColumns[kColumnName] = {true, 2, 10};
    mColumns[kColumnEmpty] = {true, 1, 2};
    for (cIHBWinGrid::CellFormat* format :
         {&mNameFieldFormat, &mTypeFieldFormat, &mIconFieldFormat, &mDriveFieldFormat})
        format->mnWrap = 0;
}

cHBWinFileBrowser::~cHBWinFileBrowser() = default;

void cHBWinFileBrowser::AddStandardRoot(const cJXString& folder)
{
    std::string root = Text(folder);
    // "/data/" and "/data" become the same root, so the duplicate test below can compare plain
    // text. "/" shrinks to nothing and is dropped, because InitDriveList adds the file system's
    // root itself.
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    if (!root.empty() && std::find(BrowserStandardRoots().begin(), BrowserStandardRoots().end(), root) ==
                             BrowserStandardRoots().end())
        BrowserStandardRoots().push_back(root);
}

void cHBWinFileBrowser::ClearStandardRoots()
{
    BrowserStandardRoots().clear();
}

const std::vector<std::string>& cHBWinFileBrowser::GetStandardRoots()
{
    return BrowserStandardRoots();
}

bool cHBWinFileBrowser::MarkPending()
{
    // Several setters before one paint cost a single new listing, as they all raise the same mark.
    // The result is true in every case, so that a setter can return this call directly.
    mbUpdatePending = true;
    InvalidateSelfAndParents();
    return true;
}

// ---------------------------------------------------------------------------
// Flags

bool cHBWinFileBrowser::SetFlag(int bits)
{
    if (IsFlagSet(bits))
        return true;
    return SetFlags(int(mnFlags | uint32(bits)));
}

bool cHBWinFileBrowser::ClearFlag(int bits)
{
    // IsFlagSet is true when at least one of the bits is set, so the early return is taken just
    // when there is nothing to clear.
    if (!IsFlagSet(bits))
        return true;
    return SetFlags(int(mnFlags & ~uint32(bits)));
}

bool cHBWinFileBrowser::SetFlags(int flags)
{
    // The exclusive or leaves the bits that differ, so setting the flags to what they already are
    // does no work. mnFlags is stored before the calls below, which read the new value from it.
    const uint32 changed = mnFlags ^ uint32(flags);
    mnFlags = uint32(flags);
    if (changed & kFlagOwnBuffer)
    {
        ApplyBufferFlags();
        InvalidateSelfAndParents();
    }
    else if ((changed & (kFlagShowParentDirectory | kFlagListDirectories | kFlagListFiles)) &&
             cHBWin::GetFlag(Initialized))
        UpdatePath();
    return true;
}

void cHBWinFileBrowser::ApplyBufferFlags()
{
    const bool own = (mnFlags & kFlagOwnBuffer) != 0;
    // Transparency and erasing are the opposite of owning a buffer. PBuff is switched on here but
    // not off again when the flag goes.
    cHBWin::SetFlag(PBuffTrans, !own);
    cHBWin::SetFlag(PBuffErase, !own);
    if (own)
        cHBWin::SetFlag(PBuff, true);
}

bool cHBWinFileBrowser::EndDialog(uint32 result)
{
    // A modal browser is ended through the window manager, which also carries the result;
    // otherwise the parent is asked to delete this child and the result is not passed on. Either
    // way the request travels as a message, and the window is not deleted inside its own call.
    if (cHBWin::GetFlag(Modal))
    {
        cIHBWinMgr* manager = GetWindowManager();
        return manager && manager->HBWinMsgPost(kBrowserEndModal, uint64(AsIHBWin()), result);
    }
    return PostMsg(GetParentWin(), kBrowserDeleteChild, uint64(AsIHBWin()), 0, 0);
}

// ---------------------------------------------------------------------------
// Folders

bool cHBWinFileBrowser::GetDefaultDirectoryLocation(cIHBString& path)
{
    // The default and the current location share one field, so this gives the same text as
    // GetCurrentDirectoryLocation.
    path.Copy(mCurrentDirectory);
    return true;
}

bool cHBWinFileBrowser::GetCurrentDirectoryLocation(cIHBString& path)
{
    path.Copy(mCurrentDirectory);
    return true;
}

bool cHBWinFileBrowser::SetDefaultDirectoryLocation(const cIHBString& path)
{
    const std::string folder = AsFolder(Text(path));
    if (FitsFileSystem(folder) && cJXDirectory::DoesDirectoryExist(Make(folder)))
    {
        mCurrentDirectory = Make(folder);
        return true;
    }
    // A refused path does not leave the old folder in place but goes back to the initial one. If
    // that is still empty, UpdatePath falls back to "/".
    mCurrentDirectory = mKnownInitialDirectory;
    return false;
}

bool cHBWinFileBrowser::SetCurrentDirectoryLocation(const cIHBString& path)
{
    SetDefaultDirectoryLocation(path);
    return MarkPending();
}

bool cHBWinFileBrowser::ChangeDirectory(const cIHBString& path)
{
    // The path is copied to a local string first, so it may be mCurrentDirectory itself. Unlike
    // SetDefaultDirectoryLocation, a failure here leaves the current folder as it was.
    const std::string folder = AsFolder(Text(path));
    if (!FitsFileSystem(folder) || !cJXDirectory::DoesDirectoryExist(Make(folder)))
        return false;
    mCurrentDirectory = Make(folder);
    UpdatePath();
    return true;
}

bool cHBWinFileBrowser::HasParent(const cJXString& folder) const
{
    // For "/home/" the parent is "/", so there is one; for "/" it is empty, and the root therefore
    // has no way up.
    return !Parent(Text(folder)).empty();
}

bool cHBWinFileBrowser::GoToParentDirectory()
{
    const std::string parent = Parent(Text(mCurrentDirectory));
    if (parent.empty())
        return false;
    ChangeDirectory(Make(parent));
    return true;
}

bool cHBWinFileBrowser::SetNewDirectoryName(const cIHBString& name)
{
    // The name is not checked here. An unusable one, such as "a/b", is stored and makes
    // CreateNewDirectory return false.
    mNewDirectoryName.Copy(name);
    return true;
}

bool cHBWinFileBrowser::GetParentDirectoryText(cIHBString& text)
{
    text.Copy(mParentDirectoryText);
    return true;
}

bool cHBWinFileBrowser::SetParentDirectoryText(const cIHBString& text)
{
    mParentDirectoryText.Copy(text);
    return MarkPending();
}

// The new folder's name is the base name, or the base name followed by
// " (n)" for the first free n from 2; the base name is text, never a format.
bool cHBWinFileBrowser::UniqueNewDirectoryName(cJXString& name, cJXString& path) const
{
    const std::string base = Text(mNewDirectoryName);
    const std::string folder = Text(mCurrentDirectory);
    std::string candidate = base;
    // If "New Folder" and "New Folder (2)" exist, n = 2 gives "New Folder (2)", n = 3 gives "New
    // Folder (3)", and the loop ends because that name is free. The highest number tried is 256.
    for (int n = 2; BrowserEntryExists(folder + candidate); ++n)
    {
        if (n > kBrowserMostNewFolders)
            return false;
        candidate = base + " (" + std::to_string(n) + ")";
    }
    // The base name may pass on its own and still become too long with the number added, so the
    // final name is checked again.
    if (!IsEntryName(candidate) || !FitsFileSystem(folder + candidate + "/"))
        return false;
    // The name goes back without '/', as the file list shows it, and the path with '/', as a
    // folder path.
    name = Make(candidate);
    path = Make(folder + candidate + "/");
    return true;
}

bool cHBWinFileBrowser::CreateNewDirectory()
{
    // The base name is checked before it is joined to the folder and looked up, so a '/' or ".."
    // in it cannot point the lookup at another folder.
    if (!IsEntryName(Text(mNewDirectoryName)) || mCurrentDirectory.Strlen() == 0)
        return false;
    cJXString name, path;
    if (!UniqueNewDirectoryName(name, path) || !cJXDirectory::CreateDirectoryA(path))
        return false;
    // The folder itself has not changed, so both lists are rebuilt directly; UpdatePath would also
    // send the folder-changed notice.
    UpdateDirectoryList();
    UpdateFileList();
    if (mpFileList)
    {
        // The row is looked up after the new listing, because sorting decides where the folder
        // lands. A name that is not found gives row 0.
        const int32 row = GetRowOfEntryByName(name);
        mpFileList->ScrollToRow(row);
        if (!mpFileList->IsCellVisible(0, row))
            mpFileList->SetFirstVisibleCell(0, row);
    }
    return true;
}

// Only one folder directly inside the current one can go, and only when it
// is empty.
bool cHBWinFileBrowser::DeleteDirectory(const cIHBString& path)
{
    const std::string folder = Text(mCurrentDirectory);
    std::string target = Text(path);
    // The target has to begin with the current folder and go on after it, so the current folder
    // itself is refused.
    if (folder.empty() || target.size() <= folder.size() || target.compare(0, folder.size(), folder) != 0)
        return false;
    std::string name = target.substr(folder.size());
    if (!name.empty() && name.back() == '/')
        name.pop_back();
    // With "/a/" current, "/a/b/" leaves "b" and passes, while "/a/b/c" leaves "b/c" and "/a/.."
    // leaves "..", which are both refused as entry names.
    if (!IsEntryName(name) || !FitsFileSystem(folder + name))
        return false;
    if (!cJXDirectory::RemoveDirectoryA(Make(folder + name)))
        return false;
    UpdatePath();
    return true;
}

// ---------------------------------------------------------------------------
// Filters

cHBWinFileBrowser::tFilterSet* cHBWinFileBrowser::FilterSet(uint32 set)
{
    const uint32 index = SetIndex(set);
    // The pointer leads into mFilterSets, so it must not be kept across GrowFilterSets, which may
    // move the sets.
    return index < mFilterSets.size() ? &mFilterSets[index] : nullptr;
}

void cHBWinFileBrowser::GrowFilterSets(uint32 set)
{
    const size_t wanted = size_t(SetIndex(set)) + 1;
    // The two vectors are tested separately because ClearFilterList empties the sets alone, so
    // their sizes can differ.
    if (mFilterSets.size() < wanted)
        mFilterSets.resize(wanted);
    if (mFilterSetDescriptions.size() < wanted)
        mFilterSetDescriptions.resize(wanted);
}

bool cHBWinFileBrowser::AddFilter(const cIHBString& pattern, cIHBBuffer* icon, uint32 value, uint32 set)
{
    GrowFilterSets(set);
    auto entry = std::make_unique<FilterListEntry>();
    entry->mnValue = value;
    entry->mpIcon = icon;
    entry->mPattern.Copy(pattern);
    mFilterSets[SetIndex(set)].push_back(std::move(entry));
    return MarkPending();
}

bool cHBWinFileBrowser::AddFilterSetDescription(const cIHBString& text, uint32 set)
{
    GrowFilterSets(set);
    const uint32 index = SetIndex(set);
    mFilterSetDescriptions[index].Copy(text);
    // The combo row is the set's index, which SetCurrentFilterSet relies on when it selects a row.
    if (mpFileType)
        mpFileType->InsertString(text, int(index));
    return true;
}

bool cHBWinFileBrowser::GetFilter(uint32 index, cIHBString& pattern, cIHBBuffer*& icon, uint32& value,
                                  uint32 set)
{
    const tFilterSet* filters = FilterSet(set);
    if (!filters || index >= filters->size())
        return false;
    const FilterListEntry& entry = *(*filters)[index];
    pattern.Copy(entry.mPattern);
    icon = entry.mpIcon;
    value = entry.mnValue;
    return true;
}

bool cHBWinFileBrowser::RemoveFilter(uint32 value, uint32 set)
{
    tFilterSet* filters = FilterSet(set);
    if (!filters)
        return false;
    // Values need not be unique: the first filter with this value goes, and a later one with the
    // same value stays.
    const auto found = std::find_if(filters->begin(), filters->end(),
                                    [value](const auto& entry) { return entry->mnValue == value; });
    if (found == filters->end())
        return false;
    filters->erase(found);
    return MarkPending();
}

bool cHBWinFileBrowser::RemoveFilter(const cIHBString& pattern, uint32 set)
{
    tFilterSet* filters = FilterSet(set);
    if (!filters)
        return false;
    const auto found =
        std::find_if(filters->begin(), filters->end(),
                     [&pattern](const auto& entry) { return entry->mPattern.IsEqual(pattern, true); });
    if (found == filters->end())
        return false;
    filters->erase(found);
    return MarkPending();
}

bool cHBWinFileBrowser::ClearFilterList()
{
    mFilterSets.clear();
    // The old number would point past the emptied list. With no sets left, PassesFilter lets each
    // name through.
    mnCurrentFilterSet = 0;
    return true;
}

bool cHBWinFileBrowser::SetCurrentFilterSet(uint32 set)
{
    // A set exists once a filter or a description was added for it or for a higher number. Unlike
    // AddFilter, this takes the number as it stands and grows nothing.
    if (set >= mFilterSets.size())
        return false;
    mnCurrentFilterSet = set;
    if (mpFileType)
        mpFileType->SetSelection(int(set), false);
    return MarkPending();
}

bool cHBWinFileBrowser::PassesFilter(const cJXString& name) const
{
    // No filters means no restriction, so removing the last filter of a set shows all files again.
    // Otherwise one matching pattern is enough.
    if (mnCurrentFilterSet >= mFilterSets.size() || mFilterSets[mnCurrentFilterSet].empty())
        return true;
    for (const auto& filter : mFilterSets[mnCurrentFilterSet])
        if (WildcardMatch(name, filter->mPattern, false))
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Sorting

bool cHBWinFileBrowser::GetFileSort(uint32& primary, uint32& secondary)
{
    primary = mnFileSortPrimary;
    secondary = mnFileSortSecondary;
    return true;
}

bool cHBWinFileBrowser::SetFileSort(uint32 primary, uint32 secondary)
{
    mnFileSortPrimary = primary;
    mnFileSortSecondary = secondary;
    return MarkPending();
}

bool cHBWinFileBrowser::GetDirectorySort(uint32& sort)
{
    sort = mnDirectorySort;
    return true;
}

bool cHBWinFileBrowser::SetDirectorySort(uint32 sort)
{
    mnDirectorySort = sort;
    return MarkPending();
}

namespace
{
std::string BrowserLower(const cJXString& text)
{
    // MakeLower changes its object, so it works on a copy and the shown name keeps its case.
    cJXString lower(text);
    lower.MakeLower();
    return Text(lower);
}

const cHBWinFileBrowser::FileListEntry& BrowserSortKeys(const cHBWinFileBrowser::FileListEntry& entry)
{
    if (!entry.mbSortKeysMade)
    {
        entry.mSortName = BrowserLower(entry.mName);
        // The extension runs from the last dot and includes it: "A.TAR.GZ" gives ".gz" and
        // ".profile" gives ".profile". A name without a dot has an empty extension, which comes
        // first in ascending order.
        const size_t dot = entry.mSortName.rfind('.');
        entry.mSortExtension = dot == std::string::npos ? std::string() : entry.mSortName.substr(dot);
        entry.mbSortKeysMade = true;
    }
    return entry;
}

// -1, 0 or 1 as a goes before, with or after b under a file key; 0 for an
// unknown key.
int BrowserCompareByKey(const cHBWinFileBrowser::FileListEntry& a, const cHBWinFileBrowser::FileListEntry& b,
                        uint32 key)
{
    // Key 0 is name ascending, 1 name descending, 2 extension ascending and 3 extension
    // descending.
    if (key > 3)
        return 0;
    const bool byExtension = key == 2 || key == 3;
    const int order = byExtension
                          ? BrowserSortKeys(a).mSortExtension.compare(BrowserSortKeys(b).mSortExtension)
                          : BrowserSortKeys(a).mSortName.compare(BrowserSortKeys(b).mSortName);
    // compare may return any positive or negative number, so it is reduced to -1, 0 or 1 before
    // the descending keys negate it.
    const int sign = (order > 0) - (order < 0);
    return (key == 1 || key == 3) ? -sign : sign;
}
} // namespace

bool cHBWinFileBrowser::FileBrowserSortFunction(const FileListEntry& a, const FileListEntry& b,
                                                uint32 primary, uint32 secondary, uint32 directorySort)
{
    // The parent row comes before everything else under any sort. Two parent rows count as equal,
    // since std::sort requires that no row goes before itself.
    if (a.mnType == kEntryParentDirectory)
        return b.mnType != kEntryParentDirectory;
    if (b.mnType == kEntryParentDirectory)
        return false;
    const bool aFile = IsFileKind(a.mnType);
    // Folders and files are never mixed: with directorySort 0 or 1 the folders come first, above 1
    // the files do.
    if (aFile != IsFileKind(b.mnType))
        return directorySort > 1 ? aFile : !aFile;
    // Folders sort by name alone, ascending for 0 and 2 and descending otherwise. The file keys do
    // not affect them.
    if (a.mnType == kEntryDirectory)
        return BrowserCompareByKey(a, b, (directorySort == 0 || directorySort == 2) ? 0 : 1) < 0;
    if (!aFile)
        return false;
    const int first = BrowserCompareByKey(a, b, primary);
    if (primary > 3)
        return false;
    // The secondary key breaks ties. With primary 2 and secondary 0, "b.cpp" goes before "a.txt"
    // by extension, while "a.txt" and "b.txt" tie on ".txt" and the name puts "a.txt" first.
    return first != 0 ? first < 0 : BrowserCompareByKey(a, b, secondary) < 0;
}

// ---------------------------------------------------------------------------
// Selection

bool cHBWinFileBrowser::GetDefaultSelection(uint32& type, cIHBString& name, cIHBString&)
{
    type = mnDefaultSelectionType;
    name.Copy(mDefaultSelectionName);
    return true;
}

bool cHBWinFileBrowser::SetDefaultSelection(uint32 type, const cIHBString& name, const cIHBString& extension)
{
    mnDefaultSelectionType = type;
    mDefaultSelectionName.Copy(name);
    // The extension is joined to the name and not kept apart, so GetDefaultSelection returns both
    // in the name and leaves its third argument alone.
    mDefaultSelectionName.Append(extension);
    return MarkPending();
}

bool cHBWinFileBrowser::GetSelectionInternal(Selection& selection)
{
    selection.mnType = mnSelectionType;
    selection.mnValue = mnSelectionValue;
    // The caller gets pointers to this browser's own strings, not copies, so the next selection
    // changes what they show.
    selection.mpFullPath = &mSelectionFullPath;
    selection.mpDirectory = &mSelectionDirectory;
    selection.mpFileName = &mSelectionFileName;
    return true;
}

bool cHBWinFileBrowser::GetSelection(Selection& selection)
{
    GetSelectionInternal(selection);
    if (!mpFileNameTextEdit)
        return true;
    const cIHBString& typed = mpFileNameTextEdit->GetText();
    // Typed text wins over a selected folder and turns the result into a file: "x.txt" typed with
    // "/a/b/" as the selection's folder gives "/a/b/x.txt". An empty field leaves a folder
    // selection as it is.
    if (selection.mnType == kSelectionFile || typed.Strlen() != 0)
    {
        mSelectionFileName.Copy(typed);
        mSelectionFullPath.Copy(mSelectionDirectory);
        mSelectionFullPath.Append(typed);
        selection.mnType = kSelectionFile;
    }
    return true;
}

bool cHBWinFileBrowser::SetSelection(const cIHBString& path)
{
    const std::string full = Text(path);
    const size_t slash = full.rfind('/');
    // "/a/b/c.txt" splits into "/a/b/" and "c.txt". Only the folder has to exist, so a file yet to
    // be saved can be selected.
    const std::string folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    if (!FitsFileSystem(full) || !cJXDirectory::DoesDirectoryExist(Make(folder)))
        return false;
    mSelectionDirectory = Make(folder);
    mSelectionFileName = Make(full.substr(folder.size()));
    mSelectionFullPath = Make(full);
    mnSelectionType = kSelectionFile;
    mCurrentDirectory = mSelectionDirectory;
    return MarkPending();
}

bool cHBWinFileBrowser::FillSelection(int row, bool keepEditor)
{
    if (row < 0 || size_t(row) >= mFileListEntries.size())
        return false;
    const FileListEntry& entry = *mFileListEntries[size_t(row)];
    const bool file = IsFileKind(entry.mnType);
    if (!file && entry.mnType != kEntryParentDirectory && entry.mnType != kEntryDirectory)
        return false;
    std::string name = Text(entry.mName);
    // Folder names get a closing '/', so the full path follows the folder form. With the default
    // parent text, the parent row in "/a/b/" gives "/a/b/../".
    if (!file && (name.empty() || name.back() != '/'))
        name += '/';
    mnSelectionType =
        file ? kSelectionFile
             : (entry.mnType == kEntryParentDirectory ? kSelectionParentDirectory : kSelectionDirectory);
    mnSelectionValue = file ? entry.mnValue : 0;
    mSelectionDirectory = mCurrentDirectory;
    mSelectionFileName = Make(name);
    mSelectionFullPath = Make(Text(mCurrentDirectory) + name);
    // Choosing a folder leaves the name field alone, so a name typed for saving survives a look
    // through the folders.
    if (file && !keepEditor && mpFileNameTextEdit)
        mpFileNameTextEdit->SetText(entry.mName.Data(), entry.mName.Strlen(), false);
    return true;
}

void cHBWinFileBrowser::SendSelection(uint32 notice)
{
    Selection selection;
    GetSelectionInternal(selection);
    // The message carries the address of a local object, which is valid only until SendMsg
    // returns. The receiver has to copy what it wants to keep.
    SendMsg(GetNotificationTarget(), notice, GetID(), uint64(&selection), 0);
}

bool cHBWinFileBrowser::HandleSelectionChange(int row)
{
    if (!FillSelection(row, false))
        return false;
    mnSelectedRow = row;
    SendSelection(kNoticeSelectionChanged);
    return true;
}

// A file double-clicked without a click first still fills the name field,
// which the selection is read from.
bool cHBWinFileBrowser::HandleSelectionDoubleClick(int row)
{
    if (!FillSelection(row, false))
        return false;
    SendSelection(kNoticeDoubleClick);
    return true;
}

bool cHBWinFileBrowser::HandleFileListDoubleClick(int row)
{
    if (row < 0 || size_t(row) >= mFileListEntries.size())
        return false;
    const FileListEntry& entry = *mFileListEntries[size_t(row)];
    // ChangeDirectory rebuilds the list and destroys this entry. The path is therefore put
    // together before the call, and entry must not be used after it.
    if (entry.mnType == kEntryDirectory)
        ChangeDirectory(Make(Text(mCurrentDirectory) + Text(entry.mName) + "/"));
    else if (entry.mnType == kEntryParentDirectory)
        GoToParentDirectory();
    return true;
}

bool cHBWinFileBrowser::ClearFileList()
{
    mFileListEntries.clear();
    return true;
}

bool cHBWinFileBrowser::ClearDirectoryList()
{
    // This removes the roots as well as the levels, so InitDriveList has to run again before a
    // root can be matched.
    mDriveList.clear();
    return true;
}

// ---------------------------------------------------------------------------
// The folder hierarchy

bool cHBWinFileBrowser::InitDriveList()
{
    std::vector<std::pair<std::string, uint32>> roots;
    if (const char* home = std::getenv("HOME"); home && *home)
        roots.emplace_back(home, kIconDirectory);
    for (const std::string& root : BrowserStandardRoots())
        roots.emplace_back(root, kIconDirectory);
    // The file system's root is kept as an empty name. Adding '/' to a root's name then gives a
    // correct folder path for all of them, "/" included.
    roots.emplace_back(std::string(), kIconFixedDrive);
    for (auto& [path, icon] : roots)
    {
        while (!path.empty() && path.back() == '/')
            path.pop_back();
        auto entry = std::make_unique<DriveListEntry>();
        entry->mName = Make(path);
        // The entry borrows the pointer that mpIcons holds at this moment and does not follow a
        // later change of the icon.
        entry->mpIcon = mpIcons[icon];
        mDriveList.push_back(std::move(entry));
    }
    return true;
}

// The first root that exists; the file system's root otherwise.
bool cHBWinFileBrowser::InitKnownInitialDirectory()
{
    for (const auto& entry : mDriveList)
    {
        const std::string folder = Text(entry->mName) + "/";
        if (entry->mnType == kDriveRoot && cJXDirectory::DoesDirectoryExist(Make(folder)))
        {
            mKnownInitialDirectory = Make(folder);
            return true;
        }
    }
    mKnownInitialDirectory = "/";
    return true;
}

// The index of the root that holds the current folder most closely, or -1.
int32 cHBWinFileBrowser::MatchingRoot() const
{
    const std::string folder = Text(mCurrentDirectory);
    int32 best = -1;
    size_t bestLength = 0;
    int32 index = 0;
    for (const auto& entry : mDriveList)
    {
        const std::string root = Text(entry->mName);
        // The '/' after the root matters: "/home/u" holds "/home/u/docs/" but not "/home/user2/".
        // The empty root holds "/" and the absolute paths below it, and loses to a longer match.
        const bool holds = folder == root + "/" || IsBelow(folder, root);
        if (entry->mnLevel == 0 && holds && (best < 0 || root.size() > bestLength))
        {
            best = index;
            bestLength = root.size();
        }
        ++index;
    }
    return best;
}

bool cHBWinFileBrowser::UpdateDirectoryList()
{
    // Just the roots stay, so the index MatchingRoot returns counts roots alone and the old levels
    // cannot pile up.
    mDriveList.remove_if([](const auto& entry) { return entry->mnLevel != 0; });
    mnDriveListColumns = 2;
    mnDriveListLevel = 0;
    const int32 root = MatchingRoot();
    if (root < 0)
        return true;
    auto at = std::next(mDriveList.begin(), root + 1);
    // For the root "/home/u" and the folder "/home/u/docs/a/" this leaves "/docs/a/", whose levels
    // are "docs" and "a".
    const std::string below = Text(mCurrentDirectory).substr(Text((*std::prev(at))->mName).size());
    int32 level = 0;
    for (const std::string& name : Levels(below))
    {
        auto entry = std::make_unique<DriveListEntry>();
        entry->mName = Make(name);
        entry->mnType = kDriveLevel;
        entry->mpIcon = mpIcons[kIconDirectory];
        entry->mnLevel = ++level;
        // Inserting into a std::list keeps at valid and places the entry before it, so the levels
        // follow their root from shallowest to deepest.
        mDriveList.insert(at, std::move(entry));
        ++mnDriveListColumns;
    }
    // This is the row of the current folder: root 0 with two levels below it gives row 2.
    mnDriveListLevel = root + level;
    ShowFolderField();
    return true;
}

bool cHBWinFileBrowser::HandleDriveListClick(int row)
{
    if (row == mnDriveListLevel)
        return true;
    std::string folder = Text(mCurrentDirectory);
    int index = 0;
    // A root restarts the path and a level extends it. With the rows "/home/u", "docs", "a" and
    // the empty root, row 1 gives "/home/u/docs/", and row 3 discards what was gathered and gives
    // "/".
    for (auto entry = mDriveList.begin(); entry != mDriveList.end() && index <= row; ++entry, ++index)
    {
        if ((*entry)->mnLevel == 0)
            folder = Text((*entry)->mName) + "/";
        else
            folder += Text((*entry)->mName) + "/";
    }
    mCurrentDirectory = Make(folder);
    return UpdatePath();
}

// ---------------------------------------------------------------------------
// Listing

bool cHBWinFileBrowser::IsListableFolder(const cJXString& folder)
{
    return folder.Strlen() != 0 && FitsFileSystem(Text(folder)) && cJXDirectory::DoesDirectoryExist(folder);
}

// The list always shows an existing folder, whose path the names join: the
// current one, else the known initial one, else the root.
bool cHBWinFileBrowser::UpdatePath()
{
    if (!IsListableFolder(mCurrentDirectory))
        mCurrentDirectory =
            IsListableFolder(mKnownInitialDirectory) ? mKnownInitialDirectory : cJXString("/");
    // The notice goes out before the lists are rebuilt, so a receiver sees the new path beside the
    // old rows. The cast fixes which base pointer the number stands for, as the receiver can only
    // turn it back into that type.
    SendMsg(GetNotificationTarget(), kNoticeFolderChanged, GetID(),
            uint64(static_cast<cIHBString*>(&mCurrentDirectory)), 0);
    UpdateDirectoryList();
    UpdateFileList();
    return true;
}

bool cHBWinFileBrowser::ListDirectories(cJXDirectory& lister)
{
    std::list<cJXString> names;
    lister.ReadDirectoryDirectoryEntriesIntoStringList(names, 0);
    cJXDirectory::AlphabetizeEntryList(names);
    const bool hasParent = HasParent(mCurrentDirectory);
    if (hasParent && (mnFlags & kFlagShowParentDirectory))
    {
        auto entry = std::make_unique<FileListEntry>();
        entry->mnType = kEntryParentDirectory;
        entry->mName = mParentDirectoryText;
        mFileListEntries.push_back(std::move(entry));
    }
    if (mpParentDirectoryButton)
        mpParentDirectoryButton->AsIHBWin()->SetFlag(Enabled, hasParent);
    for (const cJXString& name : names)
    {
        auto entry = std::make_unique<FileListEntry>();
        entry->mnType = kEntryDirectory;
        entry->mName = name;
        mFileListEntries.push_back(std::move(entry));
    }
    return true;
}

void cHBWinFileBrowser::ListFiles(cJXDirectory& lister)
{
    std::list<cJXString> names;
    lister.ReadDirectoryFileEntriesIntoStringList(names);
    for (const cJXString& name : names)
    {
        // Filters apply to files alone; ListDirectories adds folders without asking them.
        if (!PassesFilter(name))
            continue;
        auto entry = std::make_unique<FileListEntry>();
        entry->mnType = kEntryFile;
        entry->mName = name;
        mFileListEntries.push_back(std::move(entry));
    }
}

bool cHBWinFileBrowser::UpdateFileList()
{
    if (mpFileList)
    {
        mpFileList->ClearSelection();
        mpFileList->ClearAllCells();
    }
    ClearFileList();
    cJXDirectory lister(mCurrentDirectory, true, false, false);
    if (mnFlags & kFlagListDirectories)
        ListDirectories(lister);
    if (mnFlags & kFlagListFiles)
        ListFiles(lister);
    // The rows are sorted before the cells are filled, because the handlers later use a grid row
    // as an index into this vector.
    std::sort(
        mFileListEntries.begin(), mFileListEntries.end(),
        FileListEntry_SortClass{mnFileSortPrimary, mnFileSortSecondary, mnDirectorySort, mpSortFunction});
    // The first matching row after sorting is chosen, or row 0 if nothing matches.
    int32 chosen = 0;
    for (size_t row = 0; row < mFileListEntries.size(); ++row)
        if (IsDefaultSelection(*mFileListEntries[row]))
        {
            chosen = int32(row);
            break;
        }
    FillFileListCells();
    SelectDefaultRow(chosen);
    return true;
}

bool cHBWinFileBrowser::IsDefaultSelection(const FileListEntry& entry) const
{
    const bool wanted = (entry.mnType == kEntryDirectory && mnDefaultSelectionType == kSelectionDirectory) ||
                        (IsFileKind(entry.mnType) && mnDefaultSelectionType == kSelectionFile);
    if (!wanted)
        return false;
    // Without a wanted name, the first entry of the wanted kind will do. Otherwise case is
    // ignored, so "README.TXT" matches "readme.txt".
    return mDefaultSelectionName.Strlen() == 0 ||
           BrowserLower(entry.mName) == BrowserLower(mDefaultSelectionName);
}
