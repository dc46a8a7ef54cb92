// Multi-picture (MPO) files: the pictures are found through the index of the first one, or
// by their start markers without it, and deliver the views asked for.
#include <optional>

#include "DecoderFixture.h"

namespace quenlet_test {
namespace {

using Bytes = std::vector<uint8_t>;

void PutLittle(Bytes* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The APP2 segment of a little-endian multi-picture index listing `entries`: for each its
// size and offset from the index's byte-order mark (0 for the first picture).
Bytes MpfSegment(const std::vector<std::pair<uint32_t, uint32_t>>& entries) {
    const uint32_t count = static_cast<uint32_t>(entries.size());
    constexpr uint32_t kEntriesOffset = 8 + 2 + 3 * 12 + 4;  // header, IFD of three tags, next IFD
    Bytes index = {'I', 'I', 0x2A, 0x00};
    PutLittle(&index, 8, 4);       // the IFD follows the header
    PutLittle(&index, 3, 2);       // three tags
    PutLittle(&index, 0xB000, 2);  // version "0100"
    PutLittle(&index, 7, 2);
    PutLittle(&index, 4, 4);
    index.insert(index.end(), {'0', '1', '0', '0'});
    PutLittle(&index, 0xB001, 2);  // number of pictures
    PutLittle(&index, 4, 2);
    PutLittle(&index, 1, 4);
    PutLittle(&index, count, 4);
    PutLittle(&index, 0xB002, 2);  // the picture entries
    PutLittle(&index, 7, 2);
    PutLittle(&index, 16 * count, 4);
    PutLittle(&index, kEntriesOffset, 4);
    PutLittle(&index, 0, 4);  // no further IFD
    for (size_t i = 0; i < entries.size(); ++i) {
        PutLittle(&index, i == 0 ? 0x20020002u : 0x00020002u, 4);  // stereo picture, first primary
        PutLittle(&index, entries[i].first, 4);
        PutLittle(&index, entries[i].second, 4);
        PutLittle(&index, 0, 4);  // no dependent pictures
    }
    const uint32_t length = static_cast<uint32_t>(2 + 4 + index.size());
    Bytes segment;
    segment.reserve(8 + index.size());
    for (int byte : {0xFF, 0xE2, static_cast<int>(length >> 8), static_cast<int>(length & 0xFF),
                     int{'M'}, int{'P'}, int{'F'}, 0})
        segment.push_back(static_cast<uint8_t>(byte));
    segment.insert(segment.end(), index.begin(), index.end());
    return segment;
}

// The pictures one after the other; the first carries an index of the pictures `listed`
// (places in `pictures`), or none when `listed` is empty.
Bytes JoinPictures(const std::vector<Bytes>& pictures, const std::vector<size_t>& listed) {
    // The index's size does not depend on its values, so a first pass finds the offsets.
    constexpr size_t kMarkOffset = 2 + 4 + 4;  // SOI, APP2 marker and length, "MPF\0"
    std::vector<std::pair<uint32_t, uint32_t>> entries(listed.size());
    Bytes segment = listed.empty() ? Bytes{} : MpfSegment(entries);
    std::vector<size_t> starts{0};
    for (size_t i = 0; i + 1 < pictures.size(); ++i)
        starts.push_back(starts.back() + pictures[i].size() + (i == 0 ? segment.size() : 0));
    for (size_t i = 0; i < listed.size(); ++i) {
        const size_t k = listed[i];
        entries[i] = {static_cast<uint32_t>(pictures[k].size() + (k == 0 ? segment.size() : 0)),
                      k == 0 ? 0u : static_cast<uint32_t>(starts[k] - kMarkOffset)};
    }
    if (!listed.empty()) segment = MpfSegment(entries);
    Bytes file = pictures[0];
    file.insert(file.begin() + 2, segment.begin(), segment.end());  // right after the SOI
    for (size_t i = 1; i < pictures.size(); ++i)
        file.insert(file.end(), pictures[i].begin(), pictures[i].end());
    return file;
}

enum class FileKind { Indexed, Unindexed, IndexSkipsSecond, IndexPointsAstray, SinglePicture };

// Red 32 x 16, then blue 48 x 16, then green 40 x 24.
Bytes MpoFile(FileKind kind) {
    const std::vector<Bytes> pictures = {
        EncodeJpeg(FilledPicture(32, 16, kRed), JpegKind::Baseline),
        EncodeJpeg(FilledPicture(48, 16, kBlue), JpegKind::Baseline),
        EncodeJpeg(FilledPicture(40, 24, kGreen), JpegKind::Baseline),
    };
    switch (kind) {
        case FileKind::Indexed:
            return JoinPictures({pictures[0], pictures[1]}, {0, 1});
        case FileKind::Unindexed:
            return JoinPictures({pictures[0], pictures[1]}, {});
        case FileKind::IndexSkipsSecond:
            return JoinPictures(pictures, {0, 2});
        case FileKind::IndexPointsAstray: {
            Bytes file = JoinPictures({pictures[0], pictures[1]}, {0, 1});
            // The second entry's offset (after the first entry) now points past the file's end.
            const size_t offsetField = 2 + 4 + 4 + 50 + 16 + 8;
            file[offsetField + 3] = 0x7F;
            return file;
        }
        case FileKind::SinglePicture:
            break;
    }
    return pictures[0];
}

struct MpoCase {
    const char* name;
    FileKind kind;
    std::optional<uint32_t> second;  // SetMpoSecondView
    std::optional<uint32_t> view;
    SIZE size;
    Rgba leftQuarter;
    Rgba rightQuarter;
};

const MpoCase kCases[] = {
    {"no_request_first", FileKind::Indexed, {}, 2, {32, 16}, kRed, kRed},
    {"first_view", FileKind::Indexed, 0, {}, {32, 16}, kRed, kRed},
    {"second_view", FileKind::Indexed, 1, {}, {48, 16}, kBlue, kBlue},
    {"first_left_right_view", FileKind::Indexed, 0, 1, {48, 16}, kBlue, kBlue},
    {"second_left_right_view", FileKind::Indexed, 1, 1, {32, 16}, kRed, kRed},
    {"first_left_both", FileKind::Indexed, 0, 2, {64, 16}, kRed, kBlue},
    {"second_left_both", FileKind::Indexed, 1, 2, {96, 16}, kBlue, kRed},
    {"unindexed_second", FileKind::Unindexed, 1, 0, {48, 16}, kBlue, kBlue},
    {"unindexed_both", FileKind::Unindexed, 0, 2, {64, 16}, kRed, kBlue},
    {"index_is_followed", FileKind::IndexSkipsSecond, 1, 0, {40, 24}, kGreen, kGreen},
    {"astray_index_scanned", FileKind::IndexPointsAstray, 1, 0, {48, 16}, kBlue, kBlue},
    {"single_picture_both", FileKind::SinglePicture, 1, 2, {64, 16}, kRed, kRed},
};

class MpoViewTest : public DecoderFixture, public ::testing::WithParamInterface<MpoCase> {};

TEST_P(MpoViewTest, DeliversTheAskedPictures) {
    const MpoCase& c = GetParam();
    if (c.view) SetOption(QuenletOptionView, *c.view);
    if (c.second) {
        ASSERT_EQ(decoder_->SetMpoSecondView(*c.second), S_OK);
    }
    ASSERT_EQ(OpenFile("pair.mpo", MpoFile(c.kind)), S_OK);
    const DecodedBuffer decoded = DecodeAtReportedSize(c.size);
    ASSERT_EQ(decoded.result, S_OK);
    const SIZE size{decoded.width, decoded.height};
    for (int32_t y : {0, size.cy / 2, size.cy - 1}) {
        for (int32_t x : {0, size.cx / 4, size.cx / 2 - 1}) {
            EXPECT_TRUE(ColourNear(decoded.At(x, y), c.leftQuarter, kJpegTolerance))
                << x << ", " << y;
            EXPECT_TRUE(ColourNear(decoded.At(size.cx - 1 - x, y), c.rightQuarter, kJpegTolerance))
                << size.cx - 1 - x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, MpoViewTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecoderFixture, SecondViewAcceptsOnlyZeroOrOne) {
    EXPECT_EQ(decoder_->SetMpoSecondView(2), E_INVALIDARG);
    ASSERT_EQ(OpenFile("pair.mpo", MpoFile(FileKind::Indexed)), S_OK);
    EXPECT_EQ(OpenSize().cx, 32);
}

}  // namespace
}  // namespace quenlet_test
