// The fields every position record shares by name, whatever its type: the opacity, the
// motion-path tangents and the stereoscopic depth. Conversions between the types copy them
// unchanged.
#pragma once

template <typename From, typename To>
void CopyOpacityPathAndDepth(const From& src, To* dst) {
    dst->Alpha = src.Alpha;
    dst->TangentVectorX1 = src.TangentVectorX1;
    dst->TangentVectorY1 = src.TangentVectorY1;
    dst->TangentVectorX2 = src.TangentVectorX2;
    dst->TangentVectorY2 = src.TangentVectorY2;
    dst->EnableS3Ddepth = src.EnableS3Ddepth;
    dst->S3Ddepth = src.S3Ddepth;
}
