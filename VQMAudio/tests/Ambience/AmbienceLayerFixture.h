/*
 * Builds ambience layers over a fake context and drives them through update passes, so that a test
 * can set flags and tuning and then read back the sound events a layer posted. Make turns a setup
 * callback into a registered exemplar and an initialised layer, Pass runs one update over the
 * given cells, and Posted picks out the recorded events of one id. The layers share mContext, so
 * events recorded for one layer stay in view of the next until a test clears them.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayer.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayerTuning.h"
#include "VQMAudio/tests/Ambience/cFakeAmbienceContext.h"
#include "VQMAudio/tests/Ambience/cFakeAmbienceFilters.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Ambience layers over a fake game with four filter classes: a state that
// holds, one that does not, every cell and no cell.
class AmbienceLayerFixture : public testing::Test
{
protected:
    using tTuning = cVQMAudioAmbienceLayerTuning;
    static constexpr uint32 kHolds = 0x100;
    static constexpr uint32 kFails = 0x101;
    static constexpr uint32 kEveryCell = 0x200;
    static constexpr uint32 kNoCell = 0x201;
    static constexpr uint32 kUnknown = 0x999;
    static constexpr uint32 kLoopSound = 0x77;

    AmbienceLayerFixture()
    {
        // The lambda captures this rather than the flag's value, so mbHolds is looked up when a
        // filter is asked for, not when the fixture is built.
        mContext.mFilters[kHolds] = [this] { return State(mbHolds); };
        mContext.mFilters[kFails] = [this] { return State(mbFails); };
        mContext.mFilters[kEveryCell] = [] { return Cells(true); };
        mContext.mFilters[kNoCell] = [] { return Cells(false); };
    }
    ~AmbienceLayerFixture() override
    {
        // The layers shut down while mContext is still alive, because members are destroyed after
        // this body has run.
        for (auto& layer : mLayers)
            layer->Shutdown();
    }

    // A layer of an exemplar that the setup fills.
    cVQMAudioAmbienceLayer& Make(const std::function<void(cIKZPropertyHolder*)>& setup)
    {
        // Ids count up with the layers made, 0x5000 for the first and 0x5001 for the second, so no
        // layer overwrites the exemplar of another.
        const uint32 id = 0x5000 + uint32(mLayers.size());
        cJXAutoRefCount<cKZPropertyHolder> exemplar(new cKZPropertyHolder);
        setup(exemplar);
        mExemplars.push_back(exemplar);
        mContext.mExemplars[id] = exemplar;
        cJXAutoRefCount<cVQMAudioAmbienceLayer> layer(new cVQMAudioAmbienceLayer(id, mContext));
        EXPECT_TRUE(layer->Init());
        // mLayers holds a reference, so the plain reference returned below stays valid until the
        // fixture is destroyed. A layer whose Init failed is kept as well, since EXPECT_TRUE does
        // not leave the function.
        mLayers.push_back(layer);
        return *layer;
    }
    static void Filters(cIKZPropertyHolder* exemplar, tTuning::eFilterList list,
                        const std::vector<uint32>& ids)
    {
        cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropFilterLists[list], ids);
    }
    static void Curve(cIKZPropertyHolder* exemplar, uint32 id, const std::vector<float>& points)
    {
        cKZPropertyHelp::SetPropertyValue(exemplar, id, points);
    }
    // One pass over the cells, with the ear above the focus point.
    void Pass(cVQMAudioAmbienceLayer& layer, const std::vector<std::pair<int32, int32>>& cells,
              uint32 elapsedMs = 20)
    {
        layer.BeginUpdate({0.0f, 0.0f, 1024.0f, 1024.0f});
        for (const auto& [x, z] : cells)
            layer.HandleCell(x, z);
        layer.Update(elapsedMs, {512.0f, 0.0f, 512.0f}, {512.0f, 300.0f, 512.0f});
        layer.EndUpdate();
    }
    std::vector<cRecordingAmbienceSndSys::tPosted> Posted(uint32 id) const
    {
        return mContext.mSounds.PostedOf(id);
    }

    bool mbHolds = true;
    bool mbFails = false;
    cFakeAmbienceContext mContext;

private:
    static cJXAutoRefCount<cIVQMAmbienceFilter> State(const bool& answer)
    {
        return cJXAutoRefCount<cIVQMAmbienceFilter>(new cFakeStateFilter(answer));
    }
    static cJXAutoRefCount<cIVQMAmbienceFilter> Cells(bool answer)
    {
        return cJXAutoRefCount<cIVQMAmbienceFilter>(
            new cFakeCellFilter([answer](int, int) { return answer; }));
    }

    std::vector<cJXAutoRefCount<cKZPropertyHolder>> mExemplars;
    std::vector<cJXAutoRefCount<cVQMAudioAmbienceLayer>> mLayers;
};
