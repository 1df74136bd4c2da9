#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBFont;
class cIHBString;
class cIHBWin;

// A strip of named folder tabs in as many rows as the width needs, drawn
// from a two-state outline image. A click selects a tab, brings its row to
// the bottom and sends the owner the command kFoldersNotice with the
// control's window ID; the owner then asks which folder is selected.
class cIHBWinFolders : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA13351B8;
    static constexpr uint32 kFoldersNotice = 0xE87111BE;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool AddFolder(const cIHBString& name, uint32 id) = 0;
    // Case-sensitive; neither form notifies the owner.
    virtual bool SetSelectedFolder(const cIHBString& name) = 0;
    virtual bool SetSelectedFolder(uint32 id) = 0;
    virtual bool DeleteAllFolders() = 0;
    virtual bool GetSelectedFolderName(cIHBString& name) = 0;
    virtual bool GetSelectedFolderID(uint32& id) = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    // Two tab pictures side by side: unselected on the left, selected on
    // the right.
    virtual bool SetOutlineBmp(cIHBBuffer* image) = 0;
    // Rebuilds the rows when the folders changed; true when they are up to
    // date afterwards.
    virtual bool RecalcTabs() = 0;
    virtual uint32 GetCount(uint32& count) = 0;
    virtual bool GetFolderByIndex(uint32 index, cIHBString& name) = 0;
};
