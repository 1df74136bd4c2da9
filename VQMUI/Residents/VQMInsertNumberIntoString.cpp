/*
 * Puts a number in place of a text's first mark, falling back to plain digits when no language
 * utility can format it.
 */
#include "VQMUI/Residents/VQMInsertNumberIntoString.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cinttypes>

void VQMInsertNumberIntoString(cIHBString& text, int64 number)
{
    const uint64 mark = text.Find("#", 0, true);
    if (mark == cIHBString::kNotFound)
        return;
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* utility = languages ? languages->GetLanguageUtility(0) : nullptr;
    cJXString digits;
    if (!utility || !utility->MakeNumberString(number, digits))
        digits.Sprintf("%" PRId64, number);
    // Erasing first leaves the mark's position as the insertion point: "a # b" with 12 becomes "a
    // 12 b".
    text.Erase(uint32(mark), 1);
    text.Insert(uint32(mark), digits);
}
