/*
 * Sets the shared browser window up to offer image files and accepts a choice only while the
 * selection is a file.
 */
#include "VQMUI/Dialogs/cVQMWinLoadHeightField.h"

#include "VQMLib/Utility/VQMLoadString.h"

namespace LoadHeightField
{
constexpr const char* kImageFilters[] = {"*.bmp", "*.png", "*.gif", "*.jpg", "*.jpeg", "*.tga"};
constexpr uint32 kFilterSet = 0;
constexpr uint32 kTextGroup = 0x6A231EAA;
constexpr uint32 kFilterDescription = 0x4A9F1428;
} // namespace LoadHeightField

cVQMWinLoadHeightField::cVQMWinLoadHeightField() : cVQMWinBrowserDialog(kWindowID) {}

cVQMWinLoadHeightField::~cVQMWinLoadHeightField() = default;

void cVQMWinLoadHeightField::SetUpBrowser(cIHBWinFileBrowser& browser)
{
    // All six patterns go into the same set, so making that one set current below applies them
    // together.
    for (const char* filter : LoadHeightField::kImageFilters)
        browser.AddFilter(cJXString(filter), nullptr, 0, LoadHeightField::kFilterSet);
    cJXString description;
    VQMLoadString(description, LoadHeightField::kTextGroup, LoadHeightField::kFilterDescription, nullptr);
    browser.AddFilterSetDescription(description, LoadHeightField::kFilterSet);
    browser.SetCurrentFilterSet(LoadHeightField::kFilterSet);
}

// The double click flag is ignored: OK and a double click pass the same test, and a selected
// folder keeps the run going.
bool cVQMWinLoadHeightField::IsChoiceMade(bool)
{
    cIHBWinFileBrowser::Selection selection;
    return GetSelection(selection) && selection.mnType == cIHBWinFileBrowser::kSelectionFile;
}
