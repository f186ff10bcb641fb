# The engine's module helpers. Every module folder (engine/<m>, services/<m>,
# the game's folders, app, tests/<t>, bench) declares its own target in a
# small CMakeLists.txt, so the arrows between modules are written down where
# they start.
#
# A module's headers are reached through an include root of its own in the
# build tree, include/<module>/, which holds a link to each of the module's
# folders at its path in the source tree (include/engine_core/engine/core
# links to engine/core). A header keeps its one spelling,
# "engine/core/scene.h", and a module sees only its own folders and those of
# the modules it links: an engine file that includes a game header does not
# build. The links are made again at each configure, so none outlives its
# folder.
#
# ENGINE_WARNINGS holds the compile options every module's sources get.
set(ENGINE_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)
file(REMOVE_RECURSE ${ENGINE_INCLUDE_ROOTS})

function(engine_expose target folder)
  set(root ${ENGINE_INCLUDE_ROOTS}/${target})
  file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${folder})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${folder} ${root}/${path} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# `cmake --build --preset release --target check_headers` compiles every
# header of a module on its own with the include path the module offers its
# users, so a header that only other modules include is held to the map as
# well, and each header brings in what it uses.
add_custom_target(check_headers)
function(engine_check_headers target folder)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${folder}/*.h)
  if(NOT headers)
    return()
  endif()
  set(sources "")
  foreach(header ${headers})
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${header})
    set(source ${CMAKE_BINARY_DIR}/header_check/${path}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${path}\"\n")
    list(APPEND sources ${source})
  endforeach()
  file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${folder})
  string(MAKE_C_IDENTIFIER "check_${path}" check)
  add_library(${check} OBJECT EXCLUDE_FROM_ALL ${sources})
  target_compile_options(${check} PRIVATE ${ENGINE_WARNINGS})
  target_link_libraries(${check} PRIVATE ${target})
  add_dependencies(check_headers ${check})
endfunction()

# A module's sources are compiled four at a time (CMake's unity build): the
# headers every file of a module includes (the engine's core, the standard
# library) are parsed, their templates made and their debug information
# written once for the four, which halves the time a module takes, while a
# touched source still recompiles only its batch. Names at file scope must
# be distinct within a module. POPSHOT_BATCH_SOURCES=OFF compiles each file
# on its own, for the tools that read one source at a time (tools/lint.sh).
option(POPSHOT_BATCH_SOURCES "Compile a module's sources in batches of four" ON)
function(engine_batch_sources target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${POPSHOT_BATCH_SOURCES} UNITY_BUILD_BATCH_SIZE 4)
endfunction()

# A static library of the current folder's sources, listed in the global
# property ENGINE_MODULES: DEPS are the modules its headers use (its users
# see them too), PRIVATE those only its sources use.
function(engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    engine_batch_sources(${name})
    target_compile_options(${name} PRIVATE ${ENGINE_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE})
  else()
    # Headers only, so far.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ENGINE_MODULES ${name})
  engine_expose(${name} ${CMAKE_CURRENT_SOURCE_DIR})
  engine_check_headers(${name} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# Adds every folder under a layer (engine/, services/, src/); a folder with
# code but no CMakeLists.txt would otherwise be left out without a word.
function(engine_add_folders layer)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${layer}/*)
  foreach(dir ${entries})
    if(EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    elseif(IS_DIRECTORY ${dir})
      file(GLOB_RECURSE code ${dir}/*.cpp ${dir}/*.h)
      if(code)
        message(FATAL_ERROR "${dir} holds code but no CMakeLists.txt: declare its module with engine_module()")
      endif()
    endif()
  endforeach()
endfunction()

# The module map of docs/architecture.md, as this configure sees it: each
# of MODULES with the modules it links itself, then those only its sources
# use.
function(engine_write_module_map file)
  cmake_parse_arguments(ARG "" "" "MODULES" ${ARGN})
  set(map "")
  foreach(module ${ARG_MODULES})
    get_target_property(type ${module} TYPE)
    get_target_property(public ${module} INTERFACE_LINK_LIBRARIES)
    set(all "")
    if(NOT type STREQUAL INTERFACE_LIBRARY)
      get_target_property(all ${module} LINK_LIBRARIES)
    endif()
    set(uses "")
    set(also "")
    foreach(link ${public})
      if(link IN_LIST ARG_MODULES AND NOT link IN_LIST uses)
        list(APPEND uses ${link})
      endif()
    endforeach()
    foreach(link ${all})
      if(link IN_LIST ARG_MODULES AND NOT link IN_LIST uses AND NOT link IN_LIST also)
        list(APPEND also ${link})
      endif()
    endforeach()
    list(SORT uses)
    list(SORT also)
    list(JOIN uses ", " uses)
    list(JOIN also ", " also)
    if(NOT uses)
      set(uses "(none)")
    endif()
    string(APPEND map "- `${module}`: ${uses}")
    if(also)
      string(APPEND map ". Its sources also: ${also}")
    endif()
    string(APPEND map "\n")
  endforeach()
  file(WRITE ${file} "${map}")
endfunction()
