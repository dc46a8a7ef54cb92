// What the main picture and every render instance do alike with a host's own pixels, once
// kept at the size HostImportSize (engine/source/QualityCap.h) gives: the source region
// carried over to that size, and the fill of the padded working picture (copied or
// resampled, forced opaque, flipped, its ring replicated from the flipped edges).
#pragma once

#include <cstdint>

#include "VOM_Picture.h"
#include "Velmora.h"
#include "base/RenderBuffers.h"
#include "base/SourceRecords.h"

// The float region follows a reduced picture. It is derived from the integer rectangle,
// which stays in the host's pixels, so carrying it over again never scales it twice.
void ScaleRegionToWorkingSize(SourceRegionState* region, SIZE host, SIZE working);

// Fills target, committed at its working size, from the width x height host pixels at
// start (rows stride bytes apart), then flips it by flip (MetaSource::DrawFlipType) and
// replicates its ring. The ring is built last, so that each border pixel copies the edge
// pixel that ends up beside it. The library's failure is returned.
HRESULT FillFromHostPixels(const PaddedBuffer& target, const BYTE* start, int32_t width,
                           int32_t height, int32_t stride, bool forceOpaque, int32_t flip,
                           ::Velmora& library);
