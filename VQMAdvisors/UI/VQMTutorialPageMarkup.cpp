#include "VQMAdvisors/UI/VQMTutorialPageMarkup.h"

#include "HBFrame/HBWin/cIHBWin.h"
#include "HBFrame/Jaxell/cIHBString.h"

namespace nsVQMTutorialPageMarkup
{
void DoSpecialDocumentProcessing(cIHBWin* panel, const cIHBString& text)
{
    if (!panel)
        return;
    (void)text;
}
} // namespace nsVQMTutorialPageMarkup
