#include "renderer/offscreen/offscreen_scene.h"

#include <GL/osmesa.h>

#include "renderer/gl_api.h"
#include "renderer/scene.h"
#include "renderer/scene_state.h"

// Mesa's offscreen driver keeps a framebuffer record per context that it never frees;
// under the leak checker of sanitized builds that is Mesa's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }

namespace quorvel {

struct OffscreenScene::Context {
  OSMesaContext mesa = nullptr;
  std::vector<uint8_t> rgba;  // the colour buffer OSMesa draws into, bottom row first
};

OffscreenScene::OffscreenScene() = default;
OffscreenScene::~OffscreenScene() { Shutdown(); }

bool OffscreenScene::Start(uint32_t seed, int32_t width, int32_t height) {
  Shutdown();
  scene_ = SceneState{};  // a fresh start: nothing of an earlier run's frames or draws
  LoadDefaultSettings(scene_.Settings);
  SeedSceneRandom(scene_, seed);
  width_ = width;
  height_ = height;

  auto context = std::make_unique<Context>();
  context->mesa = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
  if (context->mesa == nullptr || width < 1 || height < 1) {
    if (context->mesa != nullptr) OSMesaDestroyContext(context->mesa);
    SetUpSceneView(scene_, width, height);
    return false;
  }
  context->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  if (!OSMesaMakeCurrent(context->mesa, context->rgba.data(), GL_UNSIGNED_BYTE, width, height)) {
    OSMesaDestroyContext(context->mesa);
    SetUpSceneView(scene_, width, height);
    return false;
  }
  context_ = std::move(context);

  SetUpSceneView(scene_, width, height);
  SetUpSceneState(scene_);
  return CreateMembers(scene_, members_);
}

void OffscreenScene::RenderFrame(float seconds) {
  if (!context_) return;
  scene_.FrameSeconds = seconds;
  DrawSceneFrame(scene_, members_);
  glFinish();
}

std::vector<OffscreenPixel> OffscreenScene::ReadPixels() const {
  std::vector<OffscreenPixel> pixels;
  if (!context_) return pixels;
  pixels.resize(static_cast<size_t>(width_) * height_);
  for (int32_t y = 0; y < height_; ++y) {
    const uint8_t* row = &context_->rgba[static_cast<size_t>(height_ - 1 - y) * width_ * 4];
    for (int32_t x = 0; x < width_; ++x) {
      OffscreenPixel& p = pixels[static_cast<size_t>(y) * width_ + x];
      p.r = row[x * 4];
      p.g = row[x * 4 + 1];
      p.b = row[x * 4 + 2];
    }
  }
  return pixels;
}

void OffscreenScene::Shutdown() {
  DestroyMembers(members_);
  if (!context_) return;
  OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
  OSMesaDestroyContext(context_->mesa);
  context_.reset();
}

}  // namespace quorvel
