/*
 * Tests a signpost's layout, caret, visibility, record and picking without a real view. Signs are
 * made through the fixture, which stands in a renderer that only remembers which models were
 * inserted. Text goes in through SetText and the resulting quads are measured; ticks and filter
 * changes arrive as messages. Each sign from NewSign is shut down by its test before the fixture
 * goes.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/VQMPickTypes.h"
#include "VQMLib/Occupants/cVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/tests/Occupants/PropDecalWorld.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Keeps the models inserted into it.
class cSignpostModelSetRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    bool IsModelInserted(cIQ3DModelInstance* model) override { return mModels.count(model) != 0; }
    // False for a model already held, as RemoveModel is for one that is not. The set keeps bare
    // pointers and no model alive.
    bool InsertModel(cIQ3DModelInstance* model) override { return mModels.insert(model).second; }
    bool RemoveModel(cIQ3DModelInstance* model) override { return mModels.erase(model) != 0; }

    std::set<cIQ3DModelInstance*> mModels;
};

using Sign = cJXAutoRefCount<cVQMSignpostOccupant>;

// Corner 0 is the top left, corner 1 lies below it and corner 2 is on the right side.
float Width(const cVQMSignpostOccupant::cColouredQuad& quad)
{
    return quad[2].x - quad[0].x;
}

float Height(const cVQMSignpostOccupant::cColouredQuad& quad)
{
    return quad[0].y - quad[1].y;
}

std::vector<uint8> SignRecord(const cVQMSignpostOccupant& sign)
{
    cJXMemOStream out;
    EXPECT_TRUE(sign.Write(out));
    return out.GetBytes();
}

bool ReadSign(cVQMSignpostOccupant& sign, const std::vector<uint8>& bytes)
{
    cJXMemIStream in(bytes.data(), bytes.size());
    return sign.Read(in);
}
} // namespace

// Signposts without a view: one world unit per view unit, at the zoom whose
// scale is 1.
class Signpost : public PropDecalWorldWithTicks
{
protected:
    Signpost() { WL::spRenderer = &mRenderer; }
    // Runs before mRenderer is destroyed, so the global never points at a dead renderer.
    ~Signpost() override { WL::spRenderer = nullptr; }

    Sign NewSign(const char* text = "")
    {
        Sign sign(new cVQMSignpostOccupant);
        sign->Init();
        cJXString written(text);
        sign->SetText(written);
        return sign;
    }

    cSignpostModelSetRenderer mRenderer;
};

TEST_F(Signpost, BoardFitsItsTextWithRoomForTheCaretWhileEdited)
{
    const Sign sign = NewSign();
    // An empty sign still has a board: width 1, and a height of 24 where glyphs give 20.
    EXPECT_EQ(Width(sign->TextBackground()), 1.0f);
    EXPECT_EQ(Height(sign->TextBackground()), 24.0f);
    // The foot stands on the ground; the board tops margins, post and text.
    EXPECT_EQ(sign->FrameQuad(10)[1].y, 0.0f);
    // Three margins of 8, the post of 64 and the empty text's 24 add up to 112.
    EXPECT_EQ(sign->FrameQuad(1)[0].y, 3 * 8.0f + 64.0f + 24.0f);

    sign->SetEditMode(true);
    EXPECT_EQ(Width(sign->TextBackground()), 4.0f);
    EXPECT_TRUE(sign->IsCaretShown());
    // The board is centred on 0, so at width 4 its left edge is -2, and the caret starts 2 further
    // in.
    EXPECT_EQ(sign->Caret()[0].x, -2.0f + 2.0f);

    cJXString text("abc");
    sign->SetText(text);
    // Each glyph advances by 10 and editing adds 4 for the caret: 34 in all.
    EXPECT_EQ(Width(sign->TextBackground()), 3 * 10.0f + 4.0f);
    EXPECT_EQ(Height(sign->TextBackground()), 20.0f);
    ASSERT_EQ(sign->GlyphQuads().size(), 3u);
    // The third glyph ends 30 from the left edge, so the text starts flush left and the caret's
    // room stays on the right.
    EXPECT_EQ(sign->GlyphQuads()[2][2].x, sign->TextBackground()[0].x + 30.0f);
    EXPECT_EQ(mGlyphs.mGlyphFonts.back(), 0x2C1FD612u);

    // The same non-empty text again asks for no glyphs.
    const size_t asked = mGlyphs.mGlyphFonts.size();
    sign->SetText(text);
    EXPECT_EQ(mGlyphs.mGlyphFonts.size(), asked);
    sign->Shutdown();
}

TEST_F(Signpost, CaretFlipsAfterAboutHalfASecondOfTicks)
{
    const Sign sign = NewSign("a");
    sign->SetEditMode(true);
    auto tick = Message(cVQMPropOccupant::kMsgAnimationTick);
    // Four ticks make 400000 and leave the caret on; the fifth reaches 500000 and turns it off.
    tick->SetData2(100000);
    for (int count = 0; count < 4; ++count)
        sign->DoMessage(tick);
    EXPECT_TRUE(sign->IsCaretShown());
    sign->DoMessage(tick);
    EXPECT_FALSE(sign->IsCaretShown());

    sign->SetEditMode(false);
    // Six ticks are one more than a flip took, so a caret that still blinked outside edit mode
    // would show up here.
    for (int count = 0; count < 6; ++count)
        sign->DoMessage(tick);
    EXPECT_FALSE(sign->IsCaretShown());
    sign->Shutdown();
}

TEST_F(Signpost, ShowsOnlyWhenTheViewFilterTakesItAndSignsAreShown)
{
    const Sign sign = NewSign("Main St");
    cIncludingFilter filter;
    cVQMViewFilterInformation information;
    information.mpFilter = &filter;
    // The message carries only the address of the filter information, so both locals must outlive
    // every DoMessage below.
    auto changed = Message(cVQMSignpostOccupant::kMsgViewFilterChanged, 0, &information);

    sign->DoMessage(changed);
    EXPECT_TRUE(sign->IsFlagSet(cIVQMOccupant::kFlagShown));
    EXPECT_TRUE(mRenderer.IsModelInserted(sign));

    mPropDeveloper.mVisible = false;
    sign->DoMessage(changed);
    EXPECT_FALSE(sign->IsFlagSet(cIVQMOccupant::kFlagShown));
    EXPECT_FALSE(mRenderer.IsModelInserted(sign));
    // Setting the flag directly must not get round the hidden state either.
    sign->SetFlag(cIVQMOccupant::kFlagShown);
    EXPECT_FALSE(sign->IsFlagSet(cIVQMOccupant::kFlagShown));

    mPropDeveloper.mVisible = true;
    // Now the other condition fails alone: signs are shown, but the filter leaves this one out.
    filter.mInclude = false;
    sign->DoMessage(changed);
    EXPECT_FALSE(sign->IsFlagSet(cIVQMOccupant::kFlagShown));
    sign->Shutdown();
}

TEST_F(Signpost, RecordKeepsTextAndPlaceAndReadsTheOlderVersion)
{
    const Sign sign = NewSign("Docks");
    const float position[3] = {100.0f, 5.0f, 200.0f};
    sign->SetPosition(position);
    std::vector<uint8> record = SignRecord(*sign);
    sign->Shutdown();

    // Version 1 held one more word between the text and the position.
    std::vector<uint8> older(record.begin(), record.end() - 12);
    // The position is the record's last 12 bytes, three floats of 4, and byte 0 holds the version.
    older[0] = 1;
    // A reader that took this filler for the start of the position would get a wrong translation
    // below.
    older.insert(older.end(), {0xEE, 0xEE, 0xEE, 0xEE});
    older.insert(older.end(), record.end() - 12, record.end());
    for (const auto& bytes : {record, older})
    {
        Sign loaded(new cVQMSignpostOccupant);
        ASSERT_TRUE(ReadSign(*loaded, bytes));
        cJXString text;
        loaded->GetText(text);
        EXPECT_STREQ(text.ToChar(), "Docks");
        cQ3DTransform transform;
        loaded->GetTransform(transform);
        EXPECT_EQ(transform.translation, (cQ3DVector3{100.0f, 5.0f, 200.0f}));
    }

    // The loop worked on copies, so the record can be spoilt now; one version past the current
    // must be refused.
    record[0] = cVQMSignpostOccupant::kRecordVersion + 1;
    Sign newer(new cVQMSignpostOccupant);
    EXPECT_FALSE(ReadSign(*newer, record));
}

TEST_F(Signpost, PicksTheNearerOfBoardAndPost)
{
    const Sign sign = NewSign();
    cVQMPickContext pick;
    // The ray starts 100 in front of the sign and runs straight at it, which gives the distance of
    // 100 expected below.
    const float origin[3] = {0.0f, 50.0f, -100.0f};
    const float along[3] = {0.0f, 0.0f, 1.0f};
    std::copy_n(origin, 3, pick.mOrigin);
    std::copy_n(along, 3, pick.mDirection);
    EXPECT_TRUE(sign->Pick(&pick));
    EXPECT_FLOAT_EQ(pick.mNearestDistance, 100.0f);
    // Nothing nearer than what is already picked.
    pick.mNearestDistance = 50.0f;
    EXPECT_FALSE(sign->Pick(&pick));
    // At height 500 the ray passes well over the sign's top at 112. The distance is raised to 1000
    // so that only the miss can make Pick fail.
    pick.mOrigin[1] = 500.0f;
    pick.mNearestDistance = 1000.0f;
    EXPECT_FALSE(sign->Pick(&pick));
    sign->Shutdown();
}
