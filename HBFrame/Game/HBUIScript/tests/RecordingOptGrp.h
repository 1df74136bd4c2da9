#pragma once
#include "HBFrame/Game/HBUIScript/tests/RecordingControls.h"
#include "HBFrame/HBWin/Controls/cHBWinOptGrp.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

// The real option group, noting the family setters the layout tests look
// at; pointers are noted as whether they were given. The group calls some
// of them itself (its default fonts and colours, its layout), after the
// family's first pass.
class cRecordingWinOptGrp : public cHBWinOptGrp, public cCallNotes
{
public:
    bool SetLabelFont(cIHBFont* font) override
    {
        Note("SetLabelFont", font != nullptr);
        return cHBWinOptGrp::SetLabelFont(font);
    }
    bool SetBtnFont(cIHBFont* font) override
    {
        Note("SetBtnFont", font != nullptr);
        return cHBWinOptGrp::SetBtnFont(font);
    }
    bool SetBackBMP(cIHBBuffer* bitmap) override
    {
        Note("SetBackBMP", bitmap != nullptr);
        return cHBWinOptGrp::SetBackBMP(bitmap);
    }
    bool SetGutters(uint8 x, uint8 y) override
    {
        Note("SetGutters", x, y);
        return cHBWinOptGrp::SetGutters(x, y);
    }
    bool AutoSize() override
    {
        mCalls.push_back("AutoSize()");
        return cHBWinOptGrp::AutoSize();
    }
    bool SetFontColor(tOptGrpFontColorIdx index, unsigned native) override
    {
        Note("SetFontColor", int(index), native);
        return cHBWinOptGrp::SetFontColor(index, native);
    }
    bool SetOutlineColors(unsigned left, unsigned top, unsigned right, unsigned bottom) override
    {
        Note("SetOutlineColors", left, top, right, bottom);
        return cHBWinOptGrp::SetOutlineColors(left, top, right, bottom);
    }
    bool SetAutoFillType(int type, int height) override
    {
        Note("SetAutoFillType", type, height);
        return cHBWinOptGrp::SetAutoFillType(type, height);
    }
    // The caption is noted on a line of its own, after the call.
    bool OptBtnAdd(unsigned id, const cIHBString& caption, unsigned unused, cIHBBuffer* image,
                   cJXRect* area) override
    {
        const cJXRect given = area ? *area : cJXRect{};
        Note("OptBtnAdd", id, unused, image != nullptr, given.left, given.top, given.right, given.bottom);
        mCalls.push_back(std::string("caption:") + std::string(caption.Data(), caption.Strlen()));
        return cHBWinOptGrp::OptBtnAdd(id, caption, unused, image, area);
    }
};
