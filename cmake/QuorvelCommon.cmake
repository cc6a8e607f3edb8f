# Settings shared by every target of the project.

set(QUORVEL_WARNINGS -Wall -Wextra -Wpedantic)

if(WIN32)
  # The Windows programs must run from a bare folder: no libstdc++, libgcc or
  # winpthread DLLs beside them.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # ANSI Win32 calls throughout; Japanese texts are written in UTF-8 in the sources and
  # turned into Shift-JIS (code page 932) bytes by the compiler. The headers offer the
  # Windows XP API and nothing newer.
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501 WINVER=0x0501)
  set(QUORVEL_SJIS_FLAGS -finput-charset=UTF-8 -fexec-charset=CP932)
  # Programs run by ctest go through Wine on the test display; see scripts/wine-run.sh.
  set(QUORVEL_WINE_ENV_DIR ${CMAKE_BINARY_DIR}/wine-env)
else()
  set(QUORVEL_SJIS_FLAGS -finput-charset=UTF-8 -fexec-charset=CP932)
  if(QUORVEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# quorvel_warn_every_target(dir): the project's warnings, as errors with
# QUORVEL_WARNINGS_AS_ERRORS, on every compiled target made in `dir` and the folders below
# it that belong to the project (GoogleTest, built from its own sources, keeps its flags).
# Resource scripts are left alone: windres takes no such options.
function(quorvel_warn_every_target dir)
  set(flags ${QUORVEL_WARNINGS})
  if(QUORVEL_WARNINGS_AS_ERRORS)
    list(APPEND flags -Werror)
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:C,CXX>:${flags}>")
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    string(FIND "${folder}" "${PROJECT_SOURCE_DIR}/" inside)
    if(inside EQUAL 0)
      quorvel_warn_every_target(${folder})
    endif()
  endforeach()
endfunction()

# quorvel_portable_library(name SOURCES ...): a library of platform-neutral code. It is
# built for both kinds of build and must not include windows.h in its headers.
function(quorvel_portable_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QUORVEL_WARNINGS})
  if(ARG_LINK)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  endif()
endfunction()

# The project's version for every source and resource script: #include
# "quorvel_version.h". A program's resource script includes resources/version_info.rc
# for its version resource and lists QUORVEL_VERSION_RESOURCE in its OBJECT_DEPENDS.
configure_file(${PROJECT_SOURCE_DIR}/cmake/quorvel_version.h.in
  ${PROJECT_BINARY_DIR}/generated/quorvel_version.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
set(QUORVEL_VERSION_RESOURCE ${PROJECT_SOURCE_DIR}/resources/version_info.rc
  ${PROJECT_BINARY_DIR}/generated/quorvel_version.h)
