/*
 * Tests the views that list, pick and edit exemplars, and the helpers that make files for new
 * ones. The early tests call static functions or use a view with no resources behind it. Two
 * fixtures then supply a resource manager through the shared accessor: one reads an exemplar from
 * a folder that refuses writing, the other registers an exemplar with a cohort in memory and shows
 * it in a window. Both clear the accessor before shutting the manager down.
 */
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Editors/KZNewResourceFile.h"
#include "VQMRes/Editors/cKZExemplarResourceView.h"
#include "VQMRes/Editors/cKZResCatalogPickerView.h"
#include "VQMRes/Editors/cKZResourceCatalogView.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarCohort.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMRes/tests/Editors/EditorBed.h"
#include "VQMRes/tests/PostedMessages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kExemplar = cKZResourceCatalogView::kExemplarType;
constexpr uint32 kCohort = cKZResourceCatalogView::kCohortType;

// Gives an empty folder whose name ends in the process id, so test runs at the same time do not
// share one. Ids come round again, so anything left under that name is removed first. An unset or
// empty TMPDIR means /tmp. The caller has to remove the folder.
std::filesystem::path TemporaryFolder(const char* name)
{
    const char* base = std::getenv("TMPDIR");
    std::filesystem::path folder =
        std::filesystem::path(base && *base ? base : "/tmp") / (name + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(ResourceCatalog, EachCategoryEntryGivesAnExemplarAndMaybeACohortCategory)
{
    const std::filesystem::path folder = TemporaryFolder("qm-categories-");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(folder / "Ingred.ini") << "[Aliases]\nA=1\n[ExemplarCategories]\nHouses=0x1000,0x2000\n"
                                            "Solo= 0x3000\nDecimal=4096,12\n";
    const auto categories = cKZResourceCatalogView::CategoriesOf(
        cKZResourceCatalogView::ReadCategoryEntries(cJXString((folder / "Ingred.ini").c_str())));
    // Removed before the checks, so a failed ASSERT does not leave the folder behind.
    std::filesystem::remove_all(folder);
    // Three entries give five categories. Houses has two numbers, so it gives an exemplar category
    // for 0x1000 and a cohort category for 0x2000. Solo has one number, so it has no cohort
    // category and a cohort group of 0. The entry in the Aliases section gives nothing.
    const struct
    {
        uint32 type, group, cohortGroup;
        const char* name;
    } expected[] = {{kExemplar, 0x1000, 0x2000, "Houses"},
                    {kCohort, 0x2000, 0x2000, "Houses Cohort"},
                    {kExemplar, 0x3000, 0, "Solo"},
                    {kExemplar, 4096, 12, "Decimal"},
                    {kCohort, 12, 12, "Decimal Cohort"}};
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(categories.size(), std::size(expected));
    for (size_t index = 0; index < categories.size(); ++index)
    {
        EXPECT_EQ(categories[index].type, expected[index].type) << index;
        EXPECT_EQ(categories[index].group, expected[index].group) << index;
        EXPECT_STREQ(categories[index].name.ToChar(), expected[index].name);
        // The cast is unchecked and relies on these categories having exemplar views.
        const auto* view = static_cast<cKZExemplarResourceView*>(categories[index].view.operator->());
        EXPECT_EQ(view->GetResourceType(), expected[index].type) << index;
        EXPECT_EQ(view->GetCohortResourceGroup(), expected[index].cohortGroup) << index;
    }
    // A file that is not there counts as one without entries.
    EXPECT_TRUE(cKZResourceCatalogView::ReadCategoryEntries(cJXString("/nonexistent/Ingred.ini")).empty());
}

TEST(ResourceCatalog, TheFiltersOfferMatchingCategoriesOnly)
{
    // A filter of 0 lets anything through. When both are set, both must match: in the last row the
    // type fits but group 0x3000 is not 0x2000, so it is not offered.
    const struct
    {
        uint32 typeFilter, groupFilter, type, group;
        bool offered;
    } cases[] = {{0, 0, kExemplar, 0x1000, true},          {kCohort, 0, kCohort, 0x2000, true},
                 {kCohort, 0, kExemplar, 0x2000, false},   {0, 0x2000, kCohort, 0x2000, true},
                 {0, 0x2000, kExemplar, 0x1000, false},    {kCohort, 0x2000, kCohort, 0x2000, true},
                 {kCohort, 0x2000, kCohort, 0x3000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(cKZResourceCatalogView::PassesFilter(c.typeFilter, c.groupFilter, c.type, c.group),
                  c.offered)
            << std::hex << c.typeFilter << " " << c.groupFilter << " " << c.type << " " << c.group;
}

TEST(ResourceCatalog, ThePickerNarrowsToTheKeysTypeAndGroupAndHandsBackAKey)
{
    cJXAutoRefCount<cKZResCatalogPickerView> picker(new cKZResCatalogPickerView);
    // The array holds group, type and instance, in that order.
    const uint32 key[] = {0x1000, kExemplar, 7};
    picker->SetValue(cJXVariant(key, sizeof key, 6));
    cJXVariant value;
    picker->GetValue(value);
    // Nothing is listed, so nothing is selected: the key comes back zero.
    ASSERT_EQ(value.GetCount(), 3u);
    EXPECT_EQ(value.RefUint32()[0], 0u);
    EXPECT_EQ(value.RefUint32()[2], 0u);
    uint32 id = 0;
    picker->GetPropertyID(id);
    // The picker was never given a property, and this is the id it reports then.
    EXPECT_EQ(id, 0xFFFFFFFFu);
    // A value too short for a key becomes one.
    picker->SetValue(cJXVariant(uint32(5)));
    picker->GetValue(value);
    EXPECT_EQ(value.GetCount(), 3u);
}

TEST(ExemplarView, ACohortOfAnotherTypeIsNamedByGroupAndInstance)
{
    // The text leaves out the type and shows the group and instance. The key in the braces starts
    // with the type.
    EXPECT_STREQ(cKZExemplarResourceView::CohortText({0x1234ABCD, 0x1234, 5}).ToChar(),
                 "(0x00001234, 0x00000005)");
    // Looks only for the instance in brackets, so the rest of the message can be reworded without
    // breaking the test.
    EXPECT_NE(std::string(cKZExemplarResourceView::SaveFailureText(0x2A).ToChar()).find("(0000002a)"),
              std::string::npos);
}

TEST(NewResourceFile, TheRecordTakesItsNameUnlessAFileOfThatNameExists)
{
    const std::filesystem::path folder = TemporaryFolder("qm-rename-");
    // One file is the record to rename, and the other already has the name asked for first.
    std::ofstream(folder / "00000005.exemplar") << "new";
    std::ofstream(folder / "Taken_00000005.exemplar") << "kept";
    const cJXString record((folder / "00000005.exemplar").c_str());
    EXPECT_FALSE(KZNewResourceFile::RenameBeside(record, cJXString("Taken_00000005")));
    // Reading the content shows that the old file was not overwritten; checking that it exists
    // would not tell.
    std::ifstream kept(folder / "Taken_00000005.exemplar");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(std::filesystem::exists(folder / "00000005.exemplar"));
    // The new name is passed without an extension, and the record keeps its own: 00000005.exemplar
    // becomes Free_00000005.exemplar.
    EXPECT_TRUE(KZNewResourceFile::RenameBeside(record, cJXString("Free_00000005")));
    EXPECT_TRUE(std::filesystem::exists(folder / "Free_00000005.exemplar"));
    EXPECT_FALSE(std::filesystem::exists(folder / "00000005.exemplar"));
    std::filesystem::remove_all(folder);
}

// An exemplar in a folder of loose files opened for reading only, so that
// every save of it is refused.
struct RefusedSave : ::testing::Test
{
    static constexpr cHBPersistResourceKey kKey{kExemplar, 0xA8FBD372, 0x2A};

    void SetUp() override
    {
        folder = TemporaryFolder("qm-refused-");
        // Lets the manager build an exemplar object from the stored file when the view asks for
        // the key.
        manager->RegisterObjectFactory(0x453429B3, kExemplar, exemplars);
        cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
        exemplar->SetKey(kKey);
        cKZPropertyHelp::SetPropertyValue(exemplar->AsIKZPropertyHolder(), 0x20, cJXString("Answer"));
        // The first segment is opened for writing just to put the exemplar on disk. It is never
        // registered; the save names it directly.
        ASSERT_TRUE(Open(true) && manager->SaveResource(exemplar, kKey, *segment));
        segment->Close();
        // A new segment over the same folder, this time without write access. What it knows of the
        // exemplar comes from the file alone. It is registered only once it is open.
        segment = new cHBDBSegmentDirectoryFiles;
        ASSERT_TRUE(Open(false));
        manager->RegisterDBSegment(*segment);
        WL::spRM = manager;
    }
    void TearDown() override
    {
        // The accessor is cleared before the manager loses its segment, and the folder is removed
        // last, when the segment is closed.
        WL::spRM = nullptr;
        manager->UnregisterDBSegment(*segment);
        segment->Close();
        manager->Shutdown();
        std::filesystem::remove_all(folder);
    }
    // Sets up whichever segment is current, as both the writing and the reading one need the same
    // group and extension. The open is not tried when the path is refused.
    bool Open(bool write)
    {
        segment->Init();
        segment->SetSegmentID(kKey.group);
        segment->SetDefaultGroupId(kKey.group);
        segment->AddExtensionAssociation(kExemplar, cJXString("exemplar"));
        return segment->SetPath(cJXString((folder.string() + "/").c_str())) && segment->Open(true, write);
    }

    std::filesystem::path folder;
    cJXAutoRefCount<cHBPersistResourceManager> manager{new cHBPersistResourceManager};
    cJXAutoRefCount<cKZResExemplarFactory> exemplars{new cKZResExemplarFactory};
    cJXAutoRefCount<cHBDBSegmentDirectoryFiles> segment{new cHBDBSegmentDirectoryFiles};
    // Collects the messages that are posted during a test, so the announcement can be checked.
    cPostedMessages posted;
};

TEST_F(RefusedSave, TheViewStaysModifiedAndStillAnnouncesTheChange)
{
    cJXAutoRefCount<cKZExemplarResourceView> view(new cKZExemplarResourceView);
    view->SetResourceType(kExemplar);
    view->SetKeyToView(kKey);
    // The exemplar has no cohort to lose, but the call still marks the view as modified, which
    // gives the save something to do.
    view->assignCohort(nullptr);
    ASSERT_TRUE(view->IsModified());
    view->saveResource();
    // The write was refused, so the change is still pending and the mark must stay.
    EXPECT_TRUE(view->IsModified());
    ASSERT_EQ(posted.mPosted.size(), 1u);
    // Posted once despite the refusal, with the group and instance of the key, so listeners learn
    // of the change held in memory.
    EXPECT_EQ(posted.mPosted[0],
              (cPostedMessages::Posted{cKZResExemplar::kChangedMessage, kKey.group, 0x2A}));
}
} // namespace

namespace
{
// An exemplar holding B whose cohort provides A, known to the resource
// manager, under the catalog's names for both.
struct InheritedRows : EditorBed
{
    // The group differs from the one in the refused save tests; the exemplar here lives in memory
    // and has no file.
    static constexpr cHBPersistResourceKey kKey{kExemplar, 0x1000, 7};

    InheritedRows()
        : EditorBed(R"([Properties]
0x41=UINT32,1,0,1,"Alpha","",Uint32Text,0,
0x42=UINT32,1,0,1,"Beta","",Uint32Text,0,
)")
    {
    }
    void SetUp() override
    {
        EditorBed::SetUp();
        // Each property is set on one holder only: 0x41 on the cohort, 0x42 on the exemplar. That
        // makes it certain where a listed row comes from.
        cKZPropertyHelp::SetPropertyValue(cohort->AsIKZPropertyHolder(), 0x41, uint32(1));
        cKZPropertyHelp::SetPropertyValue(exemplar->AsIKZPropertyHolder(), 0x42, uint32(2));
        exemplar->SetCohort(cohort, false);
        // Registering the object under its key is what lets the view find it without a segment.
        ASSERT_TRUE(manager->RegisterResource(kKey, *exemplar));
        WL::spRM = manager;
    }
    void TearDown() override
    {
        WL::spRM = nullptr;
        manager->Shutdown();
        EditorBed::TearDown();
    }

    cJXAutoRefCount<cHBPersistResourceManager> manager{new cHBPersistResourceManager};
    cJXAutoRefCount<cKZResExemplarCohort> cohort{new cKZResExemplarCohort};
    cJXAutoRefCount<cKZResExemplar> exemplar{new cKZResExemplar};
};

TEST_F(InheritedRows, AnInheritedPropertyIsMarkedAndCannotBeEdited)
{
    cJXAutoRefCount<cKZExemplarResourceView> view(new cKZExemplarResourceView);
    view->SetResourceType(kExemplar);
    view->SetArea(0, 0, 400, 300);
    ASSERT_TRUE(parent->ChildAdd(view));
    view->SetKeyToView(kKey);
    cJXAutoRefCount<cIHBWinGrid> list;
    ASSERT_TRUE(
        view->GetChildAs(cKZExemplarResourceView::kPropertyListID, cIHBWinGrid::kIID, list.AsPPVoidParam()));
    // Column 0 holds the names and column 1 the values.
    const auto cell = [&](int32 column, int32 row)
    {
        cJXString text;
        list->GetCellTextValue(column, row, text);
        return std::string(text.ToChar());
    };
    // The (C) marks a property that comes from the cohort. Beta is the exemplar's own and has no
    // mark.
    EXPECT_EQ(cell(0, 0), "Alpha (C)");
    EXPECT_EQ(cell(0, 1), "Beta");
    EXPECT_EQ(cell(1, 1), "0x00000002");
    list->SetSelection(0, 0);
    // The press counts as handled even though nothing is edited, so the modified state is what
    // shows the refusal.
    EXPECT_TRUE(view->doButtonPress(cKZExemplarResourceView::kEditPropertyID));
    EXPECT_FALSE(view->IsModified()) << "the inherited property was edited";
    // Deleting the local one marks the view changed and leaves the other.
    list->SetSelection(0, 1);
    EXPECT_TRUE(view->doButtonPress(cKZExemplarResourceView::kDeletePropertyID));
    EXPECT_TRUE(view->IsModified());
    // Alpha belongs to the cohort, so deleting from the exemplar cannot remove it. The row where
    // Beta was now reads as empty text.
    EXPECT_EQ(cell(0, 0), "Alpha (C)");
    EXPECT_EQ(cell(0, 1), "");
}
} // namespace

namespace
{
TEST_F(RefusedSave, AnExistingInstanceIsNotMadeAgain)
{
    // Takes the names in the folder, so that a file created or left over by the call below would
    // show as a difference.
    const auto files = [&]
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    };
    const std::vector<std::string> before = files();
    // The file name is new, but the key is the one SetUp stored, so the instance already exists.
    EXPECT_FALSE(KZNewResourceFile::Create(kKey, cJXString("Again_0000002a")));
    EXPECT_EQ(files(), before);
}
} // namespace
