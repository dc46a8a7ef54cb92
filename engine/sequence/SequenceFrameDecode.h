// Decoding one image-sequence frame without touching the engine. The loaders run it on the
// preload thread while the host goes on using the engine, so all it reads is a copy taken
// on the host's thread and all it writes is the frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Quenlet.h"
#include "base/SourceRecords.h"
#include "platform/CriticalSection.h"

struct FrameDecodeSettings {
    ::Quenlet* Decoder = nullptr;
    uint32_t DecodeOption = 0;
    int32_t ImageStereoMode = 0;
    int32_t StereoOutputMode = 0;
    int32_t S3DSourceMode = 0;  // kept when the decoder takes no options
    std::u16string ReferencePath;
};

// Decodes the picture file at path whole, at its own size, into frame, holding decodeLock
// for every use of the decoder. E_FAIL without a decoder; no exception leaves.
HRESULT DecodeSequenceFrame(const FrameDecodeSettings& settings,
                            platform::CriticalSection* decodeLock, std::u16string_view path,
                            FrameBuffer* frame);
