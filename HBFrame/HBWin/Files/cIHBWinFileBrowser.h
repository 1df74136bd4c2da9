#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBFont;
class cIHBString;
class cIHBWin;

// The in-game file open and save dialog: a folder field, a file list, a
// file-name field, a file-type choice and OK and Cancel. Folder paths end
// with '/'. It reports to its notification target with window messages whose
// type is the notice code (kNotice...), and passes on the commands of its OK
// and Cancel buttons unchanged.
class cIHBWinFileBrowser : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3AA52E64;
    static constexpr uint32 kCLSID = 0x1AA52EA4;

    // Notices: data 1 the browser's window ID, data 2 a pointer valid during
    // the call (a Selection, or the current folder as a cIHBString).
    static constexpr uint32 kNoticeSelectionChanged = 0x7ABE7203;
    static constexpr uint32 kNoticeDoubleClick = 0x7ABE7204;
    static constexpr uint32 kNoticeFolderChanged = 0x7ABE7205;

    // IDs of the child controls.
    enum ControlID : uint32
    {
        kDriveList = 0xBAA55D50,
        kDriveDropList = 0xBAA55D51,
        kDriveListButton = 0xBAA55D52,
        kParentDirectoryButton = 0xBAA55D53,
        kCreateDirectoryButton = 0xBAA55D54,
        kFileList = 0xBAA55D55,
        kFileNameTextEdit = 0xBAA55D56,
        kFileType = 0xBAA55D57,
        kOKButton = 0xBAA55D58,
        kCancelButton = 0xBAA55D59,
        kDirectoryText = 0xBAA55D5A,
        kFileNameText = 0xBAA55D5B,
        kFileTypeText = 0xBAA55D5C,
    };
    static constexpr uint32 kControlCount = 13;

    // Browser flags.
    enum tFlag : int
    {
        kFlagShowParentDirectory = 0x1,
        kFlagOwnBuffer = 0x2,
        kFlagListDirectories = 0x4,
        kFlagListFiles = 0x8,
    };

    enum IconType : uint32
    {
        kIconParentDirectory = 0,
        kIconDirectory = 1,
        kIconFile = 2,
        kIconFixedDrive = 3,
        kIconNetworkDrive = 4,
        kIconDiscDrive = 5,
        kIconRemovableDrive = 6,
        kIconCount = 7,
    };
    enum ButtonType : uint32
    {
        kButtonOK = 0,
        kButtonCancel = 1,
        kButtonParentDirectory = 2,
        kButtonCreateDirectory = 3,
        kButtonCount = 4,
    };
    // Kinds of the file list's columns.
    enum ColumnKind : uint32
    {
        kColumnIcon = 0,
        kColumnName = 1,
        kColumnExtension = 2,
        kColumnEmpty = 5,
        kColumnKindCount = 6,
    };
    // Kinds of selection.
    enum SelectionType : uint32
    {
        kSelectionParentDirectory = 0,
        kSelectionDirectory = 1,
        kSelectionFile = 2,
    };
    // The current set of filters, wherever a set index is asked for.
    static constexpr uint32 kCurrentFilterSet = 0xFFFFFFFF;

    // The strings belong to the browser and stay valid while it lives.
    struct Selection
    {
        uint32 mnType = 0;
        uint32 mnValue = 0;
        cIHBString* mpFullPath = nullptr;
        cIHBString* mpDirectory = nullptr;
        // A folder's name ends with '/'.
        cIHBString* mpFileName = nullptr;
    };

    virtual cIHBWin* AsIHBWin() = 0;
    // A modal browser ends its run with the result; another asks its parent
    // to delete it.
    virtual bool EndDialog(uint32 result) = 0;
    virtual bool SetFlag(int bits) = 0;
    virtual bool SetFlags(int flags) = 0;
    virtual bool ClearFlag(int bits) = 0;
    virtual bool IsFlagSet(int bits) = 0;
    virtual int GetFlags() = 0;
    virtual cIHBWin* GetChildControl(uint32 id) = 0;
    // Enabling counts only before Init; disabling removes the control (the
    // file list stays).
    virtual bool EnableChildControl(uint32 id, bool enable) = 0;
    virtual bool SetIconBuffer(uint32 type, cIHBBuffer* image) = 0;
    virtual bool SetButtonBuffer(uint32 type, cIHBBuffer* image) = 0;
    virtual bool GetDefaultDirectoryLocation(cIHBString& path) = 0;
    virtual bool SetDefaultDirectoryLocation(const cIHBString& path) = 0;
    virtual bool GetCurrentDirectoryLocation(cIHBString& path) = 0;
    virtual bool SetCurrentDirectoryLocation(const cIHBString& path) = 0;
    virtual bool GetSelection(Selection& selection) = 0;
    virtual bool SetSelection(const cIHBString& path) = 0;
    virtual bool GetFilter(uint32 index, cIHBString& pattern, cIHBBuffer*& icon, uint32& value,
                           uint32 set) = 0;
    virtual bool AddFilter(const cIHBString& pattern, cIHBBuffer* icon, uint32 value, uint32 set) = 0;
    virtual bool AddFilterSetDescription(const cIHBString& text, uint32 set) = 0;
    virtual bool RemoveFilter(uint32 value, uint32 set) = 0;
    virtual bool RemoveFilter(const cIHBString& pattern, uint32 set) = 0;
    virtual bool RemoveAllFilters() = 0;
    virtual bool SetCurrentFilterSet(uint32 set) = 0;
    virtual bool GetDefaultSelection(uint32& type, cIHBString& name, cIHBString& extension) = 0;
    virtual bool SetDefaultSelection(uint32 type, const cIHBString& name, const cIHBString& extension) = 0;
    virtual bool SetNewDirectoryName(const cIHBString& name) = 0;
    virtual bool GoToParentDirectory() = 0;
    virtual bool ChangeDirectory(const cIHBString& path) = 0;
    virtual bool CreateNewDirectory() = 0;
    virtual bool DeleteDirectory(const cIHBString& path) = 0;
    virtual bool GetFileSort(uint32& primary, uint32& secondary) = 0;
    virtual bool SetFileSort(uint32 primary, uint32 secondary) = 0;
    virtual bool GetDirectorySort(uint32& sort) = 0;
    virtual bool SetDirectorySort(uint32 sort) = 0;
    virtual bool GetFileListLayout(uint32* kinds, uint32& count) = 0;
    virtual bool SetFileListLayout(const uint32* kinds, uint32 count) = 0;
    virtual bool GetFileListLayout(uint32& first, uint32& second, uint32& third) = 0;
    virtual bool SetFileListLayout(uint32 first, uint32 second, uint32 third) = 0;
    virtual cIHBFont* GetNameFieldFont() = 0;
    virtual uint32 GetNameFieldColors(int index) = 0;
    virtual int GetNameFieldAlignment() = 0;
    virtual bool SetNameFieldFont(cIHBFont* font) = 0;
    virtual bool SetNameFieldColors(int index, uint32 native) = 0;
    virtual bool SetNameFieldAlignment(int alignment) = 0;
    virtual cIHBFont* GetTypeFieldFont() = 0;
    virtual uint32 GetTypeFieldColors(int index) = 0;
    virtual int GetTypeFieldAlignment() = 0;
    virtual bool SetTypeFieldFont(cIHBFont* font) = 0;
    virtual bool SetTypeFieldColors(int index, uint32 native) = 0;
    virtual bool SetTypeFieldAlignment(int alignment) = 0;
    virtual cIHBFont* GetDriveFieldFont() = 0;
    virtual uint32 GetDriveFieldColors(int index) = 0;
    virtual int GetDriveFieldAlignment() = 0;
    virtual bool SetDriveFieldFont(cIHBFont* font) = 0;
    virtual bool SetDriveFieldColors(int index, uint32 native) = 0;
    virtual bool SetDriveFieldAlignment(int alignment) = 0;
    virtual uint32 GetIconColumnWidth() = 0;
    virtual bool SetIconColumnWidth(uint32 width) = 0;
    virtual uint32 GetTypeColumnWidth() = 0;
    virtual bool SetTypeColumnWidth(uint32 width) = 0;
    virtual uint32 GetRowHeight() = 0;
    virtual bool SetRowHeight(uint32 height) = 0;
    virtual bool GetLineGrid(bool& on, uint32& native) = 0;
    virtual bool SetLineGrid(bool on, uint32 native) = 0;
    virtual bool GetColumnGrid(bool& on, uint32& native) = 0;
    virtual bool SetColumnGrid(bool on, uint32 native) = 0;
    virtual bool GetHighlightColor(uint32& text, uint32& back) = 0;
    virtual bool SetHighlightColor(uint32 text, uint32 back) = 0;
    virtual bool GetGutters(uint32& a, uint32& b, uint32& c) = 0;
    virtual bool SetGutters(uint32 a, uint32 b, uint32 c) = 0;
    virtual cIHBFont* GetDefaultFont() = 0;
    virtual bool SetDefaultFont(cIHBFont* font) = 0;
    virtual bool GetParentDirectoryText(cIHBString& text) = 0;
    virtual bool SetParentDirectoryText(const cIHBString& text) = 0;
    virtual bool GetOutlineUse() = 0;
    virtual bool SetOutlineUse(bool use) = 0;
    virtual uint32 GetDriveListSize() = 0;
    virtual bool SetDriveListSize(uint32 rows) = 0;
    virtual uint32 GetBackgroundColor() = 0;
    virtual bool SetBackgroundColor(uint32 native) = 0;
    virtual cIHBBuffer* GetBackgroundImage() = 0;
    virtual bool SetBackgroundImage(cIHBBuffer* image) = 0;
    virtual bool GetBackgroundTransparent() = 0;
    virtual bool SetBackgroundTransparent(bool transparent) = 0;
    virtual bool Refresh() = 0;
};
