# The renderer window: close rules, password check and monitor covers (native and under
# Wine), and the real Quorvel.dll driven from outside on the virtual display.
quorvel_add_gtest(close_rules_test SOURCES close_rules_test.cpp password_check_test.cpp
  monitor_covers_test.cpp
  LINK quorvel_saver_rules)

quorvel_add_gtest(frame_pacer_test SOURCES frame_pacer_test.cpp gl_extensions_test.cpp
  LINK quorvel_frame_pacer quorvel_scene)

quorvel_add_gtest(saver_window_e2e_test SOURCES win32/saver_window_e2e_test.cpp
  LINK quorvel_test_support_win32 WINDOWS_ONLY SERIAL)
if(TARGET saver_window_e2e_test)
  add_dependencies(saver_window_e2e_test quorvel_renderer)
endif()

quorvel_add_gtest(saver_window_test SOURCES win32/saver_window_test.cpp win32/frame_pacing_test.cpp
  LINK quorvel_saver_window quorvel_test_support_win32 WINDOWS_ONLY SERIAL)

# The renderer and a saver run with music on a display of two monitors side by side.
quorvel_add_gtest(two_monitors_e2e_test SOURCES win32/two_monitors_e2e_test.cpp
  LINK quorvel_test_support_win32 WINDOWS_ONLY TWO_MONITORS)
if(TARGET two_monitors_e2e_test)
  add_dependencies(two_monitors_e2e_test quorvel_scr quorvel_renderer)
  set_property(TEST two_monitors_e2e_test APPEND PROPERTY ENVIRONMENT
    QUORVEL_AUDIO_FILE=${CMAKE_BINARY_DIR}/wine-env-two-monitors/audio/two_monitors_e2e_test.wav)
endif()
