// The Windows side of the scene: the window's device context, its pixel format, the WGL
// rendering context, the multimedia timer and the buffer swap, around the portable scene
// of renderer/scene.h. The renderer window owns one and calls, on its own thread:
//
//   WM_CREATE:  LoadDefaultSettings(scene.State().Settings); scene.InitScene(hwnd);
//                                                     then frames may be drawn
//   idle:       scene.RenderFrame();                  while the scene runs
//   WM_DESTROY: scene.ShutdownScene();                after frames have stopped
//
// It also keeps the scene's SceneState (settings, world box, frame time, random
// generator), which the portable scene and every member's step are handed.
#pragma once

#include <windows.h>

#include "common/win32/handles.h"
#include "renderer/scene.h"
#include "renderer/scene_state.h"

namespace quorvel {

class WglScene {
 public:
  WglScene() = default;
  WglScene(const WglScene&) = delete;
  WglScene& operator=(const WglScene&) = delete;
  // Shuts the scene down if it is still set up.
  ~WglScene();

  // Starts a fresh SceneState that keeps only the settings loaded into State() before,
  // seeds the generator from the calendar time, takes the window's device context, sets
  // its pixel format, creates the rendering context and builds the scene. When no context
  // can be created or made current, the scene stays empty: no members are created and
  // RenderFrame draws nothing.
  void InitScene(HWND hwnd);
  // Advances the frame clock (timeGetTime) and steps and draws every member, then shows
  // the frame with wglSwapLayerBuffers.
  void RenderFrame();
  // Frees the members, gives the device context back and deletes the rendering context.
  void ShutdownScene();

  // The scene's device context and rendering context (null when not set up).
  HDC SceneDeviceContext() const { return sceneDc_.Get(); }
  HGLRC SceneRenderingContext() const { return sceneGlrc_.Get(); }
  // The swarm, made in the context and freed with it.
  const SwarmMembers& Members() const { return members_; }
  // Settings, world box, frame time and random generator of the scene.
  SceneState& State() { return scene_; }
  const SceneState& State() const { return scene_; }

 private:
  OwnedWindowDc sceneDc_;     // SceneDC: obtained once, kept for the window's life
  OwnedGlContext sceneGlrc_;  // SceneGLRC
  // True once the rendering context is current and the scene was built in it.
  bool contextReady_ = false;
  SceneState scene_;
  SwarmMembers members_;
};

// Selects and sets the best-scoring pixel format of `dc`, or, when none qualifies, the one
// that ChoosePixelFormat offers for a 24-bit colour, 24-bit depth double-buffered format.
void ChooseScenePixelFormat(HDC dc);

// The descriptor asked of ChoosePixelFormat when no format qualifies.
PIXELFORMATDESCRIPTOR FallbackPixelFormatDescriptor();

}  // namespace quorvel
