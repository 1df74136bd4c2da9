/*
 * Edits a value as one text line per element. The kind given at construction fixes the element
 * type, the base of the control IDs and the parser, and that parser decides both how an element is
 * shown and how its text is read back. Building turns each element into text for a new line input;
 * reading finds the same line by its ID and writes the parsed result into the held value.
 */
#include "VQMRes/Editors/cKZTypedTextEntryView.h"

#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/KZEditorControls.h"
#include "VQMRes/Editors/KZVariantElements.h"
#include "VQMRes/Editors/cKZPropertyView.h"

#include <cctype>
#include <cstdlib>

const cKZTypedTextEntryView::tKind cKZTypedTextEntryView::kSint64Text{0x490E01A7, tagJXVariant::kSint64,
                                                                      0x490E039A, eParser::kSigned64};
const cKZTypedTextEntryView::tKind cKZTypedTextEntryView::kUint32Text{0xC71E972F, tagJXVariant::kUint32,
                                                                      0x5A293904, eParser::kUnsigned};
const cKZTypedTextEntryView::tKind cKZTypedTextEntryView::kSint32Text{0x471E9733, tagJXVariant::kSint32,
                                                                      0x5A293904, eParser::kSignedSingle};
const cKZTypedTextEntryView::tKind cKZTypedTextEntryView::kBoolText{0x47C35AFC, tagJXVariant::kBool,
                                                                    0x67C35A67, eParser::kBool};
const cKZTypedTextEntryView::tKind cKZTypedTextEntryView::kSint8Text{0x471E9737, tagJXVariant::kSint8,
                                                                     0x5A293904, eParser::kSignedSingle};
const cKZTypedTextEntryView::tKind cKZTypedTextEntryView::kUint8Text{0xC71E973C, tagJXVariant::kUint8,
                                                                     0x5A293904, eParser::kUnsigned};
const cKZTypedTextEntryView::tKind cKZTypedTextEntryView::kFloat32Text{0xC71E9740, tagJXVariant::kFloat32,
                                                                       0xDA4FB6F6, eParser::kFloat};

cKZTypedTextEntryView::cKZTypedTextEntryView(const tKind& kind)
    : cKZElementEntryView(kind.elementType, kind.idBase), mParser(kind.parser)
{
}

// Only the first character after the blanks decides whether the text is taken as a word or as a
// number: " true" gives true, "yes" gives false because it starts with another letter, and "2"
// gives true.
bool cKZTypedTextEntryView::convertToBool(const cJXString& text)
{
    cJXString trimmed = text;
    trimmed.LTrim();
    if (trimmed.Strlen() == 0)
        return false;
    const char first = trimmed.Data()[0];
    // The character functions are undefined for negative values, so a plain char above 127 has to
    // pass through unsigned char first.
    if (std::isalpha(static_cast<unsigned char>(first)))
        return std::toupper(static_cast<unsigned char>(first)) == 'T';
    return JXConvertToUintPtrA(trimmed.ToChar()) != 0;
}

void cKZTypedTextEntryView::ShownText(uint32 index, cJXString& text) const
{
    // Bools skip the catalog text, so what is shown always starts with the "t" or "f" that
    // convertToBool looks at when the line is read back.
    if (mParser == eParser::kBool)
    {
        text = KZVariantElements::ReadInteger(mValue, index) != 0 ? "true" : "false";
        return;
    }
    cJXVariant element;
    ElementValue(index, element);
    cKZPropertyView::GetPropertyValueStr(mPropertyID, element, text);
}

void cKZTypedTextEntryView::BuildElementControl(uint32 index)
{
    cJXString text;
    ShownText(index, text);
    KZEditorControls::CreateLineInput(kControlLeft, ControlTop(index), this, ControlID(index), text,
                                      mTextColor);
}

void cKZTypedTextEntryView::ReadElementControl(uint32 index)
{
    cJXAutoRefCount<cIHBWinTextEdit> line;
    // Without its line the element keeps its present value.
    if (!GetChildAs(ControlID(index), cIHBWinTextEdit::kIID, line.AsPPVoidParam()))
        return;
    cJXString text;
    line->GetText(text);
    const char* characters = text.ToChar();
    // The signed parsers treat a single value and an array element differently. strtoll in base 10
    // stops at the first character that does not fit, so for a single value "-5" gives -5, "12abc"
    // gives 12 and "0x10" gives 0.
    const bool single = !KZVariantElements::IsNumericArray(mValue);
    switch (mParser)
    {
    case eParser::kBool:
        KZVariantElements::WriteInteger(mValue, index, convertToBool(text) ? 1 : 0);
        break;
    case eParser::kFloat:
        KZVariantElements::WriteFloat(mValue, index, JXAtofA(characters));
        break;
    case eParser::kSigned64:
        KZVariantElements::WriteInteger(
            mValue, index, single ? int64(std::strtoll(characters, nullptr, 10)) : JXAtoi64A(characters));
        break;
    case eParser::kSignedSingle:
        // A single value ends here; an array element goes on to the unsigned parser below, so the
        // order of these two cases matters.
        if (single)
        {
            KZVariantElements::WriteInteger(mValue, index, int64(std::strtoll(characters, nullptr, 10)));
            break;
        }
        [[fallthrough]];
    case eParser::kUnsigned:
        KZVariantElements::WriteInteger(mValue, index, int64(JXConvertToUintPtrA(characters)));
        break;
    }
}
