/*
 * Starts the quad as the whole picture rectangle, clockwise from top-left.
 */
#include "render/CFreeformPiP.h"

CFreeformPiP::CFreeformPiP() : Quad{{0, 0}, {1, 0}, {1, 1}, {0, 1}} {}
