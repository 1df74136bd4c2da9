#pragma once
#include "HBFrame/HBWin/Files/cIHBWinFolderRow.h"
#include "HBFrame/HBWin/Files/tFolderTab.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <vector>

class cIHBBuffer;

// A row of the folders control (see cIHBWinFolderRow): a child window as
// wide as the control and as high as the outline image. A click selects
// the tab under it and is passed on to the folders window.
class cHBWinFolderRow : public cJXAddedFaces<cHBWinFolderRow, cHBWin, cIHBWinFolderRow>
{
public:
    cHBWinFolderRow() = default;

    bool CanThisTabBeAdded(const cIHBString* name) override;
    bool AddTab(const cIHBString* name, uint32 id) override;
    bool StretchToFit() override;
    bool SetFont(cIHBFont* font) override;
    bool ClearSelection() override;
    int32 GetSelection() override { return mnSelection; }
    bool GetSelectedTabName(cIHBString& name) override;
    bool GetSelectedTabID(uint32& id) override;
    bool SelectTab(const cIHBString& name) override;
    bool SelectTab(uint32 id) override;

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;

    bool SetOutlineBmp(cIHBBuffer* image);
    void DrawTab(tFolderTab* tab, bool selected, bool first, bool last);
    const std::vector<tFolderTab>& Tabs() const { return mTabs; }

    // The edge width of tab pictures half the width given, and the width of
    // a tab whose name is that wide.
    static uint32 EdgeWidth(uint32 halfWidth);
    static int64 TabWidth(int64 textWidth, uint32 halfWidth);

protected:
    ~cHBWinFolderRow() override;

private:
    int64 UsedWidth() const;
    int64 NameWidth(const cIHBString* name);

    cJXAutoRefCount<cIHBBuffer> mpOutlineBmp;
    uint32 mnHalfBmpWidth = 0;
    uint32 mnTabHeight = 0;
    std::vector<tFolderTab> mTabs;
    cJXAutoRefCount<cIHBFont> mpFont;
    int32 mnSelection = -1;
    uint32 mnTabCount = 0;
};
