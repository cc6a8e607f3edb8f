// One full DrawSkin of the settings dialog's widest button (1875 x 375 twips) on its
// canvas, beside a reference that does the same GradientFill and eight StretchBlt calls
// written bare on a DIB of the same size, from the same skin picture. The two take
// turns, batch by batch, so both see the same machine; the medians are printed with
// their ratio beside the target (at most 1.1 times the reference).
//
//   draw_skin_bench_win32 [BATCHES]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "controls/skin_painting.h"
#include "controls/win32/command.h"
#include "controls/win32/skins.h"
#include "forms/win32/canvas.h"
#include "forms/win32/form.h"

namespace {

using quorvel::controls::SkinPicture;
constexpr int kCallsPerBatch = 200;
constexpr double kTarget = 1.1;

double Seconds() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Microseconds a call, over one batch.
double Batch(const std::function<void()>& call) {
  const double start = Seconds();
  for (int i = 0; i < kCallsPerBatch; ++i) call();
  GdiFlush();
  return (Seconds() - start) * 1e6 / kCallsPerBatch;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Events : quorvel::forms::FormEvents {};

}  // namespace

int main(int argc, char** argv) {
  const int batches = argc > 1 ? std::max(5, std::atoi(argv[1])) : 31;
  Events events;
  quorvel::forms::FormStyle style;
  style.caption = "DrawSkin benchmark";
  style.clientWidthTwips = 7185;
  style.clientHeightTwips = 3780;
  quorvel::forms::Form form(style, events);
  quorvel::controls::Command button(form);
  button.Move(2880, 3000, 1875, 375);
  form.Show();
  const quorvel::forms::Canvas& canvas = *button.PersistentCanvas();
  const int w = canvas.Width(), h = canvas.Height();

  // The reference: the same calls with the same arguments, nothing around them.
  quorvel::forms::Canvas bare(w, h, RGB(0, 0, 0));
  SetStretchBltMode(bare.Dc(), COLORONCOLOR);
  HDC skin = quorvel::controls::SkinPictures::Shared().Source(SkinPicture::Normal);
  const quorvel::forms::TwipsScale scale = form.Scale();
  struct Piece {
    quorvel::controls::PixelRect to, from;
  };
  std::vector<Piece> pieces;
  for (const auto& piece : quorvel::controls::FramePieces(button.Width(), button.Height()))
    pieces.push_back({quorvel::controls::DestinationPixels(piece.destination, scale),
                      quorvel::controls::SourcePixels(piece.source)});
  TRIVERTEX vertices[2] = {{0, 0, 0xFF00, 0xFF00, 0xFF00, 0}, {w - 1, h - 1, 0xC600, 0xC500, 0xD700, 0}};
  GRADIENT_RECT rectangle{0, 1};
  const auto reference = [&] {
    GradientFill(bare.Dc(), vertices, 2, &rectangle, 1, GRADIENT_FILL_RECT_V);
    for (const Piece& p : pieces)
      StretchBlt(bare.Dc(), p.to.left, p.to.top, p.to.width, p.to.height, skin, p.from.left, p.from.top,
                 p.from.width, p.from.height, SRCCOPY);
  };
  const auto drawSkin = [&] { button.DrawSkin(SkinPicture::Normal, 1); };

  Batch(reference);  // warm both up
  Batch(drawSkin);
  std::vector<double> real, bareTimes;
  for (int i = 0; i < batches; ++i) {
    bareTimes.push_back(Batch(reference));
    real.push_back(Batch(drawSkin));
  }
  const double r = Median(real), b = Median(bareTimes);
  std::printf("DrawSkin of a %d x %d-pixel button (1875 x 375 twips), median of %d batches of %d:\n", w, h,
              batches, kCallsPerBatch);
  std::printf("  DrawSkin                              %8.2f us\n", r);
  std::printf("  reference: GradientFill + 8 StretchBlt %7.2f us\n", b);
  std::printf("  ratio %.3f (target: at most %.1f)\n", r / b, kTarget);
  form.Unload();
  return 0;
}
