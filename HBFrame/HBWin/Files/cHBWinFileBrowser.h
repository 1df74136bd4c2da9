/*
 * Declares the browser window with its row types, the operations a subclass can replace and the
 * state they share. mCurrentDirectory drives both lists: mDriveList holds the roots, with the
 * current folder's levels placed after the root that contains it, and mFileListEntries holds the
 * rows of that folder. Grid rows index these lists directly, so cells and entries have to be
 * rebuilt together. The model works without its controls, whose pointers are tested before use.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Files/cIHBWinFileBrowser.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

// The declarations below use the type by reference alone, so the header needs no definition of it.
class cJXDirectory;

// The file browser (see cIHBWinFileBrowser). What it lists is worked out
// lazily: setters mark an update, the next paint (or Refresh) lays out and
// re-lists. Folder moves, folder creation and removal and the double-click
// and folder-field handlers re-list at once.
class cHBWinFileBrowser : public cJXAddedFaces<cHBWinFileBrowser, cHBWin, cIHBWinFileBrowser>
{
public:
    // Entry kinds of the file list; the low four bits group them (2 folders,
    // 3 files).
    enum EntryKind : uint32
    {
        kEntryParentDirectory = 0xBAA88501,
        kEntryDirectory = 0xBAA88502,
        kEntryFile = 0xBAA88503,
        // 0xBAA88513 & 0xF is 3, as for kEntryFile, so IsFileKind treats both as files in sorting
        // and selecting.
        kEntryFile2 = 0xBAA88513,
    };
    // Drive-list entry types: a root, and a folder level below one.
    static constexpr uint32 kDriveRoot = 0;
    // InitKnownInitialDirectory skips entries of this type, because their name is a single folder
    // name and not a full path.
    static constexpr uint32 kDriveLevel = 5;
    static constexpr int32 kDefaultWidth = 396;
    static constexpr int32 kDefaultHeight = 236;

    // One row of the file list; its index in mFileListEntries is its row in the grid.
    struct FileListEntry
    {
        uint32 mnType = kEntryFile;
        uint32 mnValue = 0;
        cIHBBuffer* mpIcon = nullptr; // not owned
        // Folder names are kept without a closing '/', which is added when a path is built. The
        // parent row holds its display text here.
        cJXString mName;
        // The lower-cased name and extension the sort compares, worked out
        // on first use so that a sort lowers each name once.
        mutable bool mbSortKeysMade = false;
        // Valid once mbSortKeysMade is true. Changing mName after that has to clear the mark, or
        // sorting goes on with the old name.
        mutable std::string mSortName;
        mutable std::string mSortExtension;
    };
    struct FilterListEntry
    {
        // The caller's own number for the filter, by which RemoveFilter can find it again.
        uint32 mnValue = 0;
        cJXAutoRefCount<cIHBBuffer> mpIcon;
        cJXString mPattern;
    };
    struct DriveListEntry
    {
        // A root holds its full path without the closing '/', so the file system's root is empty.
        // A level holds one folder name.
        cJXString mName;
        uint32 mnType = kDriveRoot;
        cIHBBuffer* mpIcon = nullptr; // not owned
        // 0 for a root, then 1, 2 and so on for the folders below it. UpdateDirectoryList removes
        // the entries whose level is not 0.
        int32 mnLevel = 0;
    };
    using tSortFunction = bool (*)(const FileListEntry& a, const FileListEntry& b, uint32 primary,
                                   uint32 secondary, uint32 directorySort);
    // Lets std::sort order the owning pointers by what they point to. UpdateFileList fills the
    // fields in braces by position, so swapping two of the sort fields here would silently swap
    // their meaning.
    struct FileListEntry_SortClass
    {
        uint32 mnFileSortPrimary;
        uint32 mnFileSortSecondary;
        uint32 mnDirectorySort;
        tSortFunction mpSortFunction;
        bool operator()(const std::unique_ptr<FileListEntry>& a,
                        const std::unique_ptr<FileListEntry>& b) const
        {
            return mpSortFunction(*a, *b, mnFileSortPrimary, mnFileSortSecondary, mnDirectorySort);
        }
    };
    struct FileListColumn
    {
        bool mbShown = false;
        // -1 stands for a column that has no place in the row.
        int32 mnPosition = -1;
        uint32 mnWidth = 10;
    };

    cHBWinFileBrowser();

    // Folders every browser offers in its folder field besides the user's
    // home and the file system's root, e.g. the game's own; kept for the
    // process.
    static void AddStandardRoot(const cJXString& folder);
    static void ClearStandardRoots();
    // Without their closing '/'.
    static const std::vector<std::string>& GetStandardRoots();
    // A true strict weak order of the rows; see FileListEntry_SortClass.
    static bool FileBrowserSortFunction(const FileListEntry& a, const FileListEntry& b, uint32 primary,
                                        uint32 secondary, uint32 directorySort);
    // Cuts text to what fits in width with the font, ending in the ellipsis.
    static void FitStringIntoWidth(cJXString& text, uint32 width, cIHBFont* font);

    cIHBWin* AsIHBWin() override { return this; }

    // cIHBWinFileBrowser
    bool EndDialog(uint32 result) override;
    bool SetFlag(int bits) override;
    bool SetFlags(int flags) override;
    bool ClearFlag(int bits) override;
    // One set bit of several is enough for true, so a mask of two flags does not ask whether both
    // are set.
    bool IsFlagSet(int bits) override { return (mnFlags & uint32(bits)) != 0; }
    int GetFlags() override { return int(mnFlags); }
    cIHBWin* GetChildControl(uint32 id) override { return GetChildWindowFromID(id); }
    bool EnableChildControl(uint32 id, bool enable) override;
    bool SetIconBuffer(uint32 type, cIHBBuffer* image) override;
    bool SetButtonBuffer(uint32 type, cIHBBuffer* image) override;
    bool GetDefaultDirectoryLocation(cIHBString& path) override;
    bool SetDefaultDirectoryLocation(const cIHBString& path) override;
    bool GetCurrentDirectoryLocation(cIHBString& path) override;
    bool SetCurrentDirectoryLocation(const cIHBString& path) override;
    bool GetSelection(Selection& selection) override;
    bool SetSelection(const cIHBString& path) override;
    bool GetFilter(uint32 index, cIHBString& pattern, cIHBBuffer*& icon, uint32& value, uint32 set) override;
    bool AddFilter(const cIHBString& pattern, cIHBBuffer* icon, uint32 value, uint32 set) override;
    bool AddFilterSetDescription(const cIHBString& text, uint32 set) override;
    bool RemoveFilter(uint32 value, uint32 set) override;
    bool RemoveFilter(const cIHBString& pattern, uint32 set) override;
    // Goes through the virtual ClearFilterList, so a subclass that replaces that operation changes
    // this one too.
    bool RemoveAllFilters() override { return ClearFilterList(); }
    bool SetCurrentFilterSet(uint32 set) override;
    bool GetDefaultSelection(uint32& type, cIHBString& name, cIHBString& extension) override;
    bool SetDefaultSelection(uint32 type, const cIHBString& name, const cIHBString& extension) override;
    bool SetNewDirectoryName(const cIHBString& name) override;
    bool GoToParentDirectory() override;
    bool ChangeDirectory(const cIHBString& path) override;
    bool CreateNewDirectory() override;
    bool DeleteDirectory(const cIHBString& path) override;
    bool GetFileSort(uint32& primary, uint32& secondary) override;
    bool SetFileSort(uint32 primary, uint32 secondary) override;
    bool GetDirectorySort(uint32& sort) override;
    bool SetDirectorySort(uint32 sort) override;
    bool GetFileListLayout(uint32* kinds, uint32& count) override;
    bool SetFileListLayout(const uint32* kinds, uint32 count) override;
    bool GetFileListLayout(uint32& first, uint32& second, uint32& third) override;
    bool SetFileListLayout(uint32 first, uint32 second, uint32 third) override;
    cIHBFont* GetNameFieldFont() override { return mNameFieldFormat.mpFont; }
    uint32 GetNameFieldColors(int index) override { return FieldColor(mNameFieldFormat, index); }
    int GetNameFieldAlignment() override { return mNameFieldFormat.mnHorzAlign; }
    bool SetNameFieldFont(cIHBFont* font) override { return SetFieldFont(mNameFieldFormat, font); }
    bool SetNameFieldColors(int index, uint32 native) override
    {
        return SetFieldColor(mNameFieldFormat, index, native);
    }
    bool SetNameFieldAlignment(int alignment) override
    {
        return SetFieldAlignment(mNameFieldFormat, alignment);
    }
    cIHBFont* GetTypeFieldFont() override { return mTypeFieldFormat.mpFont; }
    uint32 GetTypeFieldColors(int index) override { return FieldColor(mTypeFieldFormat, index); }
    int GetTypeFieldAlignment() override { return mTypeFieldFormat.mnHorzAlign; }
    bool SetTypeFieldFont(cIHBFont* font) override { return SetFieldFont(mTypeFieldFormat, font); }
    bool SetTypeFieldColors(int index, uint32 native) override
    {
        return SetFieldColor(mTypeFieldFormat, index, native);
    }
    bool SetTypeFieldAlignment(int alignment) override
    {
        return SetFieldAlignment(mTypeFieldFormat, alignment);
    }
    cIHBFont* GetDriveFieldFont() override { return mDriveFieldFormat.mpFont; }
    uint32 GetDriveFieldColors(int index) override { return FieldColor(mDriveFieldFormat, index); }
    int GetDriveFieldAlignment() override { return mDriveFieldFormat.mnHorzAlign; }
    bool SetDriveFieldFont(cIHBFont* font) override { return SetFieldFont(mDriveFieldFormat, font); }
    bool SetDriveFieldColors(int index, uint32 native) override
    {
        return SetFieldColor(mDriveFieldFormat, index, native);
    }
    bool SetDriveFieldAlignment(int alignment) override
    {
        return SetFieldAlignment(mDriveFieldFormat, alignment);
    }
    uint32 GetIconColumnWidth() override { return mColumns[kColumnIcon].mnWidth; }
    bool SetIconColumnWidth(uint32 width) override
    {
        return SetPending(mColumns[kColumnIcon].mnWidth, width);
    }
    uint32 GetTypeColumnWidth() override { return mColumns[kColumnExtension].mnWidth; }
    bool SetTypeColumnWidth(uint32 width) override
    {
        return SetPending(mColumns[kColumnExtension].mnWidth, width);
    }
    uint32 GetRowHeight() override { return mnRowHeight; }
    bool SetRowHeight(uint32 height) override { return SetPending(mnRowHeight, height); }
    bool GetLineGrid(bool& on, uint32& native) override;
    bool SetLineGrid(bool on, uint32 native) override;
    bool GetColumnGrid(bool& on, uint32& native) override;
    bool SetColumnGrid(bool on, uint32 native) override;
    bool GetHighlightColor(uint32& text, uint32& back) override;
    bool SetHighlightColor(uint32 text, uint32 back) override;
    bool GetGutters(uint32& a, uint32& b, uint32& c) override;
    bool SetGutters(uint32 a, uint32 b, uint32 c) override;
    cIHBFont* GetDefaultFont() override { return mpDefaultFont; }
    bool SetDefaultFont(cIHBFont* font) override;
    bool GetParentDirectoryText(cIHBString& text) override;
    bool SetParentDirectoryText(const cIHBString& text) override;
    bool GetOutlineUse() override { return mbOutlineUse; }
    bool SetOutlineUse(bool use) override;
    uint32 GetDriveListSize() override { return mnDriveListSize; }
    bool SetDriveListSize(uint32 rows) override;
    uint32 GetBackgroundColor() override;
    bool SetBackgroundColor(uint32 native) override;
    cIHBBuffer* GetBackgroundImage() override { return mpBackgroundImage; }
    bool SetBackgroundImage(cIHBBuffer* image) override;
    // The stored value is the opposite of the question, and as it starts false, a new browser
    // reports a transparent background.
    bool GetBackgroundTransparent() override { return !mbBackgroundShown; }
    bool SetBackgroundTransparent(bool transparent) override;
    bool Refresh() override { return HBPaint(); }

    // The window
    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    // Passes on to the version with four numbers, so a subclass that overrides that one handles
    // both forms.
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    bool HBPaint() override;
    bool DoMessage(cHBMessage& message) override;
    using cHBWin::SetFlag;

    // Class operations subclasses may change.
    virtual bool GetSelectionInternal(Selection& selection);
    virtual bool AddControls();
    // The base class places nothing and reports success, which leaves the step free for a
    // subclass.
    virtual bool LayoutControls() { return true; }
    virtual bool InitDriveList();
    // Picks from the roots that InitDriveList has put into mDriveList, so it has to run after it.
    virtual bool InitKnownInitialDirectory();
    // Repairs the current folder first and sends its notice, then updates the hierarchy and the
    // files. An override has to keep mCurrentDirectory an existing folder path, because names are
    // joined to it.
    virtual bool UpdatePath();
    virtual bool UpdateFileList();
    virtual bool UpdateDirectoryList();
    virtual bool PullDriveListDown();
    virtual bool PullDriveListUp();
    virtual bool HandleFileListDoubleClick(int row);
    virtual bool HandleDriveListClick(int row);
    virtual bool HandleSelectionChange(int row);
    virtual bool HandleSelectionDoubleClick(int row);
    // Drops the entries but not the grid's cells, which UpdateFileList clears just before.
    virtual bool ClearFileList();
    virtual bool ClearDirectoryList();
    virtual bool ClearFilterList();

    // What the model holds, for owners and tests.
    const std::vector<std::unique_ptr<FileListEntry>>& GetFileListEntries() const { return mFileListEntries; }
    const std::list<std::unique_ptr<DriveListEntry>>& GetDriveList() const { return mDriveList; }
    // A position in the list and not a depth: it counts the roots in front of the current folder
    // as well.
    int32 GetDriveListLevel() const { return mnDriveListLevel; }
    const cJXString& GetKnownInitialDirectory() const { return mKnownInitialDirectory; }
    bool IsUpdatePending() const { return mbUpdatePending; }
    cIHBWinGrid* GetFileListGrid() { return mpFileList; }
    cIHBWinGrid* GetDriveDropList() { return mpDriveDropList; }
    // The row whose name cell reads name, or 0.
    int32 GetRowOfEntryByName(const cJXString& name);

protected:
    // Protected, so outside code can neither delete a browser directly nor create one on the
    // stack.
    ~cHBWinFileBrowser() override;

private:
    using tFilterSet = std::vector<std::unique_ptr<FilterListEntry>>;

    // Model helpers.
    static bool IsFileKind(uint32 kind) { return (kind & 0xF) == 3; }
    bool MarkPending();
    // T is deduced from both arguments, so the field and the value must have exactly the same
    // type; an int for a uint32 field does not compile.
    template <class T> bool SetPending(T& field, T value)
    {
        field = value;
        return MarkPending();
    }
    // Null for a set that does not exist yet. Lookups and removals use this and so never create a
    // set.
    tFilterSet* FilterSet(uint32 set);
    // kCurrentFilterSet stands for whichever set is current at the time of the call; any other
    // number is taken as an index.
    uint32 SetIndex(uint32 set) const { return set == kCurrentFilterSet ? mnCurrentFilterSet : set; }
    void GrowFilterSets(uint32 set);
    bool PassesFilter(const cJXString& name) const;
    bool HasParent(const cJXString& folder) const;
    static bool IsListableFolder(const cJXString& folder);
    bool ListDirectories(cJXDirectory& lister);
    void ListFiles(cJXDirectory& lister);
    // Returns false and changes nothing for a row out of range or an unknown entry kind.
    // keepEditor protects the text in the name field.
    bool FillSelection(int row, bool keepEditor);
    void SendSelection(uint32 notice);
    bool UniqueNewDirectoryName(cJXString& name, cJXString& path) const;
    int32 MatchingRoot() const;
    bool IsDefaultSelection(const FileListEntry& entry) const;

    // Window helpers.
    static uint32 FieldColor(const cIHBWinGrid::CellFormat& format, int index);
    bool SetFieldFont(cIHBWinGrid::CellFormat& format, cIHBFont* font);
    bool SetFieldColor(cIHBWinGrid::CellFormat& format, int index, uint32 native);
    bool SetFieldAlignment(cIHBWinGrid::CellFormat& format, int alignment);
    void ApplyBufferFlags();
    // The control ids have to follow one another from kDriveList. There is no range check, so an
    // id below kDriveList or past the last control would read outside the array.
    bool IsControlEnabled(uint32 id) const { return mbControlEnabled[id - kDriveList]; }
    template <class I, class tControl, auto... tArgs>
    bool MakeControl(cJXAutoRefCount<I>& control, uint32 id, const cJXRect& area);
    void ForgetControl(uint32 id);
    void AddDriveField();
    void AddDriveListButton();
    void AddFileList();
    void AddDirectoryButtons();
    void AddFileNameTextEdit();
    void AddFileType();
    void AddDialogButtons();
    void AddTexts();
    void SetupListGrid(cIHBWinGrid* grid, uint32 outline);
    void ShowFolderField();
    void FillFileListCells();
    void FillFileListRow(int32 row, const FileListEntry& entry, uint32 nameWidth);
    void SelectDefaultRow(int32 row);
    void FillDropList(int32 shown);
    cJXString FittedName(const cJXString& name, uint32 width, cIHBFont* font) const;
    bool HandleGridNotice(cHBMessage& message);
    bool HandleCommand(cHBMessage& message);
    bool LoadDefaultIcon(uint32 type);
    void LoadButtonImages();
    void PaintBackground();
    bool IsFrom(const cHBMessage& message, cIHBWinGrid* grid) const;

    // Model
    std::vector<std::unique_ptr<FileListEntry>> mFileListEntries;
    // Indexed by set number. Entries are held by pointer, so they stay where they are in memory
    // when a set grows.
    std::vector<tFilterSet> mFilterSets;
    std::vector<cJXString> mFilterSetDescriptions;
    uint32 mnCurrentFilterSet = 0;
    // 0 is name ascending, 1 name descending, 2 extension ascending and 3 extension descending. A
    // primary key above 3 leaves the files without an order, and the secondary key is then not
    // used.
    uint32 mnFileSortPrimary = 0;
    uint32 mnFileSortSecondary = 2;
    // 0 and 1 put folders before files, 2 and 3 after them. The even values sort folders
    // ascending, the odd ones descending.
    uint32 mnDirectorySort = 0;
    // Whatever is put here has to be a strict weak order, because std::sort has undefined
    // behaviour with anything else.
    tSortFunction mpSortFunction = &FileBrowserSortFunction;
    // A list and not a vector, since UpdateDirectoryList keeps using one iterator while it inserts
    // in front of it.
    std::list<std::unique_ptr<DriveListEntry>> mDriveList;
    int32 mnDriveListLevel = 0;
    // Two plus the number of levels below the matching root, so "/home/u/docs/a/" under "/home/u"
    // gives 4.
    uint32 mnDriveListColumns = 0;
    uint32 mnFlags = kFlagShowParentDirectory | kFlagListDirectories | kFlagListFiles;
    // A folder path with its closing '/', to which entry names are added without a separator. It
    // may be empty or out of date until UpdatePath has run.
    cJXString mCurrentDirectory;
    cJXString mKnownInitialDirectory;
    uint32 mnDefaultSelectionType = 0;
    cJXString mDefaultSelectionName;
    // This text is shown and also becomes part of the selected path. Going up depends on the
    // entry's type instead, so another text does not break it.
    cJXString mParentDirectoryText{".."};
    cJXString mNewDirectoryName{"New Folder"};
    int32 mnSelectedRow = 0;
    uint32 mnSelectionType = 0;
    uint32 mnSelectionValue = 0;
    // These three strings are what a Selection points to, so they are reused from one selection to
    // the next.
    cJXString mSelectionFullPath;
    cJXString mSelectionDirectory;
    cJXString mSelectionFileName;
    bool mbUpdatePending = false;

    // Window
    std::array<bool, kControlCount> mbControlEnabled;
    // This and the other control pointers may be null, and the model's methods test them before
    // use.
    cJXAutoRefCount<cIHBWinGrid> mpDriveList;
    cJXAutoRefCount<cIHBWinGrid> mpDriveDropList;
    cJXAutoRefCount<cIHBWinBtn> mpDriveListButton;
    cJXAutoRefCount<cIHBWinBtn> mpParentDirectoryButton;
    cJXAutoRefCount<cIHBWinBtn> mpCreateDirectoryButton;
    cJXAutoRefCount<cIHBWinGrid> mpFileList;
    cJXAutoRefCount<cIHBWinTextEdit> mpFileNameTextEdit;
    // Its rows match the indices of mFilterSets, which AddFilterSetDescription and
    // SetCurrentFilterSet both depend on.
    cJXAutoRefCount<cIHBWinCombo> mpFileType;
    cJXAutoRefCount<cIHBWinBtn> mpOKButton;
    cJXAutoRefCount<cIHBWinBtn> mpCancelButton;
    cJXAutoRefCount<cIHBWinText> mpDirectoryText;
    cJXAutoRefCount<cIHBWinText> mpFileNameText;
    cJXAutoRefCount<cIHBWinText> mpFileTypeText;
    // Indexed by the kind of column, not by its place on screen, which is held in mnPosition.
    std::array<FileListColumn, kColumnKindCount> mColumns;
    uint32 mnColumnCount = 0;
    uint32 mnRowHeight = 20;
    uint32 mnDriveListSize = 8;
    cIHBWinGrid::CellFormat mNameFieldFormat;
    cIHBWinGrid::CellFormat mTypeFieldFormat;
    cIHBWinGrid::CellFormat mIconFieldFormat;
    cIHBWinGrid::CellFormat mDriveFieldFormat;
    cJXAutoRefCount<cIHBFont> mpDefaultFont;
    // The folder hierarchy's entries borrow plain pointers from here, so an image replaced here
    // must outlive the entries that still show it.
    std::array<cJXAutoRefCount<cIHBBuffer>, kIconCount> mpIcons;
    std::array<cJXAutoRefCount<cIHBBuffer>, kButtonCount> mpButtonImages;
    uint32 mnLineGridColor = 0;
    uint32 mnColumnGridColor = 0;
    bool mbOutlineUse = false;
    bool mbBackgroundShown = false;
    uint32 mnBackgroundColor = 0xFFFFFFFF;
    cJXAutoRefCount<cIHBBuffer> mpBackgroundImage;
    uint32 mnScrollBarWidth = 20;
    std::array<uint32, 3> mnGutters{};
};
