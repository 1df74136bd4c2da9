/*
 * Adds a shape to a container element; it is kShapeNone unless the constructor is given another,
 * and can be changed directly afterwards.
 */
#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// One area of an image map.
class cHTMLAREA : public cHTMLContainerElement
{
public:
    enum tShape : uint32
    {
        kShapeNone = 0,
        kShapeDefault = 1,
        kShapeRect = 2,
        kShapeCircle = 3,
        kShapePoly = 4,
    };

    explicit cHTMLAREA(tShape shape = kShapeNone) : cHTMLContainerElement(kHTMLObjectAREA), mShape(shape) {}

    tShape mShape;
};
