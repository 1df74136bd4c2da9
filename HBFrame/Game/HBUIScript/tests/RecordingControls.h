#pragma once
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// The calls a control was given, each noted as "Name(arg,arg)" with numbers
// in decimal, so that a test can see what a family handed over even where
// the control keeps no trace of it (a refused value, a repeated call).
class cCallNotes
{
public:
    template <class... tArgs> void Note(const char* name, tArgs... args)
    {
        std::ostringstream call;
        call << name << '(';
        const char* separator = "";
        ((call << separator << +args, separator = ","), ...);
        call << ')';
        mCalls.push_back(call.str());
    }
    bool Called(const std::string& call) const
    {
        return std::find(mCalls.begin(), mCalls.end(), call) != mCalls.end();
    }
    // The calls whose text starts with the prefix, in order.
    std::vector<std::string> CallsOf(const std::string& prefix) const
    {
        std::vector<std::string> calls;
        for (const std::string& call : mCalls)
            if (call.rfind(prefix, 0) == 0)
                calls.push_back(call);
        return calls;
    }

    std::vector<std::string> mCalls;
};

// Real controls that note the family setters the layout tests look at.
class cRecordingWinText : public cHBWinText, public cCallNotes
{
public:
    bool SetAlignment(unsigned alignment) override
    {
        Note("SetAlignment", alignment);
        return cHBWinText::SetAlignment(alignment);
    }
    bool SetGutters(int8 x, int8 y) override
    {
        Note("SetGutters", x, y);
        return cHBWinText::SetGutters(x, y);
    }
    bool FitWindowToText(bool measureLines, bool breakAtNewlines) override
    {
        Note("FitWindowToText", measureLines, breakAtNewlines);
        return cHBWinText::FitWindowToText(measureLines, breakAtNewlines);
    }
};

class cRecordingWinFlatRect : public cHBWinFlatRect, public cCallNotes
{
public:
    using cHBWinFlatRect::SetOutlineColor;
    // The rectangle adds all edges to a bevel, so the flags asked for are
    // noted here.
    bool SetOutlineFlags(int flags) override
    {
        Note("SetOutlineFlags", flags);
        return cHBWinFlatRect::SetOutlineFlags(flags);
    }
    void SetOutlineColor(int index, uint8 red, uint8 green, uint8 blue) override
    {
        Note("SetOutlineColor", index, red, green, blue);
        cHBWinFlatRect::SetOutlineColor(index, red, green, blue);
    }
};

class cRecordingWinBtn : public cHBWinBtn, public cCallNotes
{
public:
    using cHBWinBtn::SetGutters;
    bool SetGutters(uint8 x, uint8 y) override
    {
        Note("SetGutters", x, y);
        return cHBWinBtn::SetGutters(x, y);
    }
    bool SetGutters(uint8 left, uint8 top, uint8 right, uint8 bottom) override
    {
        Note("SetGutters", left, top, right, bottom);
        return cHBWinBtn::SetGutters(left, top, right, bottom);
    }
    bool SetStyle(int style, cIHBBuffer* image, const cJXRect* area) override
    {
        Note("SetStyle", style, image != nullptr, area ? area->Width() : -1, area ? area->Height() : -1);
        return cHBWinBtn::SetStyle(style, image, area);
    }
    bool SetBtnFlag(int mask, bool on) override
    {
        Note("SetBtnFlag", mask, on);
        return cHBWinBtn::SetBtnFlag(mask, on);
    }
};

class cRecordingWinGen : public cHBWinGen, public cCallNotes
{
public:
    bool AddColorBar(int id, int sizeMode, int outlineFlags, const cJXRect& area) override
    {
        Note("AddColorBar", id, sizeMode, outlineFlags, area.left, area.top, area.right, area.bottom);
        return cHBWinGen::AddColorBar(id, sizeMode, outlineFlags, area);
    }
    bool AddDividerH(int id, int y) override
    {
        Note("AddDividerH", id, y);
        return cHBWinGen::AddDividerH(id, y);
    }
};
