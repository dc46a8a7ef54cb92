// Default values of the parameter records: what a new engine object holds, and what
// resets return to.
#pragma once

#include "VOM_Picture.h"
#include "base/SourceRecords.h"
#include "motion/Placement.h"

MetaBufferSource DefaultBufferSource();
MetaSource DefaultSource();
MetaColorSource DefaultColorSource();
MetaShape DefaultShape();
MetaFace DefaultFace();
MetaBorder DefaultBorder();
MetaShadow DefaultShadow();
MetaPosition DefaultPosition();
MetaReflection DefaultReflection();
MetaMotionBlur DefaultMotionBlur();
MetaS3D DefaultS3D();
MetaPicture DefaultPicture();
MetaOutput DefaultOutput();
MotionBlurVectorRecord DefaultMotionBlurVector();
KeyStatistics DefaultKeyStats();
// The placement of the default position on the default 320 x 240 output.
Placement DefaultPlacement();
