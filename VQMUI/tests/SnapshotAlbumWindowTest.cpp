/*
 * Drives the snapshot album and its window over picture files on disk. The fixture joins the
 * control test bed to the album's folder: SetUp starts the framework with the layout and opens a
 * city, and Open writes the pictures before it asks the album for the window. Tests then page,
 * type and close through messages, or call the album directly, and check the controls as well as
 * the files left in the folder. The window has to be gone before the test bed is torn down.
 */
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "VQMUI/Snapshots/cWinBMPViewGVExtra.h"
#include "VQMUI/tests/NotingDialogProvider.h"
#include "VQMUI/tests/SnapshotAlbumFixture.h"
#include "VQMUI/tests/SnapshotAlbumWindowLayout.h"

namespace snapshot_album_window_test
{
using t = cVQMWinSnapshotAlbum;

// The album window over the test bed's main window, on an album of the
// city's pictures.
struct SnapshotAlbumWindow : ControlTestBed, cSnapshotAlbumFolder
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        // The layouts go in at the start, ahead of any window, because the album window made later
        // takes its controls from them.
        ASSERT_TRUE(framework.Start(layouts));
        OpenCity();
        SetText(t::kDefaultDescriptionText, "(none)");
    }
    void TearDown() override
    {
        // Null when a test opened no window or has already let go of a closed one; there is then
        // nothing to delete.
        if (window)
            main->ChildDelete(window);
        window = nullptr;
        ControlTestBed::TearDown();
    }
    // Pictures "p1.png" ... in the city's album, then the window.
    void Open(int pictures)
    {
        // Open(3) writes p1.png, p2.png and p3.png, all from the same source image, so tests tell
        // pictures apart by name and not by content.
        for (int i = 1; i <= pictures; ++i)
            Write(root + "Eastvale--7/p" + std::to_string(i) + ".png", Read(WriteSource("s.png")));
        Write(root + "Eastvale--7/album.ini", "");
        cIHBWin* made = nullptr;
        ASSERT_TRUE(album->CreateSnapshotAlbumWindow(&made));
        ASSERT_NE(made, nullptr);
        // The fixture takes its own reference before the one from the creating call is released;
        // in the other order the window could be destroyed in between.
        window = made;
        made->Release();
        main->ChildAdd(window);
    }
    void Click(uint32 control)
    {
        // A press is told to the window as the command message its button would send. The button
        // itself is not involved, so whether it is enabled has to be checked separately.
        cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, control, 1};
        window->DoMessage(command);
    }
    void Key(uint32 key, uint32 flags)
    {
        // Keys are handed to the album as the window's message handler, whereas clicks enter at
        // the window.
        cHBMessage down{cHBMessage::KeyDown, key, flags, 0};
        album->DoWinProcMessage(window, down);
    }
    std::string Counter()
    {
        return window->GetChildWindowFromIDRecursive(t::kCounterTextID)->GetCaption().ToChar();
    }
    // The ID must belong to a control of the layout, since the search result is used at once.
    bool Enabled(uint32 id) { return window->GetChildWindowFromIDRecursive(id)->IsEnabled(); }
    void Type(const std::string& text)
    {
        // Replaces the whole text of the edit control without any key messages; saving is left to
        // the paging or closing that follows.
        cJXAutoRefCount<cIHBWinTextEdit> edit;
        window->GetChildAsRecursive(t::kDescriptionTextID, cIHBWinTextEdit::kIID, edit.AsPPVoidParam());
        edit->SetText(cJXString(text.c_str()), false);
    }

    cJXAutoRefCount<cNullUIScripts> layouts{new cSnapshotAlbumLayout};
    cJXAutoRefCount<cIHBWin> window;
};

