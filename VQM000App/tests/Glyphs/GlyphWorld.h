#pragma once
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "Q3DLib/Q3DTextureMakers.h"
#include "Q3DLib/cQ3DRect2D.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Glyphs/cVQMGlyphTextureManager.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

// Renders text the way the texture makers measure it (centred in a power of
// two with a pixel to spare on each side) into bindings with texture IDs 1,
// 2, ... of no factory, and notes each text with the font and compression.
class cRecordingTextRenderer
{
public:
    struct Made
    {
        std::string text;
        cIHBFont* font;
        bool compressed;
    };

    bool Render(const char* text, cQ3DTextureBinding** out, cIHBFont* font, cJXPoint* size, cQ3DRect2D* area,
                bool compressed)
    {
        mMade.push_back({text, font, compressed});
        if (mbFail)
            return false;
        const uint32 length = uint32(std::strlen(text));
        const int w = int(font->GetStringWidth(text, length));
        const int h = font->CharHeight(text, length);
        const int tw = nQ3D::CeilPow2(w + 2);
        const int th = nQ3D::CeilPow2(h + 2);
        const int x0 = (tw - w) / 2 + 1;
        const int y0 = (th - h) / 2 - 1;
        mIDs.push_back(uint32(mIDs.size() + 1));
        *out = new cQ3DTextureBinding(&mIDs.back(), 1, nullptr);
        (*out)->AddRef();
        if (size)
            *size = {tw, th};
        if (area)
            *area = {float(x0 + w), float(y0 + h), float(x0), float(y0)};
        return true;
    }
    cVQMGlyphTextureManager::tTextRenderer Function()
    {
        return [this](const char* text, cQ3DTextureBinding** out, cIHBFont* font, cJXPoint* size,
                      cQ3DRect2D* area, bool compressed)
        { return Render(text, out, font, size, area, compressed); };
    }

    std::vector<Made> mMade;
    std::deque<uint32> mIDs;
    bool mbFail = false;
};

// A framework with the window control manager's system fonts kFontA (10 x 12
// pixel characters) and kFontB (6 x 8), render properties whose string
// texture cache holds cacheKilobytes, and an initialised manager that renders
// through a recording renderer.
class cGlyphWorld
{
public:
    static constexpr uint32 kFontA = 0x2C1FD612;
    static constexpr uint32 kFontB = 0xCC1FD62C;
    static constexpr uint32 kUnknownFont = 0x1234;

    explicit cGlyphWorld(int cacheKilobytes = 1024)
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.AddSystemService(mControls);
        mControls->Init();
        mpFontA = new cFixedAdvanceFont(10, 12);
        mpFontB = new cFixedAdvanceFont(6, 8);
        mControls->SetSystemFont(int(kFontA), mpFontA);
        mControls->SetSystemFont(int(kFontB), mpFontB);
        mProperties.AddRef();
        mProperties.SetIntValue(cIVQMRenderProperties::kStringTextureCacheSize, cacheKilobytes);
        mManager->SetRenderProperties(&mProperties);
        mManager->SetTextRenderer(mRenderer.Function());
        mManager->Init();
        cVQMGlyphTextureManager::ResetCacheMisses();
    }
    ~cGlyphWorld()
    {
        mManager->Shutdown();
        mControls->Shutdown();
        mFramework.RemoveSystemService(mControls);
        cHBFramework::sSetFrameWork(nullptr);
    }

    cHBFramework mFramework;
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cFixedAdvanceFont* mpFontA = nullptr;
    cFixedAdvanceFont* mpFontB = nullptr;
    cVQMRenderProperties mProperties;
    cRecordingTextRenderer mRenderer;
    cJXAutoRefCount<cVQMGlyphTextureManager> mManager{new cVQMGlyphTextureManager};
};
