/*
 * Each call goes to the global property table afresh, from name to id and from id to value, so no
 * result is kept between calls.
 */
#include "VQM000App/Renderer/VQMRenderPropertyValues.h"

#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Windows/WLAccessors.h"

int VQMRenderPropertyValues::Int(const char* name, int fallback)
{
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    if (!properties)
        return fallback;
    const uint32 id = properties->IntPropertyIDFromName(name);
    return id == cIVQMRenderProperties::kNotFound ? fallback : properties->IntValue(id);
}

float VQMRenderPropertyValues::Float(const char* name, float fallback)
{
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    if (!properties)
        return fallback;
    // The id comes from the float lookup and goes only to FloatValue; Int pairs its own two calls
    // likewise.
    const uint32 id = properties->FloatPropertyIDFromName(name);
    return id == cIVQMRenderProperties::kNotFound ? fallback : properties->FloatValue(id);
}
