// What the road of one kind of view adds around the drawing every view shares
// (CPicture::DrawPicture): how its keys are evaluated and its source prepared, and, for the
// main picture, the render cache, which may answer a frame without drawing, keeps the
// combined layer and takes the drawn layers in. A render instance's road adds nothing
// around the drawing.
#pragma once

#include <cstdint>

#include "VOM_Types.h"
#include "motion/Placement.h"

struct PictureView;
struct PictureEffects;

class PictureRoad {
public:
    // The keys at t into the view's position records and placement.
    virtual void EvaluatePosition(PictureView& view, float t) = 0;
    // The source region at t into the view's region.
    virtual void EvaluateRegion(PictureView& view, float t) = 0;
    // Once the view is evaluated and has an area to draw: true when the road answers the
    // frame itself, with *result. unchanged: neither the placement nor the region moved
    // since the previous frame.
    virtual bool ServeFrame(PictureView& view, const PictureEffects& effects, BYTE* dst, float t,
                            uint32_t half, bool unchanged, HRESULT* result) = 0;
    // Brings the view's prepared source up to date for half (0 the whole source, 1 its
    // left and 2 its right half); E_FAIL when it still does not hold the source.
    virtual HRESULT PrepareSource(PictureView& view, uint32_t half) = 0;
    // After the effect layers were rebuilt (stale) or kept: the layers of the road's own.
    virtual HRESULT BuildRoadLayers(PictureView& view, bool stale) = 0;
    // Blends the view's layers into dst at placement, growing the view's DrawnRect.
    virtual HRESULT DrawLayers(PictureView& view, const PictureEffects& effects, BYTE* dst,
                               ::Placement* placement) = 0;

protected:
    ~PictureRoad() = default;
};
