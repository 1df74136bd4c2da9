/*
 * Builds tree views from layout tags and checks what the tags left behind. The fixture registers
 * the tree view's class once per process; each test then writes one tag and compares what the view
 * reports with the lookup tables held in its window parameters. Those tables translate the names
 * used in a layout into the view's own numbers, so a test first looks a name up there and then
 * asks the view about the ID or index it got.
 */
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptTreeViewTables.h"
#include "HBFrame/Game/HBUIScript/tests/FamilyTestBed.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace TreeViewTable;

class cTreeViewTestDirector : public cJXCOMDllDirector
{
public:
    cTreeViewTestDirector()
    {
        // The cast goes through cIHBWin, so the cIHBUnknown handed out is the one belonging to
        // that base.
        AddCls(cHBWinTreeView::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinTreeView); });
    }
    uint32 GetDirectorID() const override { return 0x7E57D1A8; }
};

struct TreeViewFamilyTest : FamilyTestBed
{
    void SetUp() override
    {
        // SetUp runs before each test, but the initialiser of a static runs once, so the global
        // director list gets this director a single time.
        static const bool sAdded = []
        {
            // Static as well, because the list is given its address and has to find it alive in
            // later tests.
            static cTreeViewTestDirector sDirector;
            JXGetCOMDllDirector()->AddDirector(&sDirector);
            return true;
        }();
        (void)sAdded;
        FamilyTestBed::SetUp();
    }

    // The ID goes both into the tag and into the lookup after the run; the two must agree or no
    // window comes back.
    cHBWinTreeView* Tree(const std::string& attributes, uint32 id = 1)
    {
        return Build<cHBWinTreeView>("<LEGACY clsid=HBWinTreeView id=" + std::to_string(id) +
                                         " area=(0,0,200,200) " + attributes + ">",
                                     id);
    }
    // The texts of the node's children, in order.
    static std::vector<std::string> Children(cHBWinTreeView* tree, int id)
    {
        // GetNodeChildren is given no length, so the array must already have room for each child
        // when it is called.
        std::vector<int> ids(tree->GetNodeChildrenCount(id));
        tree->GetNodeChildren(id, ids.data());
        std::vector<std::string> texts;
        for (int child : ids)
        {
            const cIHBString& text = tree->GetNodeText(child);
            texts.emplace_back(text.Data(), text.Strlen());
        }
        return texts;
    }
    template <class T> static T* Table(cHBWinTreeView* tree, uint32 parameter)
    {
        return OwnedParam<T>(tree->AsIHBWin(), parameter);
    }
};

TEST_F(TreeViewFamilyTest, NodesFindTheirParentsWhereverTheyStand)
{
    // A record reads name, text, parent, position. "d" names "a" two records before "a" appears,
    // and "g" hangs below "d", so parents cannot be resolved in a single pass from left to right.
    // "first" puts Z ahead of the nodes written before it, while the unknown word "Later" puts W
    // at the end, just as "last" would.
    cHBWinTreeView* tree = Tree("node=\"d:D:a:last\" node=\"b:B:Root:last\" node=\"a:A:Root:last\" "
                                "node=\"c:C:Root:last\" node=\"z:Z:Root:first:\" node=\"w:W:Root:Later:\" "
                                "node=\"e:E:root:last\" node=\"f:F:Root\" node=\"g:G:d:last\"");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Children(tree, 0), (std::vector<std::string>{"Z", "B", "A", "C", "W"}));
    const tNameToIndex* ids = Table<tNameToIndex>(tree, kNodeIDByName);
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(Children(tree, ids->at("a")), std::vector<std::string>{"D"});
    EXPECT_EQ(Children(tree, ids->at("d")), std::vector<std::string>{"G"});
    // "root" is not the root, and a record of three fields has no parent.
    EXPECT_EQ(ids->count("e") + ids->count("f"), 0u);
    // Nine records less "e" and "f", which made no node.
    EXPECT_EQ(ids->size(), 7u);
    const tIndexToName* names = Table<tIndexToName>(tree, kNodeNameByID);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->at(ids->at("g")), "g");
    // The font table counts records, not nodes: "e" and "f" have their entries too.
    EXPECT_EQ(Table<tNameToFontID>(tree, kNodeFontByName)->size(), 9u);
}

