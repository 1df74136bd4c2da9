#pragma once
#include "VQMRes/Editors/cKZStandardTypeEntryView.h"

#include <utility>
#include <vector>

class cIHBWinGrid;

// The value editor of a colour sequence: (position, 0xAARRGGBB colour)
// entries in a three-column grid with a swatch per entry; a press on a
// swatch picks its colour. The value holds each entry's position and
// colour in turn.
class cKZColorSequenceEntryView : public cKZStandardTypeEntryView
{
public:
    static constexpr uint32 kCLSID = 0xCA0CB10F;
    static constexpr uint32 kAddID = 0xEA0CB68D;
    static constexpr uint32 kDeleteID = 0x4A0CB691;
    static constexpr uint32 kRefreshID = 0x2A0DBDEE;
    static constexpr uint32 kGridID = 0xAA09AAF3;
    static constexpr uint32 kColourColumn = 2;
    // What "Add" puts into an empty sequence: opaque black at position 0.
    static constexpr uint32 kFirstColour = 0xFF000000;

    using tEntries = std::vector<std::pair<uint32, uint32>>;

    static tEntries EntriesOf(const cIHBVariant& value);
    // The entries after "Add": a copy of the entry at the selected row (the
    // last when none, or past the end) right after it.
    static void AddEntry(tEntries& entries, int32 selectedRow);

    void SetValue(const cIHBVariant& value) override;
    void GetValue(cIHBVariant& value) override;
    bool DoMessage(cHBMessage& message) override;

    const tEntries& GetEntries() const { return mEntries; }

protected:
    ~cKZColorSequenceEntryView() override = default;
    void BuildControls() override;

private:
    void AddGrid(int32 top);
    void RefreshGridRow(uint32 index);
    bool OnButton(uint32 id);
    void Refresh();
    void Delete();
    void Add();
    void OnCellPressed();
    bool OnOwnerDraw(const void* info);
    int32 SelectedRow() const;

    tEntries mEntries;
    cIHBWinGrid* mpGrid = nullptr;
};
