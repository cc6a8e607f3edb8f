# The renderer's swarm and scene: the arithmetic of a frame and the scene values (native
# and under Wine), the real scene rendered offscreen (native), and the WGL side of the
# scene on a real window under Wine.
quorvel_add_gtest(swarm_test SOURCES random_test.cpp swarm_test.cpp scene_values_test.cpp
  swarm_replay_test.cpp
  LINK quorvel_swarm)

quorvel_add_gtest(offscreen_scene_test NATIVE_ONLY SOURCES offscreen_scene_test.cpp
  LINK quorvel_offscreen quorvel_test_support)

quorvel_add_gtest(wgl_scene_test WINDOWS_ONLY SERIAL SOURCES win32/wgl_scene_test.cpp
  LINK quorvel_scene_win32 quorvel_test_support_win32)

if(TARGET swarm_sim)
  add_test(NAME swarm_sim_test
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/swarm_sim_test.sh $<TARGET_FILE:swarm_sim>)
endif()
