// Reading a mask file into the padded 8-bit mask image. A name ending in ".png" (any letter
// case) is a picture read through the decoder, the mask being its alpha; any other name is
// raw 8-bit grey, rows top to bottom without gaps: a file of exactly 76800 bytes is 320 x 240
// with no header, any other starts with its width and height (little-endian u32) and must
// hold exactly width x height bytes after them.
//
// Sizes stay within the picture bound of the source road (base/PictureBounds.h) for both
// formats, and size products are taken in 64 bits, so no header can ask for more memory
// than that bound allows or claim more pixels than its file holds. Only regular files are
// read, and never more than the largest raw mask, so a pipe or a device cannot stall the
// read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Quenlet.h"
#include "VOM_Types.h"
#include "base/SourceRecords.h"

// Whether a mask file name goes to the decoder: its extension, from the last dot, is ".png"
// in any letter case.
bool IsPictureMaskName(std::u16string_view path);

// The mask file a shape's MaskFile names, as every reader of it finds it: the candidates of
// ResolveSourcePath against referencePath (both null-terminated interface fields). None when
// the name is empty or unterminated, or no candidate fits the path fields. May throw
// std::bad_alloc.
std::optional<std::u16string> FindMaskFile(const WCHAR* maskFile, const WCHAR* referencePath);

// Reads the mask file at `path` (no candidates are tried: the path is the file) into `mask`:
// a zero-filled block of (w + 2) x (h + 2) + 32 bytes, Stride w + 2, Bits the first pixel
// inside a one-pixel ring of 0. The decoder is only used for a picture mask; the caller
// holds whatever lock guards it.
// S_OK; E_INVALIDARG for an empty path, a file that cannot be read (missing, not regular,
// larger than any mask), a raw file of the wrong size or a size beyond the bound; E_POINTER
// for a picture mask without a decoder; E_OUTOFMEMORY when the block cannot be committed or
// the decoder fails to decode. On failure `mask` is left as it was.
HRESULT ReadMaskFile(std::u16string_view path, Quenlet* decoder, MaskImageRecord* mask);
