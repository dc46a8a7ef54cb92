// The legacy keyer's falloff: the alpha a pixel keeps for an attenuated alpha 0..255, an
// S-shaped curve through 0 and 255, 255 (1 + (200/255)^2.5) / (1 + (200/v)^2.5), that holds
// small values near zero so that a pixel well inside the key is cleared entirely.
#pragma once

#include "VOM_Types.h"

void BuildLegacyFalloff(BYTE table[256]);
