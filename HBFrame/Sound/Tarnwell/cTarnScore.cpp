/*
 * Turns score text into settings and a grid of heap-allocated cells. Loading reads the whole file
 * into a string, and parsing then consumes that string line by line: version, header, cells. A
 * text with an unreadable version or an invalid grid is turned down before anything is changed, so
 * the previous settings and cells stay.
 */
#include "HBFrame/Sound/Tarnwell/cTarnScore.h"

#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Sound/Tarnwell/TarnScoreText.h"
#include "HBFrame/Sound/Tarnwell/cTarnCell.h"

#include <string>

namespace
{
bool ReadWhole(cIHBFile& file, cJXString& text)
{
    const uint32 length = file.Length();
    // Checked before the allocation, since the failure value would otherwise be taken as a size.
    if (length == 0 || length == cIHBFile::kFailure)
        return false;
    std::string bytes(length, '\0');
    const bool read = file.Read(bytes.data(), length);
    file.Close();
    if (!read)
        return false;
    text.FromChar(bytes.data(), length);
    return true;
}
} // namespace

cTarnScore::~cTarnScore()
{
    ClearCells();
}

cITarnCell* cTarnScore::GetCell(uint32 row, uint32 column, uint32)
{
    // Bounded by the full array, not by the score's rows and columns; slots outside the score hold
    // null.
    return row < uint32(kGrid) && column < uint32(kGrid) ? mCells[row][column] : nullptr;
}

cTarnCell* cTarnScore::Cell(int32 row, int32 column) const
{
    if (row < 0 || column < 0 || row >= kGrid || column >= kGrid)
        return nullptr;
    return mCells[row][column];
}

bool cTarnScore::LoadScore(cIHBFile& file)
{
    cJXString text;
    if (!ReadWhole(file, text))
        return false;
    ParseScore(text);
    return true;
}

bool cTarnScore::LoadScore(const cJXString& path)
{
    cJXFile file(path);
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 0))
        return false;
    return LoadScore(file);
}

bool cTarnScore::ParseScore(cJXString& text)
{
    const uint32 version = nTarnScoreText::ReadVersion(text);
    if (!nTarnScoreText::IsReadableVersion(version))
        return false;
    text.SplitToken("\n");
    // Parsed into a copy, so a rejected header leaves mSettings as it was.
    tTarnScoreSettings header = mSettings;
    nTarnScoreText::ReadHeader(text.SplitToken("\n"), header);
    // A grid the cell array cannot hold is not a score: keep the defaults.
    if (!header.HasValidGrid())
        return false;
    // Must come before ParseCells, which overwrites the slots without freeing them.
    ClearCells();
    mSettings = header;
    text.SplitToken("\n");
    ParseCells(text, version);
    return true;
}

void cTarnScore::ParseCells(cJXString& text, uint32 version)
{
    for (int32 row = 0; row < mSettings.rows; ++row)
    {
        for (int32 column = 0; column < mSettings.columns; ++column)
        {
            auto* cell = new cTarnCell;
            // Every slot uses up one line, even an empty one: with 4 columns, row 1 column 2 is
            // the seventh.
            nTarnScoreText::ReadCell(text.SplitToken("\n"), version, *cell);
            if (nTarnScoreText::NamesNoCell(cJXString(cell->GetFilename())))
                delete cell;
            else
                mCells[row][column] = cell;
        }
    }
}

void cTarnScore::ClearCells()
{
    for (auto& row : mCells)
    {
        for (cTarnCell*& cell : row)
        {
            delete cell;
            cell = nullptr;
        }
    }
}
