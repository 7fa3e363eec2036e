// The two pictures of the program's icon group, drawn from simple shapes.
#include "tools/icon/icon_art.h"

#include "tools/icon/palette.h"
#include "tools/icon/shapes.h"

namespace {

// One word of a line of text: pixels x0..x1 on row y.
struct Word {
  int y;   // row
  int x0;  // first pixel
  int x1;  // last pixel
};

// The text on the large icon's blue field, as words on every third row.
constexpr Word kFieldText[] = {
    {9, 4, 9},   {9, 11, 14},  {12, 4, 6},   {12, 8, 13},  {15, 4, 10},  {15, 12, 15},
    {18, 4, 7},  {18, 9, 14},  {21, 4, 11},  {21, 13, 20}, {24, 4, 8},   {24, 10, 17},
    {27, 4, 12}, {27, 14, 20},
};

// The text seen through the lens: the same lines, twice as tall and wide.
constexpr Word kLensText[] = {
    {10, 3, 9},  {10, 12, 18}, {14, 3, 5},  {14, 8, 18}, {18, 3, 12},
    {18, 15, 19}, {22, 3, 7}, {22, 10, 18}, {26, 3, 18},
};

// large: field
void DrawField(IndexedImage& image) {
  FillRect(image, 1, 6, 24, 30, ink::kNavy);
  FillRect(image, 2, 7, 23, 29, ink::kBlue);
  for (const Word& w : kFieldText) FillRect(image, w.x0, w.y, w.x1, w.y, ink::kYellow);
}

// large: page with its grey lines
void DrawPage(IndexedImage& image) {
  FillRect(image, 17, 1, 30, 15, ink::kGrey);
  FillRect(image, 18, 2, 29, 14, ink::kSilver);
  for (int y = 5; y <= 11; y += 3) FillRect(image, 19, y, 27, y, ink::kGrey);
}

// Both: a red cross with a dark outline, arms from corner to corner of the given box.
void DrawCross(IndexedImage& image, HalfPoint topLeft, HalfPoint bottomRight, int radius) {
  HalfPoint topRight{bottomRight.x, topLeft.y}, bottomLeft{topLeft.x, bottomRight.y};
  DrawLine(image, topLeft, bottomRight, radius + 2, ink::kDarkRed);
  DrawLine(image, topRight, bottomLeft, radius + 2, ink::kDarkRed);
  DrawLine(image, topLeft, bottomRight, radius, ink::kRed);
  DrawLine(image, topRight, bottomLeft, radius, ink::kRed);
}

// large: the glass's lens with the magnified text, its rim and its handle
void DrawLargeGlass(IndexedImage& image) {
  const HalfPoint centre{23, 35};
  const int inner = 15, outer = 19;
  // handle
  DrawLine(image, {36, 48}, {58, 60}, 6, ink::kBlack);
  DrawLine(image, {36, 48}, {58, 60}, 4, ink::kHandle);
  DrawLine(image, {38, 47}, {57, 57}, 1, ink::kHandleLit);
  // lens
  for (int y = 0; y < image.Size(); ++y)
    for (int x = 0; x < image.Size(); ++x)
      if (InDisc(x, y, centre, inner)) image.Plot(x, y, ink::kLensBlue);
  for (const Word& w : kLensText)
    for (int y = w.y; y <= w.y + 1; ++y)
      for (int x = w.x0; x <= w.x1; ++x)
        if (InDisc(x, y, centre, inner)) image.Plot(x, y, ink::kYellow);
  // highlight
  image.Plot(7, 13, ink::kWhite);
  image.Plot(8, 12, ink::kWhite);
  image.Plot(9, 11, ink::kWhite);
  // rim
  FillRing(image, centre, outer, inner, ink::kRim);
}

// small: grey field
void DrawSmallField(IndexedImage& image) {
  FillRect(image, 0, 1, 13, 15, ink::kGrey);
  FillRect(image, 1, 2, 12, 14, ink::kSilver);
}

// small: the glass
void DrawSmallGlass(IndexedImage& image) {
  const HalfPoint centre{13, 17};
  DrawLine(image, {19, 23}, {30, 30}, 3, ink::kBlack);
  DrawLine(image, {19, 23}, {30, 30}, 2, ink::kHandle);
  FillDisc(image, centre, 6, ink::kLensGrey);
  image.Plot(5, 6, ink::kWhite);
  FillRing(image, centre, 9, 6, ink::kRim);
}

}  // namespace

IndexedImage DrawLargeIcon() {
  IndexedImage image(32);
  DrawField(image);
  DrawPage(image);
  DrawLargeGlass(image);
  DrawCross(image, {47, 3}, {61, 17}, 2);
  return image;
}

IndexedImage DrawSmallIcon() {
  IndexedImage image(16);
  DrawSmallField(image);
  DrawSmallGlass(image);
  DrawCross(image, {19, 1}, {31, 13}, 2);
  return image;
}
