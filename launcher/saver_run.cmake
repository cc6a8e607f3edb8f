# The saver run's portable logic: the run form's Load, timers and QueryUnload.
quorvel_portable_library(quorvel_saver_run SOURCES saver_run.cpp LINK quorvel_launcher)
