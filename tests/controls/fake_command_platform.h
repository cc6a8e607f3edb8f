// A recording stand-in for the skinned button's window. Each whole paint (DrawSkin) is
// logged as one word, the picture and the face variant: "Pressed/shade" is the Pressed
// frame over a face with the shade colour at the top. Clicks, timer starts and change
// reports are logged as they happen; the caption's redraws are counted, not logged.
#pragma once

#include <string>
#include <vector>

#include "controls/command_button.h"

namespace quorvel::controls::test {

class FakeCommandPlatform : public CommandPlatform {
 public:
  std::vector<std::string> log;
  std::vector<FramePiece> pieces;  // of the last paint
  Colour16 top, bottom;            // the last face
  double captionTop = -1, captionLeft = -1, captionWidth = -1;
  int captionRedraws = 0;
  bool pointerOver = true;
  int32_t width = 1035, height = 375;
  int canvasWidth = 69, canvasHeight = 25;

  int32_t WidthTwips() const override { return width; }
  int32_t HeightTwips() const override { return height; }
  int CanvasWidthPixels() const override { return canvasWidth; }
  int CanvasHeightPixels() const override { return canvasHeight; }
  void Clear() override {
    pieces.clear();
    picture_ = "(no frame)";
  }
  void GradientFill(int, int, Colour16 topColour, int, int, Colour16 bottomColour) override {
    top = topColour;
    bottom = bottomColour;
  }
  void CopyPiece(SkinPicture picture, const FramePiece& piece) override {
    picture_ = NameOf(picture);
    pieces.push_back(piece);
  }
  void RequestRepaint() override {
    const bool shadeOnTop = top == FaceColourFromText(kShadeColourText);
    log.push_back(picture_ + (shadeOnTop ? "/shade" : "/light"));
  }
  void PlaceCaption(double t, double l, double w) override {
    captionTop = t;
    captionLeft = l;
    captionWidth = w;
  }
  void StartMouseTimer(unsigned intervalMs) override {
    log.push_back("StartTimer(" + std::to_string(intervalMs) + ")");
  }
  bool PointerOverControl() override { return pointerOver; }
  void CaptionChanged() override { ++captionRedraws; }
  void BackgroundChanged() override {}
  void RaiseClick() override { log.push_back("Click"); }
  void ReportChange(const char* key) override { log.push_back(std::string("Report(") + key + ")"); }

  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
  }

 private:
  std::string picture_;
};

}  // namespace quorvel::controls::test
