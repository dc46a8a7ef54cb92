// Getters of the parameter records: each copies the current record out whole.
#include "base/RecordCopy.h"
#include "engine/CPicture.h"

HRESULT CPicture::GetSourceRegion(MetaSourceRegion* out) {
    return CopyRecordOut(MainView.Region.Region, out);
}
HRESULT CPicture::GetColorSource(MetaColorSource* out) { return CopyRecordOut(ColorSource, out); }
HRESULT CPicture::GetBufferSource(MetaBufferSource* out) {
    return CopyRecordOut(MainView.BufferSource, out);
}
HRESULT CPicture::GetSource(MetaSource* out) { return CopyRecordOut(MainView.Source, out); }
HRESULT CPicture::GetShape(MetaShape* out) { return CopyRecordOut(ChromaKeyAndMask, out); }
HRESULT CPicture::GetFace(MetaFace* out) { return CopyRecordOut(Face, out); }
HRESULT CPicture::GetBorder(MetaBorder* out) { return CopyRecordOut(Border, out); }
HRESULT CPicture::GetShadow(MetaShadow* out) { return CopyRecordOut(Shadow, out); }
HRESULT CPicture::GetPosition(MetaPosition* out) { return CopyRecordOut(MainView.Position, out); }
HRESULT CPicture::GetPosType(MetaPicture* out) { return CopyRecordOut(Picture, out); }
HRESULT CPicture::GetOutput(MetaOutput* out) { return CopyRecordOut(Output, out); }
HRESULT CPicture::GetReflection(MetaReflection* out) { return CopyRecordOut(Reflection, out); }
HRESULT CPicture::GetMotionBlur(MetaMotionBlur* out) { return CopyRecordOut(MotionBlur, out); }
HRESULT CPicture::GetS3DDistance(MetaS3D* out) { return CopyRecordOut(S3D, out); }
HRESULT CPicture::GetPosition1(MetaPosition1* out) {
    return CopyRecordOut(MainView.Position1, out);
}
HRESULT CPicture::GetPosition2(MetaPosition2* out) {
    return CopyRecordOut(MainView.Position2, out);
}
