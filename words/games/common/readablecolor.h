#pragma once

// Text colours that stay readable on the skin's colours: the contrast of two colours as
// the web's accessibility guidelines measure it, and a text colour kept as close to the
// one wanted as that contrast allows.

#include "platform/types.h"

// 1 (the same colour) to 21 (black on white).
double ContrastRatio(COLORREF crA, COLORREF crB);

// The wanted colour when it reaches the ratio on the background; otherwise the wanted
// colour darkened (or lightened) just enough, and black or white when even that fails.
COLORREF ReadableTextColor(COLORREF crWanted, COLORREF crBackground, double dMinRatio = 4.5);
