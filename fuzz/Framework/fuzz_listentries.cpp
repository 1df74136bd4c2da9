// Arbitrary bytes as list box entries, one per line, with and without "#"
// colour prefixes, then sorted, selected, drawn and removed. Every text the
// list draws lies inside its entry, after no prefix, one "#" or a whole
// "#RRGGBB"; nothing reads outside an entry.
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_listentries
{
namespace
{
// Fills a cHBWinListBox from the input and judges its painting by the lines the font recorded. The
// first byte holds the option bits and also picks the selection; SplitLines turns the rest into
// entries, and DrawnInside compares each recorded line with that same vector. At the end the list
// is emptied, which must leave no selection.
constexpr uint8_t kDisabled = 0x01;
constexpr uint8_t kHashEach = 0x02;
constexpr uint8_t kDoubleHashEach = 0x04;
constexpr uint8_t kSortEntries = 0x08;
constexpr int32 kEntryHeight = 10;

std::vector<std::string> SplitLines(const uint8_t* data, size_t size, uint8_t options)
{
    std::string prefix;
    if (options & kHashEach)
        prefix = "#";
    if (options & kDoubleHashEach)
        prefix += "#";
    // Starting with one prefix gives one entry more than there are newlines: with kHashEach alone,
    // "a\n" gives "#a" and "#".
    std::vector<std::string> lines{prefix};
    for (size_t i = 0; i < size; ++i)
        if (data[i] == '\n')
            lines.push_back(prefix);
        else
            lines.back().push_back(char(data[i]));
    return lines;
}

bool DrawnInside(const std::string& drawn, const std::vector<std::string>& entries)
{
    // For "#FF0000Hi", a drawn "Hi" matches at offset 7. The offset is tested first because
    // compare throws when it lies past the entry's end.
    for (const std::string& entry : entries)
        for (size_t offset : {size_t(0), size_t(1), size_t(7)})
            if (offset <= entry.size() && entry.compare(offset, drawn.size(), drawn) == 0 &&
                drawn.size() <= entry.size() - offset)
                return true;
    return false;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    const std::vector<std::string> entries = SplitLines(data + 1, size - 1, options);

    cJXAutoRefCount<cFixedAdvanceFont> font(new cFixedAdvanceFont(1, kEntryHeight));
    cJXAutoRefCount<cHBWinListBox> list(new cHBWinListBox(false));
    list->SetFont(font);
    // The height grows with the entries, at least kEntryHeight for each: three give 32.
    list->SetArea(0, 0, 4000, int32(entries.size()) * kEntryHeight + 2);
    list->SetFontColor(cIHBWinListBox::FontColorNormal, 0xFF000000);
    list->AsIHBWin()->SetFlag(cIHBWin::Enabled, (options & kDisabled) == 0);
    for (const std::string& entry : entries)
    {
        cJXString text;
        text.FromChar(entry.data(), uint32(entry.size()));
        list->InsertString(text, cIHBWinListBox::kLastIndex, uint32(entry.size()));
    }
    // Indices run from -128 to 127, so some are negative or past the end; options 0x88 asks for
    // index 8 and also sorts.
    list->SetSelection(int(options) - 128, true);
    if (options & kSortEntries)
        list->Sort();
    list->SetAreaToDrawTo();
    list->HBPaint();
    // Empty lines need their own test, since DrawnInside would accept one at offset 0.
    for (const cFixedAdvanceFont::Drawn& line : font->mDrawn)
        FuzzRequire(!line.text.empty() && DrawnInside(line.text, entries));
    while (list->GetLineCount() > 0)
        FuzzRequire(list->RemoveString(cIHBWinListBox::kLastIndex));
    FuzzRequire(list->GetSelection() == -1);
    return 0;
}
} // namespace fuzz_listentries

QM_FUZZ_ENTRY(listentries)
