// The rules of tables: row groups, rows and cells.
#include "HBFrame/HBWWW/HTMLText.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLShared.h"
#include "HBFrame/HBWWW/cHTMLTABLE.h"
#include "HBFrame/HBWWW/cHTMLTD.h"
#include "HBFrame/HBWWW/cHTMLTH.h"
#include "HBFrame/HBWWW/cHTMLTR.h"
#include "HBFrame/HBWWW/eHTMLToken.h"

bool cHTMLDocument::SkipTable()
{
    for (uint32 open = 1; open != 0;)
    {
        GetToken(true);
        if (mCurrentToken == kHTMLTokenEndOfDocument)
            return false;
        if (mCurrentToken == TagToken("TABLE"))
            ++open;
        else if (mCurrentToken == TagToken("/TABLE"))
            --open;
    }
    return true;
}

bool cHTMLDocument::ParseTABLE(cHTMLContainerElement& parent)
{
    if (mnTableDepth >= kMaxTableNesting)
        return SkipTable();
    ++mnTableDepth;
    const bool parsed = ParseTableParts(parent);
    --mnTableDepth;
    return parsed;
}

bool cHTMLDocument::ParseTableParts(cHTMLContainerElement& parent)
{
    auto table = std::make_unique<cHTMLTABLE>();
    cJXString value;
    if (FindAttribute("BORDER", value, true))
        cHTMLShared::SetPixels(value, table->mnBORDER);
    if (FindAttribute("WIDTH", value, true))
        table->SetWIDTH(value);
    if (FindAttribute("BGCOLOR", value, true))
        table->SetBGCOLOR(value);
    if (FindAttribute("CELLPADDING", value, true))
        cHTMLShared::SetLength(value, table->mCellPadding);
    if (FindAttribute("CELLSPACING", value, true))
        cHTMLShared::SetLength(value, table->mCellSpacing);

    // Text between the parts of a table is dropped, and so is the caption.
    GetToken(true);
    if (mCurrentToken == TagToken("CAPTION"))
    {
        SkipUntilToken(TagToken("/CAPTION"));
        GetToken(true);
    }
    for (; mCurrentToken == TagToken("COL") || mCurrentToken == TagToken("COLGROUP"); GetToken(true))
        if (mCurrentToken == TagToken("COLGROUP"))
            ParseCOLGROUP(*table);
    if (mCurrentToken == TagToken("THEAD"))
    {
        ParseTHEAD(*table);
        GetToken(true);
    }
    if (mCurrentToken == TagToken("TFOOT"))
    {
        ParseTFOOT(*table);
        GetToken(true);
    }
    for (; mCurrentToken == TagToken("TBODY") || mCurrentToken == TagToken("TR"); GetToken(true))
        ParseTBODY(*table);
    // Anything else (a TD without TR, say) drops the rest of the table.
    if (!ConsumeOrSkipTo(TagToken("/TABLE")))
        return false;
    parent.Insert(table.release());
    return true;
}

bool cHTMLDocument::ParseCOLGROUP(cHTMLTABLE&)
{
    // Columns take no part in layout.
    do
        GetToken(true);
    while (mCurrentToken == TagToken("COL"));
    ConsumeOrPushBack(TagToken("/COLGROUP"));
    return true;
}

bool cHTMLDocument::ParseTHEAD(cHTMLTABLE& table)
{
    return ParseRowGroup(table, TagToken("/THEAD"));
}

bool cHTMLDocument::ParseTFOOT(cHTMLTABLE& table)
{
    return ParseRowGroup(table, TagToken("/TFOOT"));
}

bool cHTMLDocument::ParseTBODY(cHTMLTABLE& table)
{
    // A TR directly in the table stands for an implied body.
    if (mCurrentToken != TagToken("TBODY"))
        PushBackToken();
    return ParseRowGroup(table, TagToken("/TBODY"));
}

bool cHTMLDocument::ParseRowGroup(cHTMLTABLE& table, uint32 endToken)
{
    for (GetToken(true); mCurrentToken == TagToken("TR"); GetToken(true))
        ParseTR(table);
    ConsumeOrPushBack(endToken);
    return true;
}

bool cHTMLDocument::ParseTR(cHTMLTABLE& table)
{
    auto row = std::make_unique<cHTMLTR>();
    if (table.mBackground.mbHasColor)
        row->mBackground = table.mBackground;
    cJXString value;
    if (FindAttribute("BGCOLOR", value, true))
        row->SetBGCOLOR(value);
    for (GetToken(true);; GetToken(true))
    {
        if (mCurrentToken == TagToken("TD"))
            ParseTD(*row);
        else if (mCurrentToken == TagToken("TH"))
            ParseTH(*row);
        else
            break;
    }
    ConsumeOrPushBack(TagToken("/TR"));
    if (row->GetChildCount() == 0)
        return false;
    table.mRows.push_back(row.get());
    table.Insert(row.release());
    return true;
}

void cHTMLDocument::ApplyTDAttributes(cHTMLTD& cell)
{
    cJXString value;
    if (FindAttribute("VALIGN", value, true))
    {
        value.MakeUpper();
        const std::string_view name = HTMLView(value);
        if (name == "TOP")
            cell.mVAlign = cHTMLTD::kVAlignTop;
        else if (name == "MIDDLE")
            cell.mVAlign = cHTMLTD::kVAlignMiddle;
        else if (name == "BOTTOM")
            cell.mVAlign = cHTMLTD::kVAlignBottom;
        else if (name == "BASELINE")
            cell.mVAlign = cHTMLTD::kVAlignBaseline;
    }
    if (FindAttribute("WIDTH", value, true))
        cHTMLShared::SetLength(value, cell.mWidth);
    if (FindAttribute("BGCOLOR", value, true))
        cell.SetBGCOLOR(value);
    if (FindAttribute("NOWRAP", value, true))
        cell.SetNOWRAP();
}

bool cHTMLDocument::ParseTD(cHTMLTR& row)
{
    auto* cell = new cHTMLTD;
    if (row.mBackground.mbHasColor)
        cell->mBackground = row.mBackground;
    row.Insert(cell);
    row.mCells.push_back(cell);
    ApplyTDAttributes(*cell);
    // A cell is left-aligned unless it says otherwise, even in a centred
    // division.
    cJXString align;
    FindAttribute("ALIGN", align, true);
    mOutputStyleStack.push_back(mOutputStyle);
    mOutputStyle = MakeOutputStyle(align);
    ParseContent(*cell, sFirstFLOW, TagToken("/TD"), false);
    mOutputStyle = mOutputStyleStack.back();
    mOutputStyleStack.pop_back();
    return true;
}

bool cHTMLDocument::ParseTH(cHTMLTR& row)
{
    // A child of the row only: table layout neither places nor draws it.
    auto* cell = new cHTMLTH;
    row.Insert(cell);
    ParseContent(*cell, sFirstFLOW, TagToken("/TH"), false);
    return true;
}
