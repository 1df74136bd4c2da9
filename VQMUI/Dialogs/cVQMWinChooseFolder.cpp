/*
 * Turns what is typed, selected or shown in the file browser into the path of one existing folder.
 * On OK the base class asks IsChoiceMade, which accepts only if GetChosenFolder finds a real
 * folder. ChooseFolder calls GetChosenFolder once more after the run, while the browser still
 * exists, to fetch the answer.
 */
#include "VQMUI/Dialogs/cVQMWinChooseFolder.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace ChooseFolder
{
std::string TextOf(const cIHBString* text)
{
    return text ? std::string(text->Data(), text->Strlen()) : std::string();
}

// A typed name stands for itself when it is a full path, else for the entry
// of that name in the folder shown.
std::string FolderNamed(const cIHBWinFileBrowser::Selection& selection, const std::string& shown)
{
    if (selection.mnType == cIHBWinFileBrowser::kSelectionFile)
    {
        const std::string typed = TextOf(selection.mpFileName);
        // With "/data/maps/" shown, "north" becomes "/data/maps/north", while "/tmp" is taken as
        // it is. No separator is added, so shown has to end with '/'.
        return typed.starts_with('/') ? typed : shown + typed;
    }
    if (selection.mnType == cIHBWinFileBrowser::kSelectionDirectory)
        return TextOf(selection.mpFullPath);
    return shown;
}
} // namespace ChooseFolder

cVQMWinChooseFolder::cVQMWinChooseFolder() : cVQMWinBrowserDialog(kWindowID) {}

cVQMWinChooseFolder::~cVQMWinChooseFolder() = default;

void cVQMWinChooseFolder::SetUpBrowser(cIHBWinFileBrowser& browser)
{
    browser.ClearFlag(cIHBWinFileBrowser::kFlagListFiles);
}

bool cVQMWinChooseFolder::GetChosenFolder(cJXString& folder)
{
    cIHBWinFileBrowser* browser = GetBrowser();
    cIHBWinFileBrowser::Selection selection;
    cJXString shown;
    if (!browser || !browser->GetSelection(selection) || !browser->GetCurrentDirectoryLocation(shown))
        return false;
    std::string path = ChooseFolder::FolderNamed(selection, ChooseFolder::TextOf(&shown));
    std::error_code error;
    // The error_code overload makes a missing or unreadable path count as no folder instead of
    // throwing.
    if (path.empty() || !std::filesystem::is_directory(std::filesystem::path(path), error))
        return false;
    if (!path.ends_with('/'))
        path += '/';
    folder.FromChar(path.data(), uint32(path.size()));
    return true;
}

bool cVQMWinChooseFolder::IsChoiceMade(bool doubleClick)
{
    cJXString folder;
    // A double click never ends the run here, whatever is selected.
    return !doubleClick && GetChosenFolder(folder);
}

bool cVQMWinChooseFolder::ChooseFolder(const cJXString& initialFolder, cJXString& chosen)
{
    cVQMWinChooseFolder* window = new cVQMWinChooseFolder;
    window->SetInitialDirectory(initialFolder);
    cJXString folder;
    bool found = false;
    const uint64 result = cVQMWinBrowserDialog::RunModally(window, [&](cVQMWinBrowserDialog&)
                                                           { found = window->GetChosenFolder(folder); });
    // The folder is read after a cancel too, so found alone proves nothing. On failure chosen
    // keeps its old value.
    if (result != kChosen || !found)
        return false;
    chosen = folder;
    return true;
}
