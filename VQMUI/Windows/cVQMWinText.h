#pragma once
#include "HBFrame/HBWin/Controls/cHBWinText.h"

#include <vector>

class cIHBFont;

// A static text that wraps its caption over as many lines as its height
// holds and ends a cut text with an ellipsis.
class cVQMWinText : public cHBWinText
{
public:
    static constexpr uint32 kCLSID = 0xAA7CECFD;
    // The control manager's text that ends a cut caption.
    static constexpr int kEllipsisText = 0x5377BE31;

    // One line of a wrapped caption: where it starts and how many bytes.
    struct tLine
    {
        uint32 start;
        uint32 length;
    };
    struct tWrappedText
    {
        std::vector<tLine> lines;
        // The last line allowed stops short of the end.
        bool cut = false;
    };
    // The caption broken into at most height / line height lines of the
    // width; none when the font's line height is not positive.
    static tWrappedText WrapText(cIHBFont& font, const char* text, uint32 length, int32 width, int32 height);
    // Where the block of lines starts below the area's top, by the vertical
    // part of the alignment: top, middle or bottom.
    static int32 BlockOffset(uint32 alignment, int32 freeSpace);

    bool HBPaint() override;

protected:
    ~cVQMWinText() override = default;

private:
    void PaintLines(cIHBFont& font, uint32 colour, uint32 background);
    void PaintOneLine(cIHBFont& font, uint32 colour, uint32 background);
    uint32 ParagraphAlignment();
};
