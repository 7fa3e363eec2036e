// Where the minimised window draws its icon: centred, by signed integer division that
// truncates toward zero.
#pragma once

// The icon's offset along one axis of a client area `clientSize` pixels long for an icon
// `iconSize` pixels long: (clientSize - iconSize + 1) / 2.
constexpr int CentredIconOffset(int clientSize, int iconSize) {
  return (clientSize - iconSize + 1) / 2;
}
