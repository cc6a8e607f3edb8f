#include "renderer/scene.h"

#include <new>

#include "renderer/gl_api.h"
#include "renderer/random.h"
#include "renderer/scene_state.h"

namespace quorvel {

namespace {

constexpr int kDroppedDraws = 20;
constexpr double kFieldOfViewDegrees = 80;
constexpr double kNearPlane = 50;
constexpr double kFarPlane = 2000;

void SetUpLight() {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  // Given while the model-view matrix is the identity, so the light is fixed in the world:
  // directional, shining from the upper right front.
  const GLfloat ambient[] = {0.25f, 0.25f, 0.25f, 0};
  const GLfloat diffuse[] = {1, 1, 1, 0};
  const GLfloat specular[] = {1, 1, 1, 0};
  const GLfloat position[] = {500, 500, 500, 0};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
}

void SetUpMaterial() {
  glEnable(GL_COLOR_MATERIAL);
  glMaterialf(GL_FRONT, GL_SHININESS, 10);
  // The specular colour is caught while it tracks the current colour and then stays 0.7
  // grey; from then on each member's colour becomes its ambient and diffuse colour.
  glColorMaterial(GL_FRONT, GL_SPECULAR);
  glColor3f(0.7f, 0.7f, 0.7f);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
}

void RecordSphere(const RendererSettings& settings) {
  glNewList(kSphereList, GL_COMPILE);
  GLUquadric* quadric = gluNewQuadric();
  if (quadric != nullptr) {
    gluSphere(quadric, settings.sphereSize * 0.5, settings.sphereDetail + 2, settings.sphereDetail + 1);
    gluDeleteQuadric(quadric);
  }
  glEndList();
}

}  // namespace

void SeedSceneRandom(SceneState& scene, uint32_t seed) {
  SeedRandom(scene.random, seed);
  for (int i = 0; i < kDroppedDraws; ++i) NextRandom(scene.random);
}

void SetUpSceneView(SceneState& scene, int32_t width, int32_t height) {
  SetWorldBox(scene, width, height);
  glViewport(0, 0, width, height);
}

void SetUpSceneState(SceneState& scene) {
  glEnable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  glEnable(GL_CULL_FACE);
  glClearColor(0, 0, 0, 1);
  SetUpLight();
  SetUpMaterial();
  RecordSphere(scene.Settings);
  scene.HueFollowRate = static_cast<float>(scene.Settings.hueRate * static_cast<double>(0.01f));
}

bool CreateMembers(SceneState& scene, SwarmMembers& members) {
  const RendererSettings& settings = scene.Settings;
  DestroyMembers(members);
  // Without exceptions: an allocation that fails leaves no swarm rather than ending the
  // renderer.
  members.Leaders.reset(new (std::nothrow) SwarmMember[settings.leaderCount]);
  members.Followers.reset(new (std::nothrow) SwarmMember[settings.followerCount]);
  if (!MembersExist(members)) {
    DestroyMembers(members);
    return false;
  }
  for (int32_t i = 0; i < settings.leaderCount; ++i) members.Leaders[i].InitLeader(scene);
  for (int32_t i = 0; i < settings.followerCount; ++i) members.Followers[i].InitFollower(scene);
  return true;
}

void DestroyMembers(SwarmMembers& members) {
  members.Leaders.reset();
  members.Followers.reset();
}

bool MembersExist(const SwarmMembers& members) {
  return members.Leaders != nullptr && members.Followers != nullptr;
}

void DrawMember(const MemberPose& pose) {
  glColor3f(pose.red, pose.green, pose.blue);
  glPushMatrix();
  glTranslatef(pose.posX, pose.posY, pose.posZ);
  glRotatef(pose.yawDegrees, 0, 1, 0);
  glRotatef(pose.pitchDegrees, 1, 0, 0);
  glScalef(1, 1, pose.stretch);
  glCallList(kSphereList);
  glPopMatrix();
}

void SwarmMember::Step(SceneState& scene, const SwarmMember* leaders) { DrawMember(Advance(scene, leaders)); }

void BeginSceneFrame(const SceneState& scene) {
  // The viewer's distance lives in the projection; the model-view matrix stays the
  // identity, so lighting is computed in world coordinates.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(kFieldOfViewDegrees, scene.SceneAspect, kNearPlane, kFarPlane);
  glTranslatef(0, 0, static_cast<GLfloat>(-2 * scene.HalfX));
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DrawSceneFrame(SceneState& scene, SwarmMembers& members) {
  BeginSceneFrame(scene);
  if (!MembersExist(members)) return;
  // Leaders first, so every follower reads its leader's place and hue of this frame.
  SwarmMember* const leaders = members.Leaders.get();
  SwarmMember* const followers = members.Followers.get();
  for (int32_t i = 0; i < scene.Settings.leaderCount; ++i) leaders[i].Step(scene, leaders);
  for (int32_t i = 0; i < scene.Settings.followerCount; ++i) followers[i].Step(scene, leaders);
}

}  // namespace quorvel
