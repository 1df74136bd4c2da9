#pragma once

class cIHBPersistDBSegment;

// The open city's region-view thumbnails, drawn from the region camera as the
// region screen shows the city: the picture and the border mask, without and
// with the second data view, each the mean of four sub-pixel renders. True
// when all four were stored.
bool VQMWriteCityRegionViewThumbnail(cIHBPersistDBSegment* segment);
// The stock picture and mask of the open city's size as the first two
// thumbnails; false when either does not load.
bool VQMWriteDefaultCityRegionViewThumbnail(cIHBPersistDBSegment* segment);
