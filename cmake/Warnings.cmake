# Warnings for the project's own targets only.
function(n4vex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
endfunction()

# A subsystem library from the .cpp files of the current folder; include paths are rooted
# at src/ so that headers are named by folder ("orbit/Kepler.h").
function(n4vex_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  n4vex_warnings(${target})
endfunction()
