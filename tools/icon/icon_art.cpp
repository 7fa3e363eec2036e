// The two pictures of the program's icon group, drawn from simple shapes.
#include "tools/icon/icon_art.h"

#include "tools/icon/palette.h"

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
void DrawField(Drawing& d) {
  d.Paint(Shape::Rect(1, 6, 24, 30), ink::kNavy);
  d.Paint(Shape::Rect(2, 7, 23, 29), ink::kBlue);
  for (const Word& w : kFieldText) d.Paint(Shape::Rect(w.x0, w.y, w.x1, w.y), ink::kYellow);
}

// large: page with its grey lines
void DrawPage(Drawing& d) {
  d.Paint(Shape::Rect(17, 1, 30, 15), ink::kGrey);
  d.Paint(Shape::Rect(18, 2, 29, 14), ink::kSilver);
  for (int y = 5; y <= 11; y += 3) d.Paint(Shape::Rect(19, y, 27, y), ink::kGrey);
}

// Both: a red cross with a dark outline, arms from corner to corner of the given box.
void DrawCross(Drawing& d, HalfPoint topLeft, HalfPoint bottomRight, int radius) {
  HalfPoint topRight{bottomRight.x, topLeft.y}, bottomLeft{topLeft.x, bottomRight.y};
  d.Paint(Shape::Line(topLeft, bottomRight, radius + 2), ink::kDarkRed);
  d.Paint(Shape::Line(topRight, bottomLeft, radius + 2), ink::kDarkRed);
  d.Paint(Shape::Line(topLeft, bottomRight, radius), ink::kRed);
  d.Paint(Shape::Line(topRight, bottomLeft, radius), ink::kRed);
}

// large: the glass's lens with the magnified text, its rim and its handle
void DrawLargeGlass(Drawing& d) {
  const HalfPoint centre{23, 35};
  const int inner = 15, outer = 19;
  // handle
  d.Paint(Shape::Line({36, 48}, {58, 60}, 6), ink::kBlack);
  d.Paint(Shape::Line({36, 48}, {58, 60}, 4), ink::kHandle);
  d.Paint(Shape::Line({38, 47}, {57, 57}, 1), ink::kHandleLit);
  // lens
  d.Paint(Shape::Disc(centre, inner), ink::kLensBlue);
  for (const Word& w : kLensText)
    d.Paint(Shape::Rect(w.x0, w.y, w.x1, w.y + 1).ClippedTo(centre, inner), ink::kYellow);
  // highlight: the centres of pixels (7, 13), (8, 12) and (9, 11)
  d.Paint(Shape::Line({15, 27}, {19, 23}, 1), ink::kWhite);
  // rim
  d.Paint(Shape::Ring(centre, outer, inner), ink::kRim);
}

// small: grey field
void DrawSmallField(Drawing& d) {
  d.Paint(Shape::Rect(0, 1, 13, 15), ink::kGrey);
  d.Paint(Shape::Rect(1, 2, 12, 14), ink::kSilver);
}

// small: the glass
void DrawSmallGlass(Drawing& d) {
  const HalfPoint centre{13, 17};
  d.Paint(Shape::Line({19, 23}, {30, 30}, 3), ink::kBlack);
  d.Paint(Shape::Line({19, 23}, {30, 30}, 2), ink::kHandle);
  d.Paint(Shape::Disc(centre, 6), ink::kLensGrey);
  d.Paint(Shape::Disc({11, 13}, 1), ink::kWhite);  // highlight: pixel (5, 6)
  d.Paint(Shape::Ring(centre, 9, 6), ink::kRim);
}

}  // namespace

Drawing LargeIcon() {
  Drawing d;
  d.m_size = 32;
  DrawField(d);
  DrawPage(d);
  DrawLargeGlass(d);
  DrawCross(d, {47, 3}, {61, 17}, 2);
  return d;
}

Drawing SmallIcon() {
  Drawing d;
  d.m_size = 16;
  DrawSmallField(d);
  DrawSmallGlass(d);
  DrawCross(d, {19, 1}, {31, 13}, 2);
  return d;
}
