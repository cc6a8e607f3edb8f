# The saver run: its portable rules (the run form's Load, timers and QueryUnload), and
# on Windows the hidden run form that carries them.
quorvel_portable_library(quorvel_saver_run SOURCES saver_run.cpp LINK quorvel_launcher)

if(WIN32)
  add_library(quorvel_saver_run_win32 STATIC win32/run_form.cpp)
  target_link_libraries(quorvel_saver_run_win32 PUBLIC quorvel_saver_run quorvel_forms_win32 quorvel_music_win32)
  target_compile_options(quorvel_saver_run_win32 PRIVATE ${QUORVEL_WARNINGS})
endif()
