# The renderer window: its close rules, password check and monitor covers (portable), the Win32 window,
# message loop and password library access, and the Quorvel.dll program itself.
quorvel_portable_library(quorvel_saver_rules SOURCES close_rules.cpp password_check.cpp
  monitor_covers.cpp)
# The pacing of the loop to the display, for every platform's renderer.
quorvel_portable_library(quorvel_frame_pacer SOURCES frame_pacer.cpp)

if(WIN32)
  add_library(quorvel_saver_window STATIC win32/saver_window.cpp win32/password_system.cpp
    win32/monitors.cpp win32/frame_pacing.cpp)
  target_compile_options(quorvel_saver_window PRIVATE ${QUORVEL_WARNINGS})
  target_link_libraries(quorvel_saver_window PUBLIC quorvel_saver_rules quorvel_frame_pacer quorvel_scene_win32
    user32 winmm)

  # A GUI program, although its name ends in .dll: Quorvel.scr starts it by that name.
  add_executable(quorvel_renderer WIN32 win32/main.cpp win32/quorvel_renderer.rc)
  target_compile_options(quorvel_renderer PRIVATE ${QUORVEL_WARNINGS})
  target_link_libraries(quorvel_renderer PRIVATE quorvel_saver_window)
  set_target_properties(quorvel_renderer PROPERTIES OUTPUT_NAME Quorvel SUFFIX .dll)
  # The resource script pulls in the icon, the manifest and the version; rebuild when
  # they change.
  set_property(SOURCE win32/quorvel_renderer.rc APPEND PROPERTY OBJECT_DEPENDS
    ${PROJECT_SOURCE_DIR}/resources/renderer.ico ${CMAKE_CURRENT_SOURCE_DIR}/win32/quorvel_renderer.manifest
    ${QUORVEL_VERSION_RESOURCE})
  target_include_directories(quorvel_renderer PRIVATE ${PROJECT_SOURCE_DIR}/resources)
endif()
