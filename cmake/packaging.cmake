# Packages, made with CPack in a build tree:
#   cpack -G DEB   linklist-demo_X.Y.Z_amd64.deb (Linux builds)
#   cpack -G ZIP   linklist-demo-X.Y.Z-win64.zip (Windows builds, mingw-w64 too)

set(CPACK_PACKAGE_NAME linklist-demo)
set(CPACK_PACKAGE_VENDOR "the linklist-demo authors")
set(CPACK_PACKAGE_CONTACT ${LINKLIST_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "demonstrations of algorithms on a singly linked list")
set(CPACK_PACKAGE_DESCRIPTION
  "An interactive console program for teaching data structures. It fills a
list with random whole numbers and offers a menu, in Chinese or in English,
of demonstrations on it: intersection, difference and union, the merge of
ascending lists, subset and supplement, the search for two elements with a
given sum, insertion into an ordered list, deletion of every value inside an
interval, and the Josephus elimination. Each demonstration prints its lists
in colour.

In step mode (--steps) each algorithm runs one step at a time, forwards
and back: a sentence on what it does, the lists drawn as chains with the
code's pointers named and the nodes that leave or arrive marked, and the
lines of the program's own source the step is at. After each demonstration
comes what it cost, counted by the lists, with the order of growth of each
count. Quiz mode (--quiz) asks the student to predict the next decision and
grades the answers. --trace writes every step as JSON Lines for other tools,
and --grow measures how each count grows with the length of the list.

Input is read one line at a time, so a scripted session piped into the
program behaves as the same lines typed at the keyboard: a teacher can pipe
in a lesson, or a file of quiz answers.")
set(CPACK_STRIP_FILES ON)

# Debian: the control fields, the dependencies computed from the binary, and
# only the Debian forms of the licence and the changelog beside README.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# --check compiles the student's function (g++, which brings addr2line with
# binutils) and draws its run under gdb; without them every other part of the
# program works.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "g++, gdb")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_COMPONENTS_ALL program docs)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_COMPONENTS_ALL program debian)
endif()

# A .deb without the manual page is refused (cmake/cpack_project.cmake):
# the build makes the page only where help2man is installed.
if(TARGET man_page)
  set(CPACK_LINKLIST_MAN_PAGE ON)
else()
  set(CPACK_LINKLIST_MAN_PAGE OFF)
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake)

include(CPack)
