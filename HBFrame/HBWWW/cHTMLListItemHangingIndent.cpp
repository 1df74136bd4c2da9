#include "HBFrame/HBWWW/cHTMLListItemHangingIndent.h"

#include "HBFrame/HBWWW/cHTMLDrawContext.h"

bool cHTMLListItemHangingIndent::Layout(cHTMLDrawContext& context)
{
    context.BeginHangingIndent();
    return true;
}
