# Read by CPack for each generator it runs, before anything is installed
# into the package: a Debian package carries its manual page or is not made.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_LINKLIST_MAN_PAGE)
  message(FATAL_ERROR
    "linklist-demo: no .deb without its manual page, and this build makes none: help2man "
    "was not found when the build was configured (or LINKLIST_MAN_PAGE is OFF). Install "
    "help2man (Debian: apt install help2man), configure the build again and build it.")
endif()
