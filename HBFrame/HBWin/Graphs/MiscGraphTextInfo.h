#pragma once
#include "HBFrame/HBWin/Graphs/DynamicGraphObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBFont;

// A text word-wrapped into a box over a graph's data, the box optionally
// filled and framed.
class MiscGraphTextInfo : public DynamicGraphObject
{
public:
    MiscGraphTextInfo() = default;
    MiscGraphTextInfo(const MiscGraphTextInfo&) = delete;
    MiscGraphTextInfo& operator=(const MiscGraphTextInfo&) = delete;
    ~MiscGraphTextInfo() override;

    void DrawSelf(cIHBGraph* graph, cIHBBuffer* buffer) override;
    // Takes the default font when none is held; true when one is held.
    virtual bool Init();
    // 0x80000000 keeps the stored colour.
    virtual void SetFont(cIHBFont* font, uint32 color);

    cJXString mText;
    cJXRect mRect;
    int32 mAlignment = 0;
    bool mbOutline = false;
    uint32 mOutlineColor = 0;
    bool mbFill = false;
    uint32 mFillColor = 0xFFFFFFFF;
    cIHBFont* mpFont = nullptr;
    uint32 mColor = 0x80000000u;
};
