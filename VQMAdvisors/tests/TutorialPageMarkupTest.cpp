/*
 * Checks how instructions hidden in the HTML comments of a tutorial page change the windows of a
 * panel. A test passes a page to Apply, which runs DoSpecialDocumentProcessing on the panel, and
 * then looks at the flags and the link parameter of two windows. An instruction first names a
 * window by its hexadecimal ID; the words after it act on that window until another ID follows.
 * Windows keep their state between pages, so later steps of a test build on earlier ones.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/UI/VQMTutorialPageMarkup.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint32 kExit = 0x4A383DA6;
constexpr uint32 kOther = 0x0A35F767;

// A panel with the exit button one level down, visible and disabled, and
// another visible, enabled window beside it.
class TutorialPageMarkup : public ControlTestBed
{
protected:
    void SetUp() override
    {
        // Has to come first: the panel is the `parent` window of the test bed.
        ControlTestBed::SetUp();
        mPanel = parent;
        auto* inner = new cHBWin;
        ASSERT_TRUE(mPanel->ChildAdd(inner));
        // One level below the panel, so the search for an ID must go deeper than direct children,
        // and disabled, so that enabling it can be seen.
        mExit = AddChild(inner, kExit, false);
        mOther = AddChild(mPanel, kOther, true);
    }
    static cHBWin* AddChild(cIHBWin* parent, uint32 id, bool enabled)
    {
        auto* window = new cHBWin;
        window->SetID(id);
        window->SetFlag(cIHBWin::Visible, true);
        window->SetFlag(cIHBWin::Enabled, enabled);
        // An EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(parent->ChildAdd(window));
        return window;
    }
    void Apply(const std::string& page)
    {
        nsVQMTutorialPageMarkup::DoSpecialDocumentProcessing(mPanel, cJXString(page.c_str()));
    }
    // Gives "(none)" both when the window has no link parameter and when its value is null, so a
    // test can tell a missing link from an empty one.
    static std::string Link(cIHBWin* window)
    {
        cIHBVariant* value = nullptr;
        if (!window->GetParam(nsVQMTutorialPageMarkup::kParamLink, &value) || !value)
            return "(none)";
        cJXString text;
        value->GetValString(text);
        // The text has been taken out by now, so the reference that GetParam handed over can go.
        value->Release();
        return text.ToChar();
    }

    cHBWin* mPanel = nullptr;
    cHBWin* mExit = nullptr;
    cHBWin* mOther = nullptr;
};

TEST_F(TutorialPageMarkup, HidesAWindowNamedWithoutPrefix)
{
    Apply("<p>Zone here.</p><!-- legacy id=4a383da6 winflag_visible=no -->");
    EXPECT_FALSE(mExit->GetFlag(cIHBWin::Visible));
    EXPECT_TRUE(mOther->GetFlag(cIHBWin::Visible));
}

TEST_F(TutorialPageMarkup, EnablesAWindowAndMakesItANextLink)
{
    // The keyword may be in capitals and the ID may carry 0x. The quotes are dropped from the link
    // and its letters lowered.
    Apply("<!-- LEGACY id=0x4a383da6 winflag_enabled=yes href=\"VQM://action/next_tutorial\" -->");
    EXPECT_TRUE(mExit->GetFlag(cIHBWin::Enabled));
    EXPECT_EQ(Link(mExit), "vqm://action/next_tutorial");
    EXPECT_EQ(Link(mOther), "(none)");
}

// Pages that instruct nothing leave the panel as it was.
TEST_F(TutorialPageMarkup, IgnoresCommentsThatAreNoInstructions)
{
    // In turn: another keyword, a comment never closed, no space after the opening, the flag ahead
    // of its ID, an ID no window has, an unknown word, an empty comment and an empty page.
    for (const char* page : {
             "<!-- note id=4a383da6 winflag_visible=no -->",
             "<!-- legacy id=4a383da6 winflag_visible=no",
             "<!--legacy id=4a383da6 winflag_visible=no -->",
             "<!-- legacy winflag_visible=no id=4a383da6 -->",
             "<!-- legacy id=12345678 winflag_visible=no -->",
             "<!-- legacy id=4a383da6 colour=no -->",
             "<!---->",
             "",
         })
    {
        Apply(page);
        EXPECT_TRUE(mExit->GetFlag(cIHBWin::Visible)) << page;
        EXPECT_FALSE(mExit->GetFlag(cIHBWin::Enabled)) << page;
    }
    // A null panel must be tolerated; the call passes if it returns.
    nsVQMTutorialPageMarkup::DoSpecialDocumentProcessing(nullptr, cJXString("<!-- legacy id=0 -->"));
}

// The last word runs up to the marker, with or without a space before it,
// and words may be split across lines.
TEST_F(TutorialPageMarkup, ReadsTheLastWordWholeWithoutASpaceBeforeTheMarker)
{
    Apply("<!-- legacy\nid=4a383da6\twinflag_visible=no-->");
    EXPECT_FALSE(mExit->GetFlag(cIHBWin::Visible));
    Apply("<!-- legacy id=4a383da6 winflag_visible=yes -->");
    EXPECT_TRUE(mExit->GetFlag(cIHBWin::Visible));
    // The flag comes before any window is named, so it has nothing to act on and the button stays
    // visible from the step before.
    Apply("<!-- legacy winflag_visible id=4a383da6-->");
    EXPECT_TRUE(mExit->GetFlag(cIHBWin::Visible));
    // A bare flag name turns the flag off.
    Apply("<!-- legacy id=4a383da6 winflag_visible -->");
    EXPECT_FALSE(mExit->GetFlag(cIHBWin::Visible));
}

TEST_F(TutorialPageMarkup, AppliesEveryCommentInOrder)
{
    // The second comment changes windows halfway: it disables the other one, then hides the exit
    // button. The third shows the button again, so it ends up visible only if the comments are
    // applied in page order. The plain comment between them must not stop the reading.
    Apply("<!-- legacy id=4a383da6 winflag_enabled=yes --> text <!-- other --> "
          "<!-- legacy id=0a35f767 winflag_enabled=no id=4a383da6 winflag_visible=no --> "
          "<!-- legacy id=4a383da6 winflag_visible=yes -->");
    EXPECT_TRUE(mExit->GetFlag(cIHBWin::Enabled));
    EXPECT_TRUE(mExit->GetFlag(cIHBWin::Visible));
    EXPECT_FALSE(mOther->GetFlag(cIHBWin::Enabled));
}
} // namespace
