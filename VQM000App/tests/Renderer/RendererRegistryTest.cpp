/*
 * Checks how the renderer keeps track of its models: their elements in the quadrant grid, the
 * flags on those elements and the queue of pending changes. InsertModel gives a model an element,
 * reached through the model's custom data; dynamic models are placed at once, while static ones
 * wait for ProcessModelChangeQueue. The tests therefore look at element, queue and reference count
 * before and after that call. View messages place the elements anew and decide again which are
 * static. The last test runs VQMMoveRepairBoxes on its own, without a renderer.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Q3DLib/cQ3DModelInstanceCommon.h"
#include "VQM000App/Renderer/VQM3DGridElement.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/VQMMoveRepairBoxes.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Models/BoxModel.h"
#include "VQMLib/Utility/VQMQuadGrid.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{
using Element = VQM3DGridElement;
using Change = VQMModelChangeQueueItem;

constexpr int kDynamic = cIQ3DModelInstance::kPropertyDynamic;
constexpr int kOrdinary = cIQ3DModelInstance::kPropertyDrawClassOrdinary;

using Model = cJXAutoRefCount<cBoxModel>;

// A cube standing on height 0, with its low corner at x, z.
cQ3DBoundingBox BoxAt(float x, float z, float side = 10.0f)
{
    return {{x, 0, z}, {x + side, side, z + side}};
}

// The returned reference is the only one, so a count of 2 later on means that exactly one other
// holder exists.
Model MakeModel(int properties, const cQ3DBoundingBox& box = BoxAt(100, 100))
{
    return Model(new cBoxModel(box, properties));
}

const Element* ElementOf(cIQ3DModelInstance* model)
{
    return Element::OfModel(model);
}

// An initialised renderer over the default container, taken down whole.
class RendererRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mRenderer = new cVQM3DRender;
        mRenderer->SetViewportSize(640, 480);
        ASSERT_TRUE(mRenderer->Init());
    }
    void TearDown() override
    {
        // The models local to a test are out of scope by now, so those still registered are held
        // by the renderer's side alone and go with it, before the shared state is shut down.
        mRenderer = nullptr;
        cVQM3DRender::StaticShutdown();
    }

    VQMQuadGrid& Grid() { return *mRenderer->GetQuadGrid(); }
    const std::vector<Change>& Queue() { return mRenderer->GetModelChangeQueue(); }

    // A view state is written as zoom, then rotation. The message carries only the addresses of
    // the two parameters, so they are valid just for the duration of DoMessage.
    void SendViewChange(uint32 type, cVQMCameraControl::cViewState from, cVQMCameraControl::cViewState to)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetVoid1(&from);
        message->SetVoid2(&to);
        mRenderer->DoMessage(message);
    }

    // The grid rectangle the element should have for the model at rotation.
    VQMRect<int> ExpectedGridRect(cBoxModel& model, int rotation)
    {
        // Uses the renderer's own projection and the grid's own rounding on an element that is
        // never inserted, so the grid stays as it is. The result shows whether the right box and
        // rotation were used, not whether the projection itself is right.
        VQMRect<float> rect;
        mRenderer->WorldToContainerRect(model.mBox.minimum, model.mBox.maximum, rect, rotation);
        Element probe;
        Grid().SetGridRectForElement(rect, &probe);
        return probe.GetGridRect();
    }

    cJXAutoRefCount<cVQM3DRender> mRenderer;
};

TEST_F(RendererRegistry, DynamicModelIsInsertedAndRemovedAtOnce)
{
    Model model = MakeModel(kDynamic | kOrdinary);
    EXPECT_FALSE(mRenderer->InsertModel(nullptr));
    // A model that was never inserted has no element, and removing it is refused instead of being
    // ignored.
    EXPECT_FALSE(mRenderer->RemoveModel(model));
    ASSERT_TRUE(mRenderer->InsertModel(model));
    EXPECT_TRUE(mRenderer->IsModelInserted(model));
    EXPECT_TRUE(ElementOf(model)->HasFlags(Element::kInserted));
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(model->mRefCount, 2u) << "the element holds the model";
    EXPECT_FALSE(mRenderer->InsertModel(model)) << "already inserted";
    // The refused second insertion must not have left another element behind.
    EXPECT_EQ(Grid().GetElementCount(), 1);

    EXPECT_TRUE(mRenderer->RemoveModel(model));
    EXPECT_FALSE(mRenderer->IsModelInserted(model));
    // The model must not keep a pointer to the element that has been taken out, and this is also
    // what makes the second removal below fail.
    EXPECT_EQ(model->GetCustomData(), nullptr);
    EXPECT_EQ(model->mRefCount, 1u);
    EXPECT_EQ(Grid().GetElementCount(), 0);
    EXPECT_FALSE(mRenderer->RemoveModel(model));
}

// Removed before the next frame: the pending insertion is applied first,
// and the model leaves with the next repair.
TEST_F(RendererRegistry, StaticModelRemovedBeforeTheFrameQueuesItsRemoval)
{
    Model model = MakeModel(kOrdinary);
    ASSERT_TRUE(mRenderer->InsertModel(model));
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue()[0].mKind, Change::kInsertStatic);
    // The element exists from the insertion on, but it is only marked as having a change pending;
    // it becomes static when the queue item is applied.
    EXPECT_TRUE(ElementOf(model)->HasFlags(Element::kChangeQueued));
    EXPECT_FALSE(ElementOf(model)->HasFlags(Element::kStatic));
    EXPECT_TRUE(mRenderer->IsModelInserted(model));

    ASSERT_TRUE(mRenderer->RemoveModel(model));
    // Still one item, but another one: the insertion left the queue when it was applied, and the
    // removal took its place.
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue()[0].mKind, Change::kRemoveStatic);
    // The item carries the model's box, the area where the stored image has to be repaired.
    EXPECT_EQ(Queue()[0].mOldBox, model->mBox);
    EXPECT_TRUE(ElementOf(model)->HasFlags(Element::kStatic));
    // The renderer already answers that the model is gone, while its element stays in the grid
    // until the queue is processed.
    EXPECT_FALSE(mRenderer->IsModelInserted(model));
    EXPECT_EQ(Grid().GetElementCount(), 1) << "still drawn until the repair";

    mRenderer->ProcessModelChangeQueue();
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(model->GetCustomData(), nullptr);
    EXPECT_EQ(Grid().GetElementCount(), 0);
    // A repair that draws the model alone holds it too.
    mRenderer->ClearDirtyRectangleQueue();
    EXPECT_EQ(model->mRefCount, 1u);
}

TEST_F(RendererRegistry, SecondInsertionOfAPendingModelIsRefused)
{
    Model model = MakeModel(kOrdinary);
    ASSERT_TRUE(mRenderer->InsertModel(model));
    EXPECT_FALSE(mRenderer->InsertModel(model));
    // The refusal is not without effect: to answer, the renderer applied the pending insertion,
    // which is why the element is now static and no longer marked as queued.
    EXPECT_TRUE(Queue().empty()) << "the pending insertion was applied";
    EXPECT_TRUE(ElementOf(model)->HasFlags(Element::kStatic));
    EXPECT_FALSE(ElementOf(model)->HasFlags(Element::kChangeQueued));
    EXPECT_EQ(Grid().GetElementCount(), 1);
}

TEST_F(RendererRegistry, ManyPendingChangesAskOnceForAFullRedraw)
{
    std::vector<Model> models;
    // Goes one insertion past the overflow mark, so that the step after the full redraw was
    // requested is covered as well.
    for (size_t i = 0; i < cVQM3DRender::kModelChangeQueueOverflow + 1; ++i)
    {
        // Fifty boxes to a row, 20 apart, so cubes with a side of 10 never overlap. Model 53, for
        // example, stands at x 60, z 20.
        models.push_back(MakeModel(kOrdinary, BoxAt(float(i % 50) * 20.0f, float(i / 50) * 20.0f)));
        ASSERT_TRUE(mRenderer->InsertModel(models.back()));
        const bool overflowed = i + 1 == cVQM3DRender::kModelChangeQueueOverflow;
        // The request must appear with exactly the insertion that reaches the mark, neither before
        // it nor again after it.
        ASSERT_EQ(mRenderer->IsFullRedrawPending(), overflowed) << i;
        if (overflowed)
        {
            EXPECT_EQ(mRenderer->GetUpdateReason(), cVQM3DRender::kReasonOverflow);
            // Stands in for a drawn frame: it clears the request for a full redraw but leaves the
            // queue as long as it was, so the next insertion could ask again.
            mRenderer->SetFrameDrawn();
        }
    }
    EXPECT_FALSE(mRenderer->IsFullRedrawPending()) << "asked once only";
    EXPECT_EQ(Queue().size(), cVQM3DRender::kModelChangeQueueOverflow + 1);
    // A long queue is settled before an answer that depends on it.
    EXPECT_TRUE(mRenderer->IsModelInserted(models.front()));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(RendererRegistry, BoxWithoutRealExtentIsNotInserted)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Comparisons with NaN are false, so a plain range test can let such a box through, and an
    // infinite side has no last quadrant. The boxes have the bad value in the low corner, the high
    // corner and the negative direction.
    const cQ3DBoundingBox boxes[] = {
        {{kNaN, 0, 0}, {10, 10, 10}},
        {{0, 0, 0}, {10, kInf, 10}},
        {{0, 0, -kInf}, {10, 10, 10}},
        // Wholly before the container.
        BoxAt(-1.0e6f, 100),
    };
    for (const cQ3DBoundingBox& box : boxes)
    {
        Model model = MakeModel(kDynamic, box);
        EXPECT_FALSE(mRenderer->InsertModel(model));
        // A refused insertion leaves no trace: no pointer in the model, no extra reference and no
        // element in the grid.
        EXPECT_EQ(model->GetCustomData(), nullptr);
        EXPECT_EQ(model->mRefCount, 1u);
        EXPECT_EQ(Grid().GetElementCount(), 0);
    }
}

TEST_F(RendererRegistry, MovesDynamicModelsAtOnceAndStaticOnesWithTheQueue)
{
    Model dynamic = MakeModel(kDynamic, BoxAt(100, 100));
    Model still = MakeModel(kOrdinary, BoxAt(300, 300));
    ASSERT_TRUE(mRenderer->InsertModel(dynamic));
    ASSERT_TRUE(mRenderer->InsertModel(still));
    // Applies the static insertion first, so that the queue is empty and the items seen below come
    // from the moves alone.
    mRenderer->ProcessModelChangeQueue();

    // The model changes its own box before it reports the move; the renderer reads the new place
    // from the model.
    dynamic->mBox = BoxAt(2000, 2000);
    EXPECT_TRUE(mRenderer->MoveModel(dynamic));
    EXPECT_EQ(ElementOf(dynamic)->GetGridRect(), ExpectedGridRect(*dynamic, 0));
    EXPECT_TRUE(Queue().empty());

    const cQ3DBoundingBox before = still->mBox;
    // Taken as a copy, since the element's own rectangle changes once the queue is processed.
    const VQMRect<int> placed = ElementOf(still)->GetGridRect();
    still->mBox = BoxAt(2500, 2500);
    EXPECT_TRUE(mRenderer->MoveModel(still));
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue()[0].mKind, Change::kMove);
    // The model already has its new box at this point, so the old one can only come from what the
    // renderer noted at the last placement.
    EXPECT_EQ(Queue()[0].mOldBox, before);
    EXPECT_EQ(ElementOf(still)->GetGridRect(), placed) << "moved with the repair";
    mRenderer->ProcessModelChangeQueue();
    EXPECT_EQ(ElementOf(still)->GetGridRect(), ExpectedGridRect(*still, 0));
    EXPECT_EQ(ElementOf(still)->GetBox(), still->mBox);

    // Moved off the container: the model is no longer drawn, nor held.
    dynamic->mBox = BoxAt(-1.0e6f, 100);
    // The move succeeds although the model drops out of the register. The grid goes from two
    // elements to one, and the static model remains.
    EXPECT_TRUE(mRenderer->MoveModel(dynamic));
    EXPECT_EQ(dynamic->GetCustomData(), nullptr);
    EXPECT_EQ(dynamic->mRefCount, 1u);
    EXPECT_EQ(Grid().GetElementCount(), 1);
}

TEST_F(RendererRegistry, ChangesQueueWhatTheStoredImageNeeds)
{
    // Kinds 2 and 3 queue a redraw for an ordinary model and nothing for a dynamic one, which is
    // not part of the stored image. Kind 5 queues a re-evaluation for both, and kind 4 is treated
    // as a move.
    const struct
    {
        int properties;
        int kind;
        int queued; // -1: nothing queued
    } cases[] = {
        {kOrdinary, 0, Change::kReevaluate},
        {kOrdinary, 2, Change::kRedrawModel},
        {kOrdinary, 3, Change::kRedrawArea},
        {kOrdinary, 5, Change::kReevaluate},
        {kOrdinary, 9, Change::kReevaluate},
        {kDynamic, 2, -1},
        {kDynamic, 3, -1},
        {kDynamic, 5, Change::kReevaluate},
        {kOrdinary, 4, Change::kMove},
    };
    for (const auto& c : cases)
    {
        Model model = MakeModel(c.properties);
        ASSERT_TRUE(mRenderer->InsertModel(model));
        // Uses up the item queued by the insertion, so the queue below holds only what ChangeModel
        // added.
        mRenderer->ProcessModelChangeQueue();
        EXPECT_TRUE(mRenderer->ChangeModel(model, c.kind));
        if (c.queued < 0)
            EXPECT_TRUE(Queue().empty()) << c.kind;
        else
        {
            ASSERT_EQ(Queue().size(), 1u) << c.kind;
            EXPECT_EQ(Queue()[0].mKind, c.queued) << c.kind;
            // Both sides are truth values: a move must carry a real old box, and the other kinds
            // must carry the empty one.
            EXPECT_EQ(Queue()[0].mOldBox == cQ3DBoundingBox::Empty(), c.queued != Change::kMove);
        }
        // Processed once for the change and once more after the removal, which is itself queued
        // for a static model, so each case starts with an empty queue and grid.
        mRenderer->ProcessModelChangeQueue();
        ASSERT_TRUE(mRenderer->RemoveModel(model));
        mRenderer->ProcessModelChangeQueue();
    }
    Model never = MakeModel(kOrdinary);
    EXPECT_FALSE(mRenderer->ChangeModel(never, 5));
}

TEST_F(RendererRegistry, HighlightMarksTheModelsQuadrants)
{
    Model model = MakeModel(kOrdinary);
    ASSERT_TRUE(mRenderer->InsertModel(model));
    mRenderer->ProcessModelChangeQueue();
    const VQMRect<int> rect = ElementOf(model)->GetGridRect();
    // The insertion may have marked the quadrant already. Clearing the flag makes sure that the
    // mark found below comes from the highlight.
    Grid().GetQuadrant(rect.x1, rect.z1).ClearFlags(cVQM3DRender::kQuadrantRedraw);

    VQMDrawAttributes attributes;
    attributes.mHighlightType = 2;
    model->SetDrawAttributes(attributes);
    // Kind 1 is settled on the spot: the element's flag follows the model's draw attributes and
    // its quadrants are marked, with nothing queued.
    EXPECT_TRUE(mRenderer->ChangeModel(model, 1));
    EXPECT_TRUE(ElementOf(model)->HasFlags(Element::kHighlighted));
    EXPECT_TRUE(Grid().GetQuadrant(rect.x1, rect.z1).HasFlags(cVQM3DRender::kQuadrantRedraw));
    EXPECT_TRUE(Queue().empty());

    // Default attributes have no highlight, so the same kind of change must take the flag off
    // again.
    model->SetDrawAttributes({});
    EXPECT_TRUE(mRenderer->ChangeModel(model, 1));
    EXPECT_FALSE(ElementOf(model)->HasFlags(Element::kHighlighted));
}

// A model placed for one rotation may lie off the container in another:
// it is kept, in the grid's first quadrants.
TEST_F(RendererRegistry, RotationPlacesEveryModelAgain)
{
    std::vector<Model> models = {MakeModel(kOrdinary, BoxAt(100, 100)), MakeModel(kDynamic, BoxAt(900, 40)),
                                 MakeModel(kOrdinary, BoxAt(-2000, 100))};
    for (Model& model : models)
        ASSERT_TRUE(mRenderer->InsertModel(model));
    mRenderer->ProcessModelChangeQueue();
    for (Model& model : models)
        ASSERT_EQ(ElementOf(model)->GetGridRect(), ExpectedGridRect(*model, 0));

    // The zoom stays at 1 and the rotation goes from 0 to 1, so placement is the only thing that
    // should change.
    SendViewChange(cVQM3DRender::kMsgViewRotating, {1, 0}, {1, 1});
    EXPECT_EQ(mRenderer->GetDrawContext()->mRotation, 1);
    // No element may be lost, not even that of the model which the new rotation puts off the
    // container.
    EXPECT_EQ(Grid().GetElementCount(), 3);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(ElementOf(models[i])->GetGridRect(), ExpectedGridRect(*models[i], 1)) << i;
        EXPECT_TRUE(mRenderer->IsModelInserted(models[i]));
        EXPECT_EQ(models[i]->mRefCount, 2u);
    }
    // This is the model at x -2000. Unlike an insertion or a move off the container, which drop
    // the model, a rotation keeps it and parks it here.
    EXPECT_EQ(ElementOf(models[2])->GetGridRect(), (VQMRect<int>{0, 0, 1, 1}));
    EXPECT_EQ(ElementOf(models[0])->GetFlags() & (Element::kStatic | Element::kInserted),
              Element::kStatic | Element::kInserted)
        << "flags are kept";
    // The stored image shows the old rotation, so no part of it can be reused.
    EXPECT_TRUE(mRenderer->IsFullRedrawPending());
}

TEST_F(RendererRegistry, ZoomDecidesWhichModelsAreStatic)
{
    cJXAutoRefCount<cVQMRenderProperties> properties(new cVQMRenderProperties);
    properties->SetIntValue(properties->IntPropertyIDFromName("BackingStoreMaxZoomBuildingsProps"), 3);
    // Replaces the renderer made by SetUp, which was initialised without these properties. The
    // global is set only around Init, so the renderer has to take the limit over there.
    mRenderer = new cVQM3DRender;
    WL::spRenderProperties = properties;
    ASSERT_TRUE(mRenderer->Init());
    WL::spRenderProperties = nullptr;

    Model prop = MakeModel(kOrdinary);
    Model flora = MakeModel(kOrdinary | cIQ3DModelInstance::kPropertyFlora, BoxAt(400, 400));
    ASSERT_TRUE(mRenderer->InsertModel(prop));
    ASSERT_TRUE(mRenderer->InsertModel(flora));
    mRenderer->ProcessModelChangeQueue();
    ASSERT_TRUE(ElementOf(prop)->HasFlags(Element::kStatic));
    ASSERT_TRUE(ElementOf(flora)->HasFlags(Element::kStatic));

    // The limit of 3 is itself outside the static range: at zoom 2 props are static, at zoom 3
    // they are not. Flora has a class of its own and is not touched by the limit for props.
    SendViewChange(cVQM3DRender::kMsgViewZoomedOrRotated, {2, 0}, {3, 0});
    EXPECT_EQ(mRenderer->GetDrawContext()->mZoom, 3);
    EXPECT_FALSE(ElementOf(prop)->HasFlags(Element::kStatic)) << "props are drawn every frame from zoom 3";
    EXPECT_TRUE(ElementOf(flora)->HasFlags(Element::kStatic));
    EXPECT_TRUE(Grid().GetQuadrant(0, 0).HasFlags(cVQM3DRender::kQuadrantRedraw));

    // Going back must restore the static state, so the decision has to work in both directions for
    // a model that stays inserted.
    SendViewChange(cVQM3DRender::kMsgViewZoomedOrRotated, {3, 0}, {2, 0});
    EXPECT_TRUE(ElementOf(prop)->HasFlags(Element::kStatic));
}

// The flags of an element against a plain reading of the properties and
// draw attributes.
TEST_F(RendererRegistry, FlagsFollowPropertiesAndDrawAttributes)
{
    // The second row has kMayBeStatic and kNeverStatic together and is not static, so the latter
    // outweighs the former. Blending, fading and an attribute colour withhold kMayBeStatic, as
    // does a model with no draw class at all. The last row shows that an element can belong to two
    // classes at once.
    const struct
    {
        int properties;
        uint8 attributes;
        uint16 flags;
        bool isStatic;
    } cases[] = {
        {kOrdinary, 0, Element::kMayBeStatic | Element::kPropClass, true},
        {kOrdinary | kDynamic, 0, Element::kNeverStatic | Element::kMayBeStatic | Element::kPropClass, false},
        {cIQ3DModelInstance::kPropertyDrawClassBlended, 0, Element::kTranslucent | Element::kPropClass,
         false},
        {kOrdinary, VQMDrawAttributes::kFade, Element::kTranslucent | Element::kPropClass, false},
        {kOrdinary, VQMDrawAttributes::kAttributeColor,
         Element::kDrawnLast | Element::kTranslucent | Element::kPropClass, false},
        {0, 0, Element::kPropClass, false},
        {kOrdinary | cIQ3DModelInstance::kPropertyRedrawWholeArea | cIQ3DModelInstance::kPropertyTerrainLike,
         0, Element::kMayBeStatic | Element::kRedrawWholeArea | Element::kTerrainClass, true},
        {kOrdinary | cIQ3DModelInstance::kPropertyBuildingFirst | cIQ3DModelInstance::kPropertyFlora, 0,
         Element::kMayBeStatic | Element::kBuildingClass | Element::kFloraClass, true},
    };
    for (const auto& c : cases)
    {
        Model model = MakeModel(c.properties);
        VQMDrawAttributes attributes;
        attributes.mFlags = c.attributes;
        model->SetDrawAttributes(attributes);
        Element element;
        // Starts with flags left over from before. kInserted records a state and must survive,
        // while kHighlighted and kTerrainClass follow from the model and must go unless it calls
        // for them. The first row thus ends with kInserted, kMayBeStatic and kPropClass.
        element.SetFlags(Element::kInserted | Element::kHighlighted | Element::kTerrainClass);
        mRenderer->UpdateGridElementObjectFlags(model, &element);
        EXPECT_EQ(element.GetFlags(), uint16(c.flags | Element::kInserted))
            << std::hex << c.properties << " " << int(c.attributes);
        // The decision is made from the element's flags, so it is only meaningful after the update
        // above.
        EXPECT_EQ(mRenderer->ModelShouldGoIntoBackingStore(&element), c.isStatic) << std::hex << c.properties;
    }
}

// Shutting down lets go of every model, and no model keeps a pointer into
// the grid that is gone.
TEST_F(RendererRegistry, ShutdownReleasesEveryModel)
{
    // One model still has its insertion pending and the other is already placed, so both ways of
    // holding a model are covered.
    Model queued = MakeModel(kOrdinary, BoxAt(100, 100));
    Model drawn = MakeModel(kDynamic, BoxAt(500, 500));
    ASSERT_TRUE(mRenderer->InsertModel(queued));
    ASSERT_TRUE(mRenderer->InsertModel(drawn));
    ASSERT_TRUE(mRenderer->Shutdown());
    for (Model* model : {&queued, &drawn})
    {
        EXPECT_EQ((*model)->GetCustomData(), nullptr);
        EXPECT_EQ((*model)->mRefCount, 1u);
    }
    EXPECT_EQ(mRenderer->GetQuadGrid(), nullptr);
    // With the grid gone, a late insertion has to be refused before it touches any quadrant.
    EXPECT_FALSE(mRenderer->InsertModel(drawn));
}

TEST(RendererMoveRepair, RepairsBothPlacesOnlyWhenApart)
{
    const cQ3DBoundingBox unplaced = cQ3DBoundingBox::Empty();
    const cQ3DBoundingBox home{{0, 0, 0}, {10, 10, 10}};
    // Moves 10 apart, in x or in z, give two boxes to repair. Touching or overlapping places give
    // one box around both: from 0 to 10 and 10 to 20 it becomes 0 to 20. A gap of 0.00005 still
    // counts as touching. An empty box on either side means there is no place to repair there, so
    // only the other one is returned.
    const struct
    {
        cQ3DBoundingBox from;
        cQ3DBoundingBox to;
        std::vector<cQ3DBoundingBox> repaired;
    } cases[] = {
        {unplaced, home, {home}},
        {home, unplaced, {home}},
        {home, {{20, 0, 0}, {30, 10, 10}}, {home, {{20, 0, 0}, {30, 10, 10}}}},
        {home, {{10, 0, 0}, {20, 10, 10}}, {{{0, 0, 0}, {20, 10, 10}}}},
        {home, {{10.00005f, 0, 0}, {20, 10, 10}}, {{{0, 0, 0}, {20, 10, 10}}}},
        {home, {{0, 0, -30}, {10, 10, -10}}, {home, {{0, 0, -30}, {10, 10, -10}}}},
        {home, {{5, 5, 5}, {15, 15, 15}}, {{{0, 0, 0}, {15, 15, 15}}}},
    };
    for (const auto& c : cases)
    {
        cQ3DBoundingBox out[2];
        const int count = VQMMoveRepairBoxes(c.from, c.to, out);
        // Only the first count entries of out are compared; with a count of 1 the second one has
        // no meaning.
        EXPECT_EQ(std::vector<cQ3DBoundingBox>(out, out + count), c.repaired);
    }
}
} // namespace