TEST_F(SnapshotAlbumWindow, PagesRoundBothWaysWithTheCounter)
{
    Open(3);
    EXPECT_EQ(album->GetCurrentGraphic(), "p1.png");
    EXPECT_EQ(Counter(), "(1/3)");
    // Back from the first picture wraps to the last, (1/3) to (3/3), and the step forward after it
    // wraps to (1/3) again.
    Click(t::kPreviousButtonID);
    EXPECT_EQ(album->GetCurrentGraphic(), "p3.png");
    EXPECT_EQ(Counter(), "(3/3)");
    Click(t::kNextButtonID);
    EXPECT_EQ(Counter(), "(1/3)");
    Click(t::kNextButtonID);
    EXPECT_EQ(album->GetCurrentGraphic(), "p2.png");
    EXPECT_EQ(Counter(), "(2/3)");
    EXPECT_TRUE(Enabled(t::kPreviousButtonID) && Enabled(t::kNextButtonID) && Enabled(t::kDeleteButtonID));
    // The picture is fitted into the small frame's view area.
    ASSERT_NE(album->GetView()->GetBMP(nullptr), nullptr);
    // These are the numbers of the small frame's placeholder in the layout; the large one would
    // give {10, 10, 590, 450}.
    EXPECT_EQ(album->GetView()->GetArea(), (cJXRect{12, 39, 304, 257}));
}

TEST_F(SnapshotAlbumWindow, OnePictureCanBeDeletedButNotPagedThrough)
{
    Open(1);
    EXPECT_EQ(Counter(), "(1/1)");
    // Paging needs a second picture to go to, while deleting needs just the one shown.
    EXPECT_FALSE(Enabled(t::kPreviousButtonID));
    EXPECT_FALSE(Enabled(t::kNextButtonID));
    EXPECT_TRUE(Enabled(t::kDeleteButtonID));
}

TEST_F(SnapshotAlbumWindow, DescriptionsAreSavedWhenChangedOnPagingAndClosingByButton)
{
    Open(2);
    Click(t::kNextButtonID); // unchanged: nothing written
    EXPECT_FALSE(std::filesystem::exists(root + "Eastvale--7/p1.txt"));
    // The click above moved from p1 to p2, so this text belongs to p2 and is written when the next
    // click wraps round to p1.
    Type("Second");
    Click(t::kNextButtonID);
    EXPECT_EQ(Read(root + "Eastvale--7/p2.txt"), "Second");
    Type("First");
    Key(27, 0); // Escape closes without saving
    EXPECT_FALSE(std::filesystem::exists(root + "Eastvale--7/p1.txt"));
    // The window can still be used after Escape because closing is posted, and this test does not
    // process posted messages. The same text is typed again so that only the way of closing
    // differs.
    Type("First");
    Click(t::kCloseButtonID);
    EXPECT_EQ(Read(root + "Eastvale--7/p1.txt"), "First");
}

TEST_F(SnapshotAlbumWindow, DeletingTheOnlyPictureRemovesTheAlbum)
{
    // A second album that must outlive the delete. Its picture is an empty file, as only its
    // existence is checked.
    Write(root + "Other--9/album.ini", "");
    Write(root + "Other--9/o.png", "");
    Open(1);
    ASSERT_EQ(album->GetAlbumDirectories().size(), 2u);
    // Index 0 is the city's own album, which the p1.png on the next line confirms before anything
    // is deleted.
    ASSERT_TRUE(album->GoToAlbum(0));
    ASSERT_EQ(album->GetCurrentGraphic(), "p1.png");
    ASSERT_TRUE(album->DeleteCurrentGraphic());
    EXPECT_EQ(album->GetAlbumDirectories(), std::vector<std::string>{"Other--9/"});
    // The whole directory goes, with the album.ini that Open wrote into it, and not just the
    // picture.
    EXPECT_FALSE(std::filesystem::exists(root + "Eastvale--7"));
    EXPECT_TRUE(std::filesystem::exists(root + "Other--9/o.png"));
}

TEST_F(SnapshotAlbumWindow, DeletingOneOfTwoLeavesOneThatCannotBePaged)
{
    Open(2);
    ASSERT_TRUE(album->DeleteCurrentGraphic());
    EXPECT_EQ(album->GetGraphicList(), std::vector<std::string>{"p2.png"});
    EXPECT_EQ(album->GetCurrentGraphic(), "p2.png");
    // No .info file may stay behind for a picture that is gone.
    EXPECT_FALSE(std::filesystem::exists(root + "Eastvale--7/p1.info"));
    EXPECT_FALSE(Enabled(t::kNextButtonID));
}