TEST_F(TreeViewFamilyTest, ImagesIconsAndStates)
{
    resources->Add(1, 1, 8, 8);
    resources->Add(1, 2, 16, 16);
    // "open" has an area of zeros and "whole" an empty one; both mean the full image. "missing"
    // names a resource that was not added, "short" lacks the colon before the area and "half" has
    // one number in its key, so these three load nothing. In the node records the fourteenth field
    // is the expanded state and the fifteenth the selected state.
    cHBWinTreeView* tree = Tree("image=\"open:{1,1}:(0,0,0,0)\" image=\"leaf:{1,2}:(2,2,6,6)\" "
                                "image=\"whole:{1,2}:\" image=\"missing:{9,9}:\" image=\"short:{1,1}\" "
                                "image=\"half:{1}:\" rootexpanded=2 rootselected=2 rooticon=leaf "
                                "node=\"n:N:Root:last:leaf:nothing:open::(1,2):::::Yes:yes\" "
                                "node=\"m:M:Root:last::::::::::yes:no\"");
    ASSERT_NE(tree, nullptr);
    const tNameToIndex* indexes = Table<tNameToIndex>(tree, kImageIndexByName);
    ASSERT_NE(indexes, nullptr);
    // The loaded ones are "open", "leaf" and "whole".
    ASSERT_EQ(indexes->size(), 3u);
    cIHBBuffer* image = nullptr;
    cJXRect area;
    ASSERT_TRUE(tree->GetImage(indexes->at("open"), &image, area));
    EXPECT_EQ(area, (cJXRect{0, 0, 8, 8}));
    ASSERT_TRUE(tree->GetImage(indexes->at("leaf"), &image, area));
    EXPECT_EQ(area, (cJXRect{2, 2, 6, 6}));
    ASSERT_TRUE(tree->GetImage(indexes->at("whole"), &image, area));
    EXPECT_EQ(area, (cJXRect{0, 0, 16, 16}));
    // Every record keeps its key, loaded or not; a key that does not read
    // whole is (0, 0).
    const tNameToKey* keys = Table<tNameToKey>(tree, kImageKeyByName);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->at("missing"), std::make_pair(9u, 9u));
    EXPECT_EQ(keys->at("short"), std::make_pair(0u, 0u));
    EXPECT_EQ(keys->at("half"), std::make_pair(0u, 0u));

    // The value 2 switches neither root state on; the value 1 does, as the next test shows.
    EXPECT_FALSE(tree->GetNodeExpanded(0));
    EXPECT_FALSE(tree->GetNodeSelected(0));
    EXPECT_EQ(tree->GetNodeIcon(0, 0), indexes->at("leaf"));
    const tNameToIndex* ids = Table<tNameToIndex>(tree, kNodeIDByName);
    const int n = ids->at("n");
    // The record's order is normal, selected, expanded, expanded and
    // selected; each lands in the view's slot of that meaning, and one not
    // named gets the view's default image of that meaning.
    EXPECT_EQ(std::vector<int>({tree->GetNodeIcon(n, cIHBWinTreeView::kTVIconNormal),
                                tree->GetNodeIcon(n, cIHBWinTreeView::kTVIconSelected),
                                tree->GetNodeIcon(n, cIHBWinTreeView::kTVIconExpanded),
                                tree->GetNodeIcon(n, cIHBWinTreeView::kTVIconExpandedSelected)}),
              std::vector<int>({indexes->at("leaf"), cIHBWinTreeView::kTVImageSelected, indexes->at("open"),
                                cIHBWinTreeView::kTVImageExpandedSelected}));
    EXPECT_FALSE(tree->GetNodeExpanded(n)); // "Yes" is not "yes"
    EXPECT_TRUE(tree->GetNodeSelected(n));
    EXPECT_TRUE(tree->GetNodeExpanded(ids->at("m")));
    EXPECT_FALSE(tree->GetNodeSelected(ids->at("m")));
}

TEST_F(TreeViewFamilyTest, TheWindowParametersOwnTheSixTables)
{
    // With no image or node record in the tag the tables must still be there, empty, so readers of
    // the parameters need no special case for a bare tree.
    cHBWinTreeView* tree = Tree("rootexpanded=1 rootselected=1");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->GetNodeExpanded(0));
    EXPECT_TRUE(tree->GetNodeSelected(0));
    EXPECT_TRUE(Table<tNameToIndex>(tree, kImageIndexByName)->empty());
    EXPECT_TRUE(Table<tIndexToName>(tree, kImageNameByIndex)->empty());
    EXPECT_TRUE(Table<tNameToKey>(tree, kImageKeyByName)->empty());
    EXPECT_TRUE(Table<tNameToFontID>(tree, kNodeFontByName)->empty());
    EXPECT_TRUE(Table<tNameToIndex>(tree, kNodeIDByName)->empty());
    EXPECT_TRUE(Table<tIndexToName>(tree, kNodeNameByID)->empty());

    // RefIHBUnknown adds no reference of its own, which is why the explicit AddRef answers 2.
    cIHBUnknown* holder = Param(tree, kNodeIDByName)->RefIHBUnknown();
    EXPECT_EQ(holder->AddRef(), 2u); // the parameter's and the test's
    // Clearing the parameter gives up its reference. The test's Release then answers 0, which
    // shows that nothing else was keeping the table alive.
    tree->SetParam(kNodeIDByName, nullptr);
    EXPECT_EQ(holder->Release(), 0u);
}
} // namespace
