#pragma once
// Sizes and positions of the core windows, as pure rules the widgets apply and
// tests check without showing a window.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {
struct MessageFormRequest;
}

namespace core {

// The message form: its size and the smallest size it keeps.
struct MsgFormSizing {
  QSize size;
  QSize minimum;
};
// Mode 1 (or no size given) opens at the designed size with the default
// minimum; modes 0 and 3 open at the requested size, which is also the minimum.
MsgFormSizing MsgFormSizeFor(const platform::MessageFormRequest& request);
// Each side grows to its minimum when smaller.
QSize ClampToMinimum(QSize size, QSize minimum);

struct MsgFormButtons {
  int okLeft = 0;
  int cancelLeft = 0;
  bool cancelVisible = false;
};
// OK centred alone, or OK and Cancel centred as a pair 64 pixels apart in mode
// 3; the halving truncates toward zero.
MsgFormButtons PlaceMsgFormButtons(int mode, int clientWidth, int okWidth, int cancelWidth);

// A progress label of the given width, centred across the parent and 50 pixels
// above its vertical middle.
QPoint ProgressLabelPos(QSize parent, int labelHeight, int labelWidth);

// The waiting window centred on the screen, or moved far above it (left unchanged).
QPoint WaitFormPos(bool show, QRect screen, QSize form, QPoint current);

}  // namespace core