// A description that cannot be written is told to the player and stays
// unsaved, so that the next chance writes it.
TEST_F(SnapshotAlbumWindow, ADescriptionThatCannotBeWrittenIsToldToThePlayer)
{
    // This device can be opened like a file, but each write to it fails for lack of space. Not
    // every Unix system has it.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    cNotingDialogProvider dialogs;
    Open(2);
    // The link lets the description's file open normally and fail on writing. It is made after
    // Open because reading this device gives zero bytes without end, so a description must not be
    // loaded through it; the click below moves on to p2, which has a file of its own.
    std::filesystem::create_symlink("/dev/full", root + "Eastvale--7/p1.txt");
    Type("Lost on a full disk");
    Click(t::kNextButtonID);
    ASSERT_EQ(dialogs.mShown.size(), 1u);
    EXPECT_NE(dialogs.mShown[0].find("description could not be saved"), std::string::npos)
        << dialogs.mShown[0];
    // The failed save does not hold the player on p1: the page is turned all the same.
    EXPECT_EQ(album->GetCurrentGraphic(), "p2.png");
}

// A picture that came after the list was read is no reason to think the
// deleted one was the last: it stays, with its album.
TEST_F(SnapshotAlbumWindow, APictureAddedSinceTheListWasReadSurvivesADelete)
{
    Open(1);
    Write(root + "Eastvale--7/p2.png", Read(WriteSource("s2.png")));
    ASSERT_EQ(album->GetCurrentGraphic(), "p1.png");
    ASSERT_TRUE(album->DeleteCurrentGraphic());
    EXPECT_TRUE(std::filesystem::exists(root + "Eastvale--7/p2.png"));
    EXPECT_EQ(album->GetAlbumDirectories(), std::vector<std::string>{"Eastvale--7/"});
    EXPECT_EQ(album->GetCurrentGraphic(), "p2.png");
    // The count comes from a fresh look at the folder: p1 is gone and p2 was found, which makes
    // one picture at place one.
    EXPECT_EQ(Counter(), "(1/1)");
}

// The counter shows the place of the picture shown, and never one past the
// count.
TEST_F(SnapshotAlbumWindow, TheCounterReadsThePlaceOfThePictureShown)
{
    Open(3);
    album->set_to_no_image_file(true);
    ASSERT_TRUE(album->SetCurrentFile("p2.png", true));
    EXPECT_EQ(Counter(), "(2/3)");
    // The last picture is the case where a place counted one too far would show, as (4/3).
    ASSERT_TRUE(album->SetCurrentFile("p3.png", true));
    EXPECT_EQ(Counter(), "(3/3)");
}

TEST_F(SnapshotAlbumWindow, AltReturnAltF4AndEscapeCloseButReturnAloneDoesNot)
{
    for (auto [key, flags, closes] : {std::tuple{13u, 0u, false}, std::tuple{13u, 4u, true},
                                      std::tuple{115u, 4u, true}, std::tuple{27u, 0u, true}})
    {
        // Return alone comes first and leaves the window open, so the Alt+Return row uses the same
        // one. The later rows each find the pointer cleared and open a new window.
        if (!window)
            Open(1);
        Key(key, flags);
        // A closing key only posts the removal, so the queue must run before the main window is
        // asked for its child.
        windows->ProcessPostedMessages();
        EXPECT_EQ(main->ChildExists(window), !closes) << key << " " << flags;
        // The main window has already dropped the closed child. Clearing the pointer makes the
        // next round open another and keeps TearDown from deleting this one again.
        if (closes)
            window = nullptr;
    }
    cIHBWinProc::tSizeLimits limits;
    // The address of the limits travels as an integer in the message data, and the album writes
    // its answer through it. The query works with a null window, after the last one was closed.
    EXPECT_TRUE(album->DoWinMsg(nullptr, cIHBWinProc::kLayoutQuery, 1, reinterpret_cast<uint64>(&limits), 0));
    EXPECT_EQ(limits.minWidth, 100);
    EXPECT_EQ(limits.maxHeight, 1000);
}
} // namespace snapshot_album_window_test
