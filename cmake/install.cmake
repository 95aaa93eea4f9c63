# Installation: `cmake --install <build> --prefix <dir>` gives a tree that runs
# from there. Three components:
#   program  the executable, its manual page and README;
#   docs     LICENSE and CHANGELOG.md as the project writes them;
#   debian   the same two in the forms a Debian package carries (copyright,
#            changelog.gz); installed only into the .deb (see packaging.cmake).

set(LINKLIST_MAINTAINER "The linklist-demo authors <linklist-demo@example.org>")

# On Windows one folder holds the program and its texts, as its user unpacks
# it from the zip; the texts are named .txt so that a double click opens them.
if(WIN32)
  install(TARGETS linklist-demo RUNTIME DESTINATION . COMPONENT program)
  install(FILES README.md DESTINATION . RENAME README.txt COMPONENT program)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT docs)
  install(FILES CHANGELOG.md DESTINATION . RENAME CHANGELOG.txt COMPONENT docs)
  return()
endif()

include(GNUInstallDirs)
set(LINKLIST_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/linklist-demo)
install(TARGETS linklist-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES README.md DESTINATION ${LINKLIST_DOC_DIR} COMPONENT program)
install(FILES LICENSE CHANGELOG.md DESTINATION ${LINKLIST_DOC_DIR} COMPONENT docs)
# The harness that --check compiles with a student's function, and the gdb
# script that traces its run; the program finds them at
# ../share/linklist-demo/ beside its own folder.
install(FILES src/check/harness/check_harness.cpp src/check/harness/check_trace.py DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/linklist-demo
  COMPONENT program)

# The manual page and the Debian documents are made with sh, awk and gzip.
find_program(LINKLIST_AWK awk)
find_program(LINKLIST_GZIP gzip)
find_program(LINKLIST_HELP2MAN help2man)
if(NOT LINKLIST_AWK OR NOT LINKLIST_GZIP)
  message(STATUS "awk or gzip not found: no manual page and no Debian documents")
  return()
endif()

# The version released last must have its entry in CHANGELOG.md; its day
# dates the manual page.
set(changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
execute_process(
  COMMAND ${LINKLIST_AWK} -v output=epoch -v version=${PROJECT_VERSION}
          -f ${CMAKE_CURRENT_LIST_DIR}/changelog.awk ${changelog}
  OUTPUT_VARIABLE LINKLIST_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_VARIABLE changelog_error RESULT_VARIABLE changelog_status)
if(NOT changelog_status EQUAL 0)
  message(FATAL_ERROR "CHANGELOG.md: ${changelog_error}")
endif()

# The Debian forms of the licence and the changelog.
set(debian_dir ${CMAKE_CURRENT_BINARY_DIR}/debian-docs)
set(debian_docs ${debian_dir}/copyright ${debian_dir}/changelog.gz)
add_custom_command(OUTPUT ${debian_docs}
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/debian_docs.sh linklist-demo ${LINKLIST_MAINTAINER}
          ${PROJECT_SOURCE_DIR}/LICENSE ${changelog} ${debian_dir}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian_docs.sh ${CMAKE_CURRENT_LIST_DIR}/changelog.awk
          ${PROJECT_SOURCE_DIR}/LICENSE ${changelog}
  COMMENT "Writing the Debian copyright and changelog.gz"
  VERBATIM)
add_custom_target(debian_docs ALL DEPENDS ${debian_docs})
install(FILES ${debian_docs} DESTINATION ${LINKLIST_DOC_DIR} COMPONENT debian EXCLUDE_FROM_ALL)

# The manual page is made from the built program, so not when cross-compiling.
if(LINKLIST_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  set(man_page_by_default ON)
else()
  set(man_page_by_default OFF)
endif()
option(LINKLIST_MAN_PAGE "Make and install the manual page (needs help2man)" ${man_page_by_default})
if(NOT LINKLIST_MAN_PAGE)
  if(LINKLIST_HELP2MAN OR CMAKE_CROSSCOMPILING)
    message(STATUS "No manual page: LINKLIST_MAN_PAGE is OFF, or cross-compiling")
  else()
    message(WARNING "help2man not found: no manual page, and `cpack -G DEB` will refuse to make "
      "the package. Install help2man (Debian: apt install help2man) and configure again.")
  endif()
  return()
endif()
if(NOT LINKLIST_HELP2MAN)
  message(FATAL_ERROR "LINKLIST_MAN_PAGE is ON, but help2man is not installed")
endif()
set(man_include ${PROJECT_SOURCE_DIR}/docs/linklist-demo.h2m)
set(man_page ${CMAKE_CURRENT_BINARY_DIR}/linklist-demo.1.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/man_page.sh $<TARGET_FILE:linklist-demo> ${LINKLIST_HELP2MAN}
          ${man_include} ${PROJECT_VERSION} ${LINKLIST_RELEASE_EPOCH} ${man_page}
  DEPENDS linklist-demo ${CMAKE_CURRENT_LIST_DIR}/man_page.sh ${man_include}
  COMMENT "Making the manual page linklist-demo.1.gz"
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
