#pragma once
#include "HBFrame/HBWin/Files/cIHBWinFileBrowser.h"
#include "HBFrame/HBWin/Window/cHBWin.h"

#include <string>
#include <vector>

// A file browser's notification target that reads the full paths of the
// selections reported with double clicks while they are valid.
class cBrowserSelectionReader : public cHBWin
{
public:
    bool DoMessage(cHBMessage& message) override
    {
        if (message.mType == cIHBWinFileBrowser::kNoticeDoubleClick)
        {
            const auto* selection = reinterpret_cast<const cIHBWinFileBrowser::Selection*>(message.mData2);
            mDoubleClicked.emplace_back(selection->mpFullPath->Data(), selection->mpFullPath->Strlen());
        }
        return cHBWin::DoMessage(message);
    }
    std::vector<std::string> mDoubleClicked;

protected:
    ~cBrowserSelectionReader() override = default;
};
