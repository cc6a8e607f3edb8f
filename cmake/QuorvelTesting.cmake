# Test helpers. Native builds use the system GoogleTest; the Windows build compiles
# Debian's GoogleTest sources with MinGW and runs every test program under Wine.
#
#   quorvel_add_gtest(name SOURCES ... [LINK ...] [WINDOWS_ONLY] [NATIVE_ONLY] [SERIAL]
#                     [TWO_MONITORS] [OTHER_CODE_PAGES])
#       a GoogleTest program, one ctest test. Portable suites are built and run in both
#       kinds of build, so the portable code is also proven on a real Win32 runtime.
#       TWO_MONITORS runs it alone in a second Wine environment whose display has two
#       monitors side by side (Windows build only). OTHER_CODE_PAGES runs it twice more,
#       as name_cp1252 and name_cp936, in Wine environments of the English and the
#       Simplified Chinese locale, each with a check that the program sees that code page
#       (Windows build only).
#   quorvel_add_wine_test(name COMMAND ... [SERIAL])
#       any command run in the Wine test environment (Windows build only).

include_guard(GLOBAL)

if(WIN32)
  # The Win32-thread runtime of the 32-bit build has no std::mutex, which GoogleTest's
  # headers use in one class; that class comes from our header instead.
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles("#include <mutex>\nint main() { std::mutex m; }" QUORVEL_HAS_STD_MUTEX)
  if(NOT QUORVEL_HAS_STD_MUTEX)
    add_compile_options(-include ${PROJECT_SOURCE_DIR}/tests/support/gtest_notification.h)
  endif()
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(QUORVEL_GTEST_LIBS gtest gmock gtest_main)

  # One Wine prefix and one virtual display for the whole ctest run.
  set(QUORVEL_WINE_ENV_DIR ${CMAKE_BINARY_DIR}/wine-env)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(quorvel_wine_arch win64)
  else()
    set(quorvel_wine_arch win32)
  endif()
  add_test(NAME wine_env_up
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-env.sh up ${QUORVEL_WINE_ENV_DIR} ${quorvel_wine_arch})
  add_test(NAME wine_env_down COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-env.sh down ${QUORVEL_WINE_ENV_DIR})
  set_tests_properties(wine_env_up PROPERTIES FIXTURES_SETUP wine_env TIMEOUT 300)
  set_tests_properties(wine_env_down PROPERTIES FIXTURES_CLEANUP wine_env)
  # Its own prefix and display, started only when a test needs it.
  set(QUORVEL_WINE_ENV_TWO_MONITORS_DIR ${CMAKE_BINARY_DIR}/wine-env-two-monitors)
  add_test(NAME wine_env_two_monitors_up COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-env.sh
    up ${QUORVEL_WINE_ENV_TWO_MONITORS_DIR} ${quorvel_wine_arch} two-monitors)
  add_test(NAME wine_env_two_monitors_down COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-env.sh
    down ${QUORVEL_WINE_ENV_TWO_MONITORS_DIR})
  set_tests_properties(wine_env_two_monitors_up PROPERTIES FIXTURES_SETUP wine_env_two_monitors TIMEOUT 300)
  set_tests_properties(wine_env_two_monitors_down PROPERTIES FIXTURES_CLEANUP wine_env_two_monitors)
  # One each for the other code pages, started only when a test needs it.
  foreach(code_page cp1252 cp936)
    add_test(NAME wine_env_${code_page}_up COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-env.sh
      up ${CMAKE_BINARY_DIR}/wine-env-${code_page} ${quorvel_wine_arch} ${code_page})
    add_test(NAME wine_env_${code_page}_down COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-env.sh
      down ${CMAKE_BINARY_DIR}/wine-env-${code_page})
    set_tests_properties(wine_env_${code_page}_up PROPERTIES FIXTURES_SETUP wine_env_${code_page} TIMEOUT 300)
    set_tests_properties(wine_env_${code_page}_down PROPERTIES FIXTURES_CLEANUP wine_env_${code_page})
  endforeach()
else()
  find_package(GTest REQUIRED)
  set(QUORVEL_GTEST_LIBS GTest::gtest GTest::gmock GTest::gtest_main)
endif()

function(_quorvel_wine_properties test serial)
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine_env TIMEOUT 600)
  if(serial)
    # Tests that own the screen, the input or the sound device run alone.
    set_tests_properties(${test} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

function(quorvel_add_gtest name)
  cmake_parse_arguments(ARG "WINDOWS_ONLY;NATIVE_ONLY;SERIAL;TWO_MONITORS;OTHER_CODE_PAGES" ""
    "SOURCES;LINK" ${ARGN})
  if((ARG_WINDOWS_ONLY AND NOT WIN32) OR (ARG_NATIVE_ONLY AND WIN32))
    return()
  endif()
  if(WIN32 AND ARG_OTHER_CODE_PAGES)
    list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/win32/code_page_check.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} ${QUORVEL_GTEST_LIBS})
  target_compile_options(${name} PRIVATE ${QUORVEL_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    QUORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUORVEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(WIN32)
    target_link_options(${name} PRIVATE -mconsole)
    # Judged by what the suite prints as well as by its exit status; see wine-run.sh.
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh --gtest $<TARGET_FILE:${name}>)
    if(ARG_TWO_MONITORS)
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_env_two_monitors TIMEOUT 600
        RUN_SERIAL TRUE)
      set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT QUORVEL_TEST_ENV=wine-env-two-monitors)
      return()
    endif()
    _quorvel_wine_properties(${name} "${ARG_SERIAL}")
    if(ARG_OTHER_CODE_PAGES)
      foreach(code_page cp1252 cp936)
        string(SUBSTRING ${code_page} 2 -1 code_page_number)
        add_test(NAME ${name}_${code_page}
          COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh --gtest $<TARGET_FILE:${name}>)
        set_tests_properties(${name}_${code_page} PROPERTIES
          FIXTURES_REQUIRED wine_env_${code_page} TIMEOUT 600 RUN_SERIAL "${ARG_SERIAL}"
          ENVIRONMENT "QUORVEL_TEST_ENV=wine-env-${code_page};QUORVEL_EXPECTED_CODE_PAGE=${code_page_number};QUORVEL_AUDIO_FILE=${CMAKE_BINARY_DIR}/wine-env-${code_page}/audio/${name}.wav")
      endforeach()
    endif()
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
endfunction()

function(quorvel_add_wine_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "COMMAND" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  _quorvel_wine_properties(${name} "${ARG_SERIAL}")
endfunction()
