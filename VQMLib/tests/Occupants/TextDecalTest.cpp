/*
 * Drives a real text label against the fakes of PropDecalWorld and checks the overlay decals it
 * leaves behind. A label is initialised, given its text and then placed; once shown it owns one
 * decal in a land manager and one in a water manager. An ordinary label uses the static pair of
 * managers, a dynamic one the dynamic pair. View changes reach a label as messages, so a test
 * changes the fake's state first and sends the message after. The last tests write labels to byte
 * records and read them back.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Occupants/cVQMTextDecalOccupant.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/tests/Occupants/PropDecalWorld.h"

#include <gtest/gtest.h>

namespace
{
using Label = cVQMTextDecalOccupant;
using Decals = std::vector<const cFakeOverlayManager::Decal*>;

class TextDecal : public PropDecalWorld
{
protected:
    // A new label of the text, initialised and shown at (x, z).
    cJXAutoRefCount<Label> MakeLabel(const char* text = "Main Street", float x = 100.0f, float z = 200.0f)
    {
        cJXAutoRefCount<Label> label(new Label);
        label->Init();
        cJXString words(text);
        label->SetText(words);
        const float position[3] = {x, 0.0f, z};
        label->SetPosition(position);
        return label;
    }

    Decals Live(int manager) { return Manager(manager).Live(); }
    size_t DecalsMade() const
    {
        // mDecals keeps removed decals as well, so this total only grows: a rebuild adds two, one
        // on land and one on water, while Live still finds one in each.
        size_t made = 0;
        for (const cFakeOverlayManager& manager : mTerrain.mView.mManagers)
            made += manager.mDecals.size();
        return made;
    }

    std::vector<uint8> Saved(Label& label)
    {
        cJXMemOStream out;
        EXPECT_TRUE(label.Write(out));
        return out.GetBytes();
    }

    void ChangeFilter(cIVQMOccupantFilter* filter, Label& label)
    {
        cVQMViewFilterInformation info;
        info.mpFilter = filter;
        label.DoMessage(Message(Label::kMsgViewFilterChanged, 0, &info));
    }
};

TEST_F(TextDecal, ALabelLiesOnLandAndWaterSizedByItsTextTexture)
{
    // The position's own y is 0, so the height of the box can come only from here: 42 less and
    // plus 0.1 gives 41.9 to 42.1.
    mTerrain.mAltitude = 42.0f;
    cJXAutoRefCount<Label> label = MakeLabel();
    label->SetOrientation(cIVQMTextDecalOccupant::kOrientation0);
    EXPECT_EQ(label->GetPropType(), Label::kPropType);
    EXPECT_EQ(mGlyphs.mFonts.back(), Label::kFontID);
    ASSERT_TRUE(label->IsFlagSet(cIVQMOccupant::kFlagShown));
    EXPECT_FLOAT_EQ(label->GetTextWidth(), 128.0f);
    float min[3];
    float max[3];
    label->GetBoundingBox(min, max);
    EXPECT_FLOAT_EQ(max[0] - min[0], 16.0f);
    EXPECT_FLOAT_EQ(max[2] - min[2], 128.0f);
    EXPECT_FLOAT_EQ(min[1], 41.9f);
    EXPECT_FLOAT_EQ(max[1], 42.1f);
    for (int manager : {cITRNTerrainView::kStaticLand, cITRNTerrainView::kStaticWater})
    {
        ASSERT_EQ(Live(manager).size(), 1u) << manager;
        const auto& decal = *Live(manager)[0];
        EXPECT_EQ(decal.text, mGlyphs.mMade.back().get());
        EXPECT_FLOAT_EQ(decal.info.x, 100.0f);
        EXPECT_FLOAT_EQ(decal.info.z, 200.0f);
        EXPECT_FLOAT_EQ(decal.info.size, 128.0f);
        EXPECT_FLOAT_EQ(decal.colour.x, 255.0f);
        EXPECT_FLOAT_EQ(decal.alpha, 1.0f);
    }
    EXPECT_GT(mOccupants.mMoves, 0);
}

TEST_F(TextDecal, TheViewRotationAndTheOrientationTurnTheDecal)
{
    cJXAutoRefCount<Label> across = MakeLabel();
    across->SetOrientation(cIVQMTextDecalOccupant::kOrientation0);
    cJXAutoRefCount<Label> along = MakeLabel("Elm", 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Live(cITRNTerrainView::kStaticLand)[0]->info.rotation, 0.25f);
    EXPECT_FLOAT_EQ(Live(cITRNTerrainView::kStaticLand)[1]->info.rotation, 0.0f);
    // Changing this number alone reaches no label; the message makes each one work out its angle
    // again. Here 0.25 becomes 0.75 while 0 stays 0, so a view rotation need not alter every
    // label.
    mView.mRotation = 1;
    for (Label* label : {across.operator Label*(), along.operator Label*()})
        label->DoMessage(Message(Label::kMsgViewRotatedOrZoomed));
    const Decals turned = Live(cITRNTerrainView::kStaticLand);
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_FLOAT_EQ(turned[0]->info.rotation, 0.75f);
    EXPECT_FLOAT_EQ(turned[1]->info.rotation, 0.0f);
}

TEST_F(TextDecal, OnlyHeightsBetweenZeroAndEightAreTaken)
{
    cJXAutoRefCount<Label> label = MakeLabel();
    struct Case
    {
        float height, kept;
    };
    // Both ends are excluded, and a refused height leaves the previous one. 7.5 comes last
    // because, once it is taken, the refused cases would keep 7.5 rather than the starting 1.
    for (const Case& c : {Case{8.0f, 1.0f}, Case{0.0f, 1.0f}, Case{-1.0f, 1.0f}, Case{7.5f, 7.5f}})
    {
        label->SetTextHeight(c.height);
        EXPECT_FLOAT_EQ(label->GetTextHeight(), c.kept) << c.height;
    }
    EXPECT_FLOAT_EQ(Live(cITRNTerrainView::kStaticLand)[0]->info.size, 128.0f * 7.5f);
}

TEST_F(TextDecal, ColourAndAlphaRebuildAnOrdinaryLabelAndReachADynamicOneInPlace)
{
    cJXAutoRefCount<Label> label = MakeLabel();
    const size_t made = DecalsMade();
    // Floats near 255 lie about 0.000015 apart, so these are truly different numbers from 255 and
    // an exact comparison would rebuild the decals.
    label->SetTextColor({255.00005f, 254.99995f, 255.00005f});
    EXPECT_EQ(DecalsMade(), made) << "a colour this close is the same";
    label->SetTextColor({1.0f, 0.5f, 0.25f});
    EXPECT_EQ(DecalsMade(), made + 2);
    EXPECT_FLOAT_EQ(Live(cITRNTerrainView::kStaticWater)[0]->colour.y, 0.5f);

    label->SetDynamic(true);
    EXPECT_TRUE(Live(cITRNTerrainView::kStaticLand).empty());
    ASSERT_EQ(Live(cITRNTerrainView::kDynamicLand).size(), 1u);
    ASSERT_EQ(Live(cITRNTerrainView::kDynamicWater).size(), 1u);
    // Counted again here because the switch to dynamic itself made two decals; from now on the
    // total must stand still.
    const size_t dynamicMade = DecalsMade();
    label->SetAlpha(0.5f);
    label->SetTextColor({0.0f, 1.0f, 0.0f});
    const float position[3] = {300.0f, 0.0f, 400.0f};
    label->SetPosition(position);
    EXPECT_EQ(DecalsMade(), dynamicMade);
    const auto& decal = *Live(cITRNTerrainView::kDynamicWater)[0];
    EXPECT_FLOAT_EQ(decal.alpha, 0.5f);
    EXPECT_FLOAT_EQ(decal.colour.y, 1.0f);
    EXPECT_FLOAT_EQ(decal.info.x, 300.0f);
    EXPECT_FLOAT_EQ(decal.info.z, 400.0f);
}

TEST_F(TextDecal, HiddenSignsKeepANewLabelHiddenUntilTheViewAsksAgain)
{
    mPropDeveloper.mVisible = false;
    cJXAutoRefCount<Label> label = MakeLabel();
    EXPECT_FALSE(label->IsFlagSet(cIVQMOccupant::kFlagShown));
    EXPECT_EQ(DecalsMade(), 0u);
    // Nothing tells the label of this change, so it stays hidden; only the filter message below
    // makes it decide again.
    mPropDeveloper.mVisible = true;
    EXPECT_FALSE(label->IsFlagSet(cIVQMOccupant::kFlagShown));

    cIncludingFilter filter;
    ChangeFilter(&filter, *label);
    EXPECT_TRUE(label->IsFlagSet(cIVQMOccupant::kFlagShown));
    EXPECT_EQ(Live(cITRNTerrainView::kStaticLand).size(), 1u);
    filter.mInclude = false;
    ChangeFilter(&filter, *label);
    EXPECT_FALSE(label->IsFlagSet(cIVQMOccupant::kFlagShown));
    EXPECT_TRUE(Live(cITRNTerrainView::kStaticLand).empty());
}

TEST_F(TextDecal, AViewFilterThatLeavesLabelsOutHidesNewOnes)
{
    cIncludingFilter filter;
    filter.mInclude = false;
    // Set before the label exists, so no message is needed: a new label asks the view for its
    // filter. The filter is declared first and so outlives the label.
    mView.mpFilter = &filter;
    cJXAutoRefCount<Label> label = MakeLabel();
    EXPECT_FALSE(label->IsFlagSet(cIVQMOccupant::kFlagShown));
}

TEST_F(TextDecal, ShutdownGivesBackDecalsManagersAndTexture)
{
    cJXAutoRefCount<Label> label = MakeLabel();
    // The test still holds its reference, so what is given back here is given back by Shutdown and
    // not by the label's destructor.
    label->Shutdown();
    for (const cFakeOverlayManager& manager : mTerrain.mView.mManagers)
    {
        EXPECT_TRUE(manager.Live().empty());
        EXPECT_EQ(manager.mRefCount, 0u);
    }
    for (const auto& texture : mGlyphs.mMade)
        EXPECT_EQ(texture->mRefCount, 0u);
}

TEST_F(TextDecal, ALoadedLabelKeepsItsLooksAndShowsOnceTheCityIsReady)
{
    std::vector<uint8> bytes;
    {
        cJXAutoRefCount<Label> saved = MakeLabel();
        saved->SetTextHeight(2.0f);
        saved->SetTextColor({1.0f, 0.5f, 0.25f});
        saved->SetAlpha(0.75f);
        saved->SetOrientation(cIVQMTextDecalOccupant::kOrientation3);
        bytes = Saved(*saved);
        // Takes the first label's decals away, so the single live decal counted later must belong
        // to the loaded one.
        saved->Shutdown();
    }
    cJXAutoRefCount<Label> loaded(new Label);
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded->Read(in));
    // Comparing whole records also covers fields with no check of their own, and shows that a
    // label can be written before Init.
    EXPECT_EQ(Saved(*loaded), bytes);
    loaded->Init();
    EXPECT_FALSE(loaded->IsFlagSet(cIVQMOccupant::kFlagShown));
    loaded->DoMessage(Message(Label::kMsgCityInitialized));
    ASSERT_EQ(Live(cITRNTerrainView::kStaticLand).size(), 1u);
    const auto& decal = *Live(cITRNTerrainView::kStaticLand)[0];
    EXPECT_FLOAT_EQ(decal.info.size, 256.0f);
    EXPECT_FLOAT_EQ(decal.info.rotation, 0.875f);
    EXPECT_FLOAT_EQ(decal.alpha, 0.75f);
    cJXString text;
    loaded->GetText(text);
    EXPECT_STREQ(text.Data(), "Main Street");
    loaded->Shutdown();
}

// Version 1 kept a spare word after the text and the height as a whole
// number.
TEST_F(TextDecal, AFirstVersionRecordReadsAWholeHeightAndNewerOnesAreRefused)
{
    cJXAutoRefCount<Label> source(new Label);
    cJXMemOStream out;
    out.SetUint16(1);
    // The qualified call writes just the base class's part, so the label's part can be laid out by
    // hand in the old format.
    source->cVQMPropOccupant::Write(out);
    out.SetHBStr(cJXString("Old Town"));
    out.SetUint32(0xDEADBEEF);
    for (float value : {10.0f, 20.0f})
        out.SetFloat32(value);
    // Written as an integer and expected back as 2.0; its bits taken for a float would give about
    // 2.8e-45.
    out.SetUint32(2);
    for (float value : {64.0f, 10.0f, 20.0f, 1.0f, 1.0f, 1.0f, 1.0f})
        out.SetFloat32(value);
    out.SetUint8(9);
    std::vector<uint8> bytes = out.GetBytes();
    cJXAutoRefCount<Label> loaded(new Label);
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded->Read(in));
    EXPECT_FLOAT_EQ(loaded->GetTextHeight(), 2.0f);
    EXPECT_FLOAT_EQ(loaded->GetTextWidth(), 64.0f);

    // The low byte of the version comes first, so the record now says 4 and is otherwise the one
    // just accepted.
    bytes[0] = 4;
    cJXAutoRefCount<Label> newer(new Label);
    cJXMemIStream newerIn(bytes.data(), bytes.size());
    EXPECT_FALSE(newer->Read(newerIn));
}
} // namespace
