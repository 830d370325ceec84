# Shared build settings: one static library per source folder, tests with their own main.

function(qd_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(QD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# qd_library(NAME src1.cpp ... [LIBS lib1 ...])
function(qd_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  qd_warnings(${name})
endfunction()

# qd_test(NAME src1.cpp ... [LIBS lib1 ...] [TIMEOUT seconds] [SCREEN WIDTHxHEIGHT] [PREFIX text])
# Each test binary links the shared test main, which creates a QApplication only when tests run.
# SCREEN gives the offscreen desktop that size (the platform's default is 800 x 800).
# PREFIX goes before the name of each of its tests, for sources built into two binaries.
function(qd_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;SCREEN;PREFIX" "LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(platform "offscreen")
  if(ARG_SCREEN)
    string(REGEX MATCH "^([0-9]+)x([0-9]+)$" size "${ARG_SCREEN}")
    if(NOT size)
      message(FATAL_ERROR "qd_test(${name}): SCREEN must be WIDTHxHEIGHT, not ${ARG_SCREEN}")
    endif()
    set(config "${CMAKE_CURRENT_BINARY_DIR}/${name}_screen.json")
    file(WRITE "${config}" "{\"screens\": [{\"name\": \"Pantalla\", \"x\": 0, \"y\": 0, \"width\": ${CMAKE_MATCH_1}, \"height\": ${CMAKE_MATCH_2}, \"logicalDpi\": 96}]}\n")
    set(platform "offscreen:configfile=${config}")
  endif()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE qd_testmain ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE QD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             QD_BINARY_DIR="${PROJECT_BINARY_DIR}")
  qd_warnings(${name})
  # One environment entry only: CMake 3.25 spreads a list value over the
  # following properties, and the TIMEOUT after it is then lost.
  gtest_discover_tests(${name}
    TEST_PREFIX "${ARG_PREFIX}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform}"
               TIMEOUT ${ARG_TIMEOUT}
    DISCOVERY_MODE PRE_TEST)
endfunction()

# qd_benchmark(NAME src1.cpp ... [LIBS lib1 ...]): not registered with CTest.
function(qd_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE QD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  qd_warnings(${name})
endfunction()
