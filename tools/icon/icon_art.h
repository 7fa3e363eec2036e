// The two pictures of the program's icon group, drawn from simple shapes.
#pragma once

#include "tools/icon/indexed_image.h"

// 32 x 32: a magnifying glass over lines of yellow text on a blue field, with a red cross
// over the corner of a grey page at the top right.
IndexedImage DrawLargeIcon();

// 16 x 16: the glass and the cross on grey.
IndexedImage DrawSmallIcon();
