// Every operation and render step whose subsystem is not built yet, in one place. Each
// answers E_NOTIMPL (or the neutral value of its result type) and changes nothing, so that
// a host or a calling step is told that nothing was done instead of taking an untouched
// buffer for a result. An operation leaves this file when it is built.
#include <cstddef>

#include "engine/CPicture.h"

// ---- Operations of the interface ----

// ---- Steps of the render road ----
// A frame that needs one of these fails with its E_NOTIMPL.

HRESULT CPicture::BuildMotionBlurLayer(::RenderState*) { return E_NOTIMPL; }
