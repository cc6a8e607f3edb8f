#include "renderer/x11/frame_loop.h"

#include <X11/extensions/Xrandr.h>
#include <poll.h>
#include <time.h>

#include <memory>

#include "renderer/frame_pacer.h"
#include "renderer/frame_rate_meter.h"
#include "renderer/gl_api.h"
#include "renderer/scene.h"
#include "renderer/scene_state.h"
#include "renderer/x11/frame_rate_text.h"
#include "renderer/x11/stop_signals.h"

namespace quorvel::x11 {

namespace {

int64_t SteadyMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The frame clock's timer: milliseconds in 32 bits that wrap, as on Windows.
uint32_t ReadMilliseconds() { return static_cast<uint32_t>(SteadyMicroseconds() / 1000); }

// Waits on the X connection and the stop signal's pipe together, so that an event or a
// SIGTERM ends the wait at once.
class XPacerPlatform final : public PacerPlatform {
 public:
  explicit XPacerPlatform(Display* display) : display_(display) {}

  int64_t NowMicroseconds() override { return SteadyMicroseconds(); }

  bool WaitForMessage(int64_t microseconds) override {
    if (XPending(display_) > 0 || StopRequested()) return true;
    pollfd waits[] = {{ConnectionNumber(display_), POLLIN, 0}, {StopSignalDescriptor(), POLLIN, 0}};
    const timespec timeout{static_cast<time_t>(microseconds / 1000000),
                           static_cast<long>(microseconds % 1000000) * 1000};
    return ppoll(waits, 2, &timeout, nullptr) > 0;
  }

 private:
  Display* display_;
};

// The swarm follows a window that changes size, as the settings tool's preview does; an
// area with no pixels (a window being made or unmapped) keeps the last view.
void FollowSize(SceneState& scene, WindowSize size) {
  if (size.width > 0 && size.height > 0) SetUpSceneView(scene, size.width, size.height);
}

}  // namespace

int32_t DisplayRefreshRate(Display* display) {
  XRRScreenConfiguration* configuration = XRRGetScreenInfo(display, DefaultRootWindow(display));
  if (configuration == nullptr) return 0;
  const short rate = XRRConfigCurrentRate(configuration);
  XRRFreeScreenConfigInfo(configuration);
  return rate;
}

LoopResult RunFrameLoop(Display* display, HostWindow& window, const FramePacing& pacing, SceneState& scene,
                        SwarmMembers& members, const std::function<void()>& betweenFrames) {
  XPacerPlatform platform(display);
  FramePacer pacer(platform, PacedFrameRate(DisplayRefreshRate(display), pacing.delayMicroseconds));
  FrameRateMeter meter;
  std::unique_ptr<FrameRateText> text;
  if (pacing.showFrameRate) text = std::make_unique<FrameRateText>(display);

  FollowSize(scene, window.Size());
  while (!StopRequested()) {
    const WindowEvents events = window.TakeEvents();
    if (events.gone || events.closeRequested) break;
    if (events.resized) FollowSize(scene, window.Size());
    betweenFrames();
    if (!pacing.unpaced && !pacer.WaitUntilFrameDue()) continue;
    if (StopRequested()) break;

    TickFrameClock(scene, &ReadMilliseconds);
    DrawSceneFrame(scene, members);
    // A software renderer does most of a frame's work at the swap: a frame that a stop
    // signal overtook is left unshown, so the program ends sooner.
    if (StopRequested()) break;
    if (text) text->Draw(meter.Current(), window.Size().width, window.Size().height);
    glFlush();
    window.SwapBuffers();
    pacer.FrameDrawn();
    meter.FrameShown(SteadyMicroseconds());
  }
  return {meter.Average()};
}

}  // namespace quorvel::x11
