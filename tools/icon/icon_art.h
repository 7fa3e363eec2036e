// The two pictures of the program's icon group, as drawings of simple shapes.
#pragma once

#include "tools/icon/drawing.h"

// 32 x 32: a magnifying glass over lines of yellow text on a blue field, with a red cross
// over the corner of a grey page at the top right.
Drawing LargeIcon();

// 16 x 16: the glass and the cross on grey.
Drawing SmallIcon();
