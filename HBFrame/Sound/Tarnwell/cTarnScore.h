#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/Tarnwell/cITarnScore.h"
#include "HBFrame/Sound/Tarnwell/tTarnScoreSettings.h"

class cIHBFile;
class cTarnCell;

// A score read from its text form: a header and up to 64 x 64 cells. The
// score owns its cells.
class cTarnScore : public cJXCountedObject<cTarnScore, eJXLastRelease::kDelete, cITarnScore>
{
public:
    static constexpr uint32 kClassID = 0x5C1CF5A3;
    using tFaces = tJXListedFaces<tJXFace<cITarnScore, cIHBUnknown::kIID>>;

    cTarnScore() = default;
    cTarnScore(const cTarnScore&) = delete;
    cTarnScore& operator=(const cTarnScore&) = delete;
    ~cTarnScore() override;

    cITarnCell* GetCell(uint32 row, uint32 column, uint32 index) override;
    cTarnCell* Cell(int32 row, int32 column) const;

    // False only when the file is empty or cannot be read; what the text
    // holds does not change the answer.
    bool LoadScore(cIHBFile& file);
    bool LoadScore(const cJXString& path);
    // Consumes the text.
    bool ParseScore(cJXString& text);

    const tTarnScoreSettings& Settings() const { return mSettings; }
    tTarnScoreSettings& Settings() { return mSettings; }

private:
    static constexpr int32 kGrid = tTarnScoreSettings::kMaxGridSize;

    void ParseCells(cJXString& text, uint32 version);
    void ClearCells();

    tTarnScoreSettings mSettings;
    cTarnCell* mCells[kGrid][kGrid] = {};
};
