#pragma once
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Water/cTRNWaterRipple.h"
#include "VQM000App/tests/TerrainView/TerrainViewFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <vector>

// The view's shore ripples over a city whose columns below 20 are sea: one
// straight shore along column 20. The ripples' tuning is the same at every
// zoom unless a test changes it.
class WaterRippleFixture : public TerrainViewFixture
{
protected:
    static constexpr int kShoreColumn = 20;
    static constexpr uint32 kRippleTextureGroup = 0x891B0E1A;
    static constexpr uint32 kRippleTextureInstance = 0xE9A44A88;

    void SetUp() override
    {
        mBindings.AddRef();
        WL::spTextureBindingFactory = &mBindings;
        TerrainViewFixture::SetUp();
        Shape(*mTerrain, [](int x, int) { return x < kShoreColumn ? 0.0f : kGround; });
        mRipple = mView->WaterRipple();
        ASSERT_NE(mRipple, nullptr);
        SetTuning(Tuning());
    }

    void TearDown() override
    {
        TerrainViewFixture::TearDown();
        cTRNWaterRipple::StaticShutdown(nullptr);
        WL::spTextureBindingFactory = nullptr;
    }

public:
    // Every property of the ripple tuning exemplar, well formed.
    static cKZPropertyHolder Tuning(float quadWidth = 8.0f)
    {
        cKZPropertyHolder holder;
        const auto perZoom = [&](uint32 id, float value)
        { cKZPropertyHelp::SetPropertyValue(&holder, id, std::vector<float>(5, value)); };
        perZoom(0x491C9C02, quadWidth);
        perZoom(0x491C9C04, 0.25f);
        perZoom(0x491C9C05, 20.0f);
        perZoom(0x491C9C06, 10.0f);
        perZoom(0x491C9C0A, 0.0f);
        perZoom(0x491C9C0B, 60.0f);
        cKZPropertyHelp::SetPropertyValue(&holder, 0x491C9C08, std::vector<uint8>(5, 100));
        cKZPropertyHelp::SetPropertyValue(&holder, 0x491C9C09, std::vector<uint8>(5, 200));
        return holder;
    }

protected:
    static void SetTuning(const cKZPropertyHolder& holder)
    {
        cTRNWaterRipple::Tuning() = {};
        cTRNWaterRipple::Tuning().Read(&holder);
    }

    // The first update builds the ribbons.
    void Build() { mRipple->Update(&mContext); }

    std::vector<const cTRNWaterRipple::tRipple*> Ribbons() const
    {
        std::vector<const cTRNWaterRipple::tRipple*> all;
        for (const cTRNWaterRipple::tShore& shore : mRipple->Shores())
            for (const cTRNWaterRipple::tRipple& ripple : shore.ripples)
                all.push_back(&ripple);
        return all;
    }

    void Edit(const VQMRect<int>& cells)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cTRNWaterRipple::kMsgTerrainChanged);
        message->SetData1(Packed(cells.x1, cells.x2));
        message->SetData2(Packed(cells.z1, cells.z2));
        EXPECT_TRUE(mRipple->DoMessage(message));
    }

    cFakeTextureBindingFactory mBindings;
    cTRNWaterRipple* mRipple = nullptr;
};
