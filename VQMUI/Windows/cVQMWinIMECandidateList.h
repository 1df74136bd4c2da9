#pragma once
#include "HBFrame/HBWin/Input/cHBWinIMECandidateList.h"

#include <string>

// The game's look for the input method's candidates: a background picture,
// numbered rows 1 to 9 in the game's text colours, and a size worked out from
// the font. Placement and the candidate messages stay the framework's.
class cVQMWinIMECandidateList : public cHBWinIMECandidateList
{
public:
    static constexpr uint32 kBackgroundGroup = 0x46A006B0;
    static constexpr uint32 kBackgroundInstance = 0x144161C0;
    // Where the grid sits inside the list, and the list's frame around it.
    static constexpr int32 kGridOffset = 12;
    static constexpr int32 kExtraWidth = 28;
    static constexpr int32 kExtraHeight = 24;

    bool Init() override;
    void SetupWindow(const cHBIMECandidateListData* record) override;

    // The label of row i: 1 to 9, then again from 1.
    static std::string RowLabel(uint32 row);

protected:
    ~cVQMWinIMECandidateList() override;

private:
    void LoadBackground();
    void StyleGrid(cIHBWinGrid& grid);
    // Fills the cells; the widest label and candidate, each plus 2.
    void FillRows(cIHBWinGrid& grid, const cHBIMECandidateListData& record, int32& labelWidth,
                  int32& candidateWidth);

    uint32 mTextColor = 0;
    uint32 mHighlightColor = 0;
};
