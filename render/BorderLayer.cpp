// The border layer around the face layer. Until the outline drawing is in, the layer is
// left empty: no pixels, no blur, and a shadow that follows the border has nothing to follow.
#include "engine/CPicture.h"

HRESULT CPicture::BuildBorderLayer(::RenderState* state) {
    LayerBuffer& border = state->BorderLayer;
    border.Width = border.Height = 0;
    border.Rect = {0, 0, 0, 0};
    BorderBlurPixels = 0;
    BorderWidthPixels = 0;
    return S_OK;
}
