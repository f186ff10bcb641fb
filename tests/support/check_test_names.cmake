# Fails when a test is listed under a name that is not made of words: every
# part between the dots and slashes is letters, digits and underscores, and
# no parameterised case goes by its bare index. Such names stay the same
# from build to build and can be typed into a filter.
#   cmake -DCTEST=<ctest> -DBUILD_DIR=<build folder> -P check_test_names.cmake
execute_process(COMMAND ${CTEST} -N --test-dir ${BUILD_DIR}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N in ${BUILD_DIR} failed: ${result}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(count 0)
set(bad "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ *Test +#[0-9]+: (.*)$")
    set(name "${CMAKE_MATCH_1}")
    math(EXPR count "${count} + 1")
    if(NOT name MATCHES "^[A-Za-z0-9_]+([./][A-Za-z0-9_]+)*$" OR name MATCHES "/[0-9]+$")
      string(APPEND bad "\n  ${name}")
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "ctest -N in ${BUILD_DIR} listed no tests")
endif()
if(bad)
  message(FATAL_ERROR "test names that are not words (name the cases of a parameterised test):${bad}")
endif()
message(STATUS "${count} test names, all words")
