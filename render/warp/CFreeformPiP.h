// The free-form warp: a rectangular 32-bit picture drawn into any four-cornered quad with
// anti-aliased edges and, when given, an 8-bit mask on its alpha. The bilinear quad map is
// inverted analytically once per geometry into a map of 16.16 source positions, one entry a
// destination pixel, so that a frame whose corners and size did not change only samples the
// source through the map. The engine embeds one and serialises every call with its
// FreeformLock; the object has no lock of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VOM_Types.h"
#include "render/warp/TriangleScan.h"

class CFreeformPiP {
public:
    // What a render did: drew, refused its arguments, or could not allocate its map (the
    // object is then left without one and the next render tries again).
    enum RenderResult : int32_t { kNoMemory = -1, kNotDrawn = 0, kDrawn = 1 };

    // Starts with a 320 x 240 source mapped onto a fixed sample quad. Nothing allocates.
    CFreeformPiP();

    // Corners in the order top-left, top-right, bottom-right, bottom-left: src holds the
    // source corners as x, y pairs, dst the destination corners. Only the first count
    // corners are replaced. 0, nothing stored, for a count beyond four or a null pointer;
    // else 1. Corners equal to the last accepted ones leave the map as it is.
    int32_t SetPoints(const float* src, const int32_t* dst, int32_t count);

    // Warps the source (pixel (0, 0) at src, pitches in bytes) into the destination.
    // The source corners are taken as the rectangle between the first and third; the
    // source is sampled up to srcWidth - 1 and srcHeight - 1 on the right and bottom, so a
    // caller passes a picture's size plus one to let its padded ring supply the last
    // neighbours. kNotDrawn for an empty size, a null pointer, or a source corner that a
    // 16.16 position cannot hold (the third corner's x or y minus 2 at 32768 or beyond).
    int32_t Render(const BYTE* src, int32_t srcWidth, int32_t srcHeight, int32_t srcPitch,
                   BYTE* dst, int32_t dstWidth, int32_t dstHeight, int32_t dstPitch);
    // Render, every drawn alpha then scaled by the mask byte under its source position (the
    // mask spans the source rectangle; a null mask, or a position off it, counts as 0).
    int32_t RenderWithMask(const BYTE* src, int32_t srcWidth, int32_t srcHeight, int32_t srcPitch,
                           BYTE* dst, int32_t dstWidth, int32_t dstHeight, int32_t dstPitch,
                           const BYTE* mask, int32_t maskWidth, int32_t maskHeight,
                           int32_t maskPitch);

    // The source position of a destination point, by the current corners; NaN where the
    // point has no preimage.
    void MapPoint(const float in[2], float out[2]) const;

    // The whole-pixel position the warp draws a destination corner coordinate at:
    // trunc(value + 0.5), so a negative corner moves one pixel towards 0.
    static int64_t IntegerCoordinate(float value);

    // How many times the map has been filled; a frame of unchanged geometry adds none.
    uint64_t MapBuilds() const { return mapBuilds_; }
    bool HasMap() const { return !map_.empty(); }

private:
    struct Point {
        float x, y;
    };
    struct MapEntry {
        int32_t x, y;  // 16.16; INT32_MIN where the pixel has no source position
    };
    struct Mask {
        const BYTE* bits;
        int32_t width, height, pitch;
    };

    int32_t RenderInto(const BYTE* src, int32_t srcWidth, int32_t srcHeight, int32_t srcPitch,
                       BYTE* dst, int32_t dstWidth, int32_t dstHeight, int32_t dstPitch);
    void ComputeCoefficients();
    bool EnsureMap();
    void RunPass(bool mapping);
    void MapSpan(int32_t y, int32_t from, int32_t to);
    void DrawSpan(int32_t y, int32_t from, int32_t to) const;
    void DrawEdge(float x0, float y0, float x1, float y1);
    void EdgePixel(int64_t x, int64_t y, int32_t coverage);
    MapEntry MapEntryOf(int32_t x, int32_t y) const;
    // Samples the source at entry into d; false, d untouched, where there is no sample.
    bool Sample(const MapEntry& entry, BYTE* d) const;
    BYTE MaskAt(const MapEntry& entry) const;

    // The corners as given and as the map uses them.
    int32_t lastDst_[8];
    float lastSrc_[8];
    Point dst_[4];
    Point src_[4];
    // The bilinear quad seen from P0 (u along E) and from P1 (v along E').
    Point e_{}, f_{}, g_{}, e1_{}, f1_{}, g1_{};
    float au_ = 0, av_ = 0;
    WarpPoint corner_[4]{};

    bool mapDirty_ = true;
    bool mapping_ = false;
    std::vector<MapEntry> map_;
    int32_t mapWidth_ = 0, mapHeight_ = 0;
    uint64_t mapBuilds_ = 0;

    const BYTE* srcBits_ = nullptr;
    int32_t srcWidth_ = 0, srcHeight_ = 0, srcPitch_ = 0;
    BYTE* dstBits_ = nullptr;
    int32_t dstWidth_ = 0, dstHeight_ = 0, dstPitch_ = 0;
    bool useMask_ = false;
    Mask mask_{};
};
