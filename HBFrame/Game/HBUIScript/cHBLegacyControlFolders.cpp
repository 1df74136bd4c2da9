// The folders family: a row of tabs, exactly those of the tag.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Files/cHBWinFolders.h"
#include "HBFrame/HBWin/Files/cIHBWinFolders.h"

namespace
{
namespace nFoldersLayout
{
using tFolders = cIHBWinFolders;

// The list box's word.
constexpr uint32 kKeyListElement = 0x502;

// The family adds only its two class names. Its font, image and tab keywords are words registered
// elsewhere.
constexpr cHBLegacyControl::tWord kFoldersWords[] = {
    {"HBWinFolders", cHBWinFolders::kCLSID},
    {"IHBWinFolders", tFolders::kIID},
};

void InterpretFoldersFirstPass(cIHBWin* window, tFolders* folders, const cHBScriptParameterList& parameters)
{
    cIHBFont* font = nullptr;
    // The font is set only when the call reports a choice, so a tag without one leaves the tabs'
    // font alone.
    if (ChooseLayoutFont(window, parameters, tLayoutFontDefault::Never, font))
        folders->SetFont(font);
    uint32 group = 0;
    uint32 instance = 0;
    // The image rectangle is offered to the callback but not used: the folders take the whole
    // bitmap. The call also fills in group and instance, which are recorded in slot 0 only if it
    // succeeds.
    if (ApplyLayoutImage(
            parameters, LayoutWord::kImage, LayoutWord::kImageRect,
            [folders](cIHBBuffer* image, const cJXRect*) { folders->SetOutlineBmp(image); }, group, instance))
        SetHBWinImage(window, group, instance, 0);
}

void InterpretFoldersSecondPass(tFolders* folders, const cHBScriptParameterList& parameters)
{
    // Clearing first makes the tag's list the complete one. Running this pass again does not
    // double the tabs, and a tag with no list elements leaves none.
    folders->DeleteAllFolders();
    ForEachTextValue(parameters, kKeyListElement,
                     [folders](const cJXString& text) { folders->AddFolder(text, 0); });
}
} // namespace nFoldersLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinFolders()
{
    using namespace nFoldersLayout;
    RegisterFamily(cHBWinFolders::kCLSID, tFolders::kIID, &InterpretPropertiesHBWinFolders, kFoldersWords);
}

void cHBLegacyControl::InterpretPropertiesHBWinFolders(cIHBWin* window, cHBScriptParameterList& parameters,
                                                       bool firstPass)
{
    using namespace nFoldersLayout;
    cJXAutoRefCount<tFolders> folders = FamilyInterface<tFolders>(window);
    // A window without the folders interface is skipped in both passes.
    if (!folders)
        return;
    if (firstPass)
        InterpretFoldersFirstPass(window, folders, parameters);
    else
        InterpretFoldersSecondPass(folders, parameters);
}
