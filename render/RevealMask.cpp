// The reveal picture of the source at a render time. Until the reveal is drawn, none is
// built: RevealMask stays empty, and a reveal source's face layer is transparent.
#include "engine/CPicture.h"

HRESULT CPicture::BuildRevealMask(float, ::RenderState*, const PaddedBuffer*) { return S_OK; }
