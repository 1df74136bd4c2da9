#pragma once
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A city view whose screen point (x, y) lies over the middle of the 16 m
// cell (x, y), at a set height, except where told to miss. It notes what the
// cost indicator was told and the cursor texts shown, and may have a renderer.
class cViewToolsView : public cUncounted<cNullView3DWin>
{
public:
    cIVQM3DRender* GetRenderer() override { return mpRenderer; }
    bool PickTerrain(int x, int y, float* point, bool) override
    {
        if (mMisses.contains({x, y}))
            return false;
        point[0] = 16.0f * float(x) + 8.0f;
        point[1] = mHeight;
        point[2] = 16.0f * float(y) + 8.0f;
        return true;
    }
    void SetCostIndicator(uint32 cost) override { mCostShown.push_back(std::to_string(cost)); }
    void SetCostIndicator(uint32 cost, uint32 required) override
    {
        mCostShown.push_back(std::to_string(cost) + " of " + std::to_string(required));
    }
    void ClearCostIndicator(bool fade) override { mCostShown.push_back(fade ? "cleared" : "cut"); }
    void SetCursorText(uint32 key, uint32, const cIHBString*, const cIHBString* text, CursorTextIcon) override
    {
        mCursorTexts[key] = text ? text->ToChar() : "";
    }
    void ClearCursorText(uint32 key) override { mCursorTexts.erase(key); }

    cIVQM3DRender* mpRenderer = nullptr;
    std::set<std::pair<int, int>> mMisses;
    float mHeight = 0.0f;
    std::vector<std::string> mCostShown;
    std::map<uint32, std::string> mCursorTexts;
};
