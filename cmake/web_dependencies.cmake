# The libraries of the web build, made by tools/web/deps.sh under
# POPSHOT_WEB_DEPS, offered under the same target names as the desktop
# build's packages so that no module's CMakeLists.txt has to know which
# build it is in.
if(NOT POPSHOT_WEB_DEPS OR NOT EXISTS "${POPSHOT_WEB_DEPS}/.complete")
  message(FATAL_ERROR "POPSHOT_WEB_DEPS must name a folder made by tools/web/deps.sh (got '${POPSHOT_WEB_DEPS}')")
endif()

function(popshot_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARG_LIBS PREPEND "${POPSHOT_WEB_DEPS}/lib/")
  list(TRANSFORM ARG_INCLUDES PREPEND "${POPSHOT_WEB_DEPS}/include")
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS};${ARG_DEPS}")
endfunction()

popshot_web_library(popshot_web_zlib LIBS libz.a INCLUDES /.)
popshot_web_library(PNG::PNG LIBS libpng16.a INCLUDES /. DEPS popshot_web_zlib)
popshot_web_library(popshot_web_freetype LIBS libfreetype.a INCLUDES /freetype2 DEPS popshot_web_zlib)
popshot_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES /. /SDL2)
popshot_web_library(PkgConfig::SDL2_TTF LIBS libSDL2_ttf.a INCLUDES /SDL2 DEPS SDL2::SDL2 popshot_web_freetype)
popshot_web_library(PkgConfig::SDL2_MIXER LIBS libSDL2_mixer.a INCLUDES /SDL2 DEPS SDL2::SDL2)
popshot_web_library(PkgConfig::BULLET LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a
  INCLUDES /bullet)
# WebGL 2 comes with the browser; Emscripten links it by the flags below.
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_OPTIONS
  "-sUSE_WEBGL2=1;-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2;-sFULL_ES3=1")

# nlohmann-json is headers only: deps.sh copies the host's package.
popshot_web_library(nlohmann_json::nlohmann_json INCLUDES /.)
