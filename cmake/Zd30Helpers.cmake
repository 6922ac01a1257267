# Small helpers shared by the folders' CMakeLists.

# zd30_folder_enabled(<folder> <out-var>): whether <folder> is part of this
# build; for the optional extras (benchmarks, fuzz targets) that pick what
# they can build.
function(zd30_folder_enabled folder out)
  if(folder IN_LIST ZD30_FOLDERS)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# zd30_require(<who> <folder>...): stops the configuration with a clear
# message when a folder that <who> needs is not part of this build.
function(zd30_require who)
  foreach(needed IN LISTS ARGN)
    if(NOT needed IN_LIST ZD30_FOLDERS)
      message(FATAL_ERROR "${who} needs ${needed}/: add it to ZD30_FOLDERS (now \"${ZD30_FOLDERS}\")")
    endif()
  endforeach()
endfunction()

# zd30_add_test_binary(<name> SOURCES ... LIBS ... [ENV var=value ...])
# One GoogleTest binary, registered with CTest test by test.
function(zd30_add_test_binary name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  # The environment is one property value: keep its list separators escaped
  # so that every variable survives, not just the first.
  string(REPLACE ";" "\\;" env "${ARG_ENV}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
