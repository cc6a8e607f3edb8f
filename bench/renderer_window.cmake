# The renderer program's start and close latency, the frame rate of its window and message
# loop, and the loop's pacing, under Wine (scripts/bench.sh runs them).
if(WIN32)
  # The floor of the start latency: window, GL context and one cleared frame, nothing else.
  add_library(quorvel_bench_floor STATIC win32/floor_window.cpp)
  target_include_directories(quorvel_bench_floor PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(quorvel_bench_floor PUBLIC quorvel_scene_win32 opengl32 gdi32)
  add_executable(first_frame_floor_win32 WIN32 win32/first_frame_floor_win32.cpp)
  target_link_libraries(first_frame_floor_win32 PRIVATE quorvel_bench_floor)

  add_executable(renderer_window_bench_win32 win32/renderer_window_bench_win32.cpp)
  target_link_libraries(renderer_window_bench_win32 PRIVATE
    quorvel_saver_window quorvel_bench_reference quorvel_bench_floor quorvel_test_support_win32)
  target_link_options(renderer_window_bench_win32 PRIVATE -mconsole)
  add_dependencies(renderer_window_bench_win32 first_frame_floor_win32 quorvel_renderer)

  # The window paced to a low rate beside the same window unpaced: frame rate and
  # processor time.
  add_executable(frame_pacing_bench win32/frame_pacing_bench.cpp)
  target_link_libraries(frame_pacing_bench PRIVATE quorvel_saver_window quorvel_bench_reference
    quorvel_test_support_win32)
  target_link_options(frame_pacing_bench PRIVATE -mconsole)

  foreach(t quorvel_bench_floor first_frame_floor_win32 renderer_window_bench_win32 frame_pacing_bench)
    target_compile_options(${t} PRIVATE ${QUORVEL_WARNINGS})
  endforeach()
endif()
