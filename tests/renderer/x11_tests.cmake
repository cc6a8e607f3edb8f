quorvel_add_gtest(host_options_test NATIVE_ONLY SOURCES host_options_test.cpp LINK quorvel_host)

if(NOT WIN32)
  find_package(X11 REQUIRED)
  add_executable(preview_host x11/preview_host.cpp)
  target_link_libraries(preview_host PRIVATE X11::X11)
  target_compile_options(preview_host PRIVATE ${QUORVEL_WARNINGS})
endif()

# The program end to end on virtual displays, each case on its own: the command line, its
# own window, a host's preview pane, and the real XScreenSaver daemon on one monitor and on
# two. The cases that time the program's end own the processor while they run.
if(TARGET quorvel)
  foreach(case options own-window preview root daemon two-monitors settings-preview)
    add_test(NAME quorvel_x11_${case}
      COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/x11/quorvel_host_test.py
        ${PROJECT_SOURCE_DIR} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${case})
    set_tests_properties(quorvel_x11_${case} PROPERTIES TIMEOUT 300)
    if(NOT case STREQUAL "options")
      set_tests_properties(quorvel_x11_${case} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endforeach()
endif()
