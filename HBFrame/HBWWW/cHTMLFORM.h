#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// A form.
class cHTMLFORM : public cHTMLContainerElement
{
public:
    cHTMLFORM() : cHTMLContainerElement(kHTMLObjectFORM) {}
};
