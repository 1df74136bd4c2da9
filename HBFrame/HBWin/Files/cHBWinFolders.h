#pragma once
#include "HBFrame/HBWin/Files/cIHBWinFolders.h"
#include "HBFrame/HBWin/Files/tFolderTab.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <vector>

class cHBWinFolderRow;

// The folders control (see cIHBWinFolders). The rows are child windows,
// rebuilt from the folder list only when it changed; the front row holds
// the selection and is drawn at the bottom, each row covering the bottom
// 4 pixels of the one above it.
class cHBWinFolders : public cJXAddedFaces<cHBWinFolders, cHBWin, cIHBWinFolders>
{
public:
    static constexpr uint32 kCLSID = 0x078E8055;

    cHBWinFolders();

    cIHBWin* AsIHBWin() override { return this; }
    bool AddFolder(const cIHBString& name, uint32 id) override;
    bool SetSelectedFolder(const cIHBString& name) override;
    bool SetSelectedFolder(uint32 id) override;
    bool DeleteAllFolders() override;
    bool GetSelectedFolderName(cIHBString& name) override;
    bool GetSelectedFolderID(uint32& id) override;
    bool SetFont(cIHBFont* font) override;
    bool SetOutlineBmp(cIHBBuffer* image) override;
    bool RecalcTabs() override;
    uint32 GetCount(uint32& count) override;
    bool GetFolderByIndex(uint32 index, cIHBString& name) override;

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;

    // The rows, front first.
    const std::vector<cHBWinFolderRow*>& Rows() const { return mFolderRows; }

protected:
    ~cHBWinFolders() override;

private:
    void DeleteRows();
    cHBWinFolderRow* AddRow();
    bool HandOut(const tFolderTab& folder, size_t& next);
    // Asks the rows from the front; the one that selects moves to the front.
    template <class tKey> bool SelectFolder(const tKey& key);
    void MoveToFront(size_t index);
    // Places the rows, the front one at the bottom, and either paints them
    // or puts them in that order among the children.
    void ArrangeRows(bool paint);

    std::vector<tFolderTab> mFolderTabs;
    std::vector<cHBWinFolderRow*> mFolderRows;
    cJXAutoRefCount<cIHBFont> mpFont;
    cJXAutoRefCount<cIHBBuffer> mpOutlineBmp;
    uint32 mnHalfBmpWidth = 0;
    uint32 mnTabHeight = 0;
    bool mbDirty = true;
    uint32 mnRowCount = 0;
};
