# The browser build, configured by scripts/web with Debian's emscripten: the
# engine, the game and the app built to WebAssembly on the web backend
# (src/backends/web), into a site folder a static server can serve:
#
#   site/index.html      the page
#   site/snackshift.js   emscripten's loader, site/snackshift.wasm the game,
#   site/snackshift.data the assets folder and the language catalogues, packed
#                        (/assets and /locale in the page's file system)
#   site/js/             the page's own scripts (src/backends/web/js)
#   site/fonts/          the game's lettering, from Debian's fonts-comfortaa
#   site/icon.svg        the tab's icon
#
# Nothing here downloads anything: no emscripten ports (no -sUSE_SDL2 and the
# like), only emscripten's own system libraries.

set(SNACK_WEB_SITE "${CMAKE_BINARY_DIR}/site")
set(SNACK_WEB_SOURCE "${CMAKE_SOURCE_DIR}/src/backends/web")

# Wasm's own exceptions: the engine reports bad scenes and names by throwing.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# <coroutine> and floating-point <charconv>, which this libc++ lacks.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/compat")

# JSON is read through nlohmann-json, header only, from Debian's
# nlohmann-json3-dev. Only its own folder is put on the path: the rest of
# /usr/include is the desktop's C library, not emscripten's.
find_path(SNACK_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(snack_nlohmann_include "${CMAKE_BINARY_DIR}/nlohmann-include")
file(MAKE_DIRECTORY "${snack_nlohmann_include}")
file(CREATE_LINK "${SNACK_NLOHMANN_DIR}/nlohmann" "${snack_nlohmann_include}/nlohmann" SYMBOLIC)
add_library(snack_nlohmann INTERFACE)
target_include_directories(snack_nlohmann SYSTEM INTERFACE "${snack_nlohmann_include}")

snack_library(snack_engine src/engine)
# The page puts the assets at /assets in the browser's file system.
target_compile_definitions(snack_engine PUBLIC SNACK_SOURCE_ASSETS="/assets")
target_link_libraries(snack_engine PRIVATE snack_nlohmann)

# Of the headless backend only its clock and silent sound: its screenshots
# need the desktop's rasterisers; the web backend has its own.
add_library(snack_headless STATIC "${CMAKE_SOURCE_DIR}/src/backends/headless/HeadlessBackend.cpp"
                                  "${CMAKE_SOURCE_DIR}/src/backends/headless/SilentAudio.cpp")
target_link_libraries(snack_headless PUBLIC snack_engine)
snack_warnings(snack_headless)

snack_library(snack_web src/backends/web)
target_link_libraries(snack_web PUBLIC snack_engine)

snack_library(snack_game src/game)
target_link_libraries(snack_game PUBLIC snack_engine)

file(GLOB app_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/*.cpp")
list(FILTER app_srcs EXCLUDE REGEX ".*/main\\.cpp$")
add_library(snack_app STATIC ${app_srcs})
target_link_libraries(snack_app PUBLIC snack_game snack_headless snack_web)
target_compile_definitions(snack_app PUBLIC SNACK_VERSION="${PROJECT_VERSION}")
snack_warnings(snack_app)

# The language catalogues, checked and compiled from po/ as the desktop
# build does it, into <build>/locale/<code>/LC_MESSAGES/snackshift.mo; the
# page carries them as /locale, where the game finds them as it finds its
# build folder's. (GNUInstallDirs only names the folders po/'s install rules
# want: the page installs nothing.)
include(GNUInstallDirs)
add_subdirectory(po)
set(snack_web_catalogues "")
foreach(code IN LISTS SNACK_LANGUAGES)
  list(APPEND snack_web_catalogues "${CMAKE_BINARY_DIR}/locale/${code}/LC_MESSAGES/snackshift.mo")
endforeach()

file(GLOB_RECURSE snack_web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set(snack_web_library "${SNACK_WEB_SOURCE}/js/library.js")
add_executable(snackshift "${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp")
target_link_libraries(snackshift PRIVATE snack_app)
snack_warnings(snackshift)
set_target_properties(snackshift PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${SNACK_WEB_SITE}"
  SUFFIX ".js"
  LINK_DEPENDS "${snack_web_library};${snack_web_assets};${snack_web_catalogues}")
add_dependencies(snackshift snack_catalogues)
set(snack_exports
  _main _malloc _free
  _snack_frame _snack_drive _snack_pointer _snack_key _snack_pad _snack_pad_plugged _snack_fullscreen _snack_pause
  _snack_resize _snack_save _snack_real_time _snack_running)
list(JOIN snack_exports "," snack_exports)
target_link_options(snackshift PRIVATE
  "SHELL:--js-library ${snack_web_library}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/locale@/locale"
  "SHELL:--exclude-file *README.md"
  -sMODULARIZE=1 -sEXPORT_NAME=SnackShiftModule
  -sENVIRONMENT=web
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  "-sEXPORTED_FUNCTIONS=[${snack_exports}]"
  "-sEXPORTED_RUNTIME_METHODS=[callMain,FS,ENV,UTF8ToString,stringToUTF8,lengthBytesUTF8]")
if(CMAKE_COMPILE_WARNING_AS_ERROR)
  # emcc's own warnings (a setting it ignores, a missing symbol) stop the link too.
  target_link_options(snackshift PRIVATE -Werror)
endif()

# The page and its scripts, and the lettering from the font package.
file(GLOB snack_web_page CONFIGURE_DEPENDS "${SNACK_WEB_SOURCE}/page/*")
file(GLOB snack_web_scripts CONFIGURE_DEPENDS "${SNACK_WEB_SOURCE}/js/*.js")
list(REMOVE_ITEM snack_web_scripts "${snack_web_library}")
set(SNACK_FONT_DIR "/usr/share/fonts/truetype/comfortaa" CACHE PATH "Where fonts-comfortaa keeps its fonts")
set(snack_web_fonts "${SNACK_FONT_DIR}/Comfortaa-Regular.ttf" "${SNACK_FONT_DIR}/Comfortaa-Bold.ttf")
foreach(font IN LISTS snack_web_fonts)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing: install the fonts-comfortaa package (bash scripts/setup web)")
  endif()
endforeach()
# The tab's icon is the window's (the desktop's icon too).
set(snack_web_copies "${CMAKE_SOURCE_DIR}/assets/art/icons/donut.svg=${SNACK_WEB_SITE}/icon.svg")
foreach(file IN LISTS snack_web_page)
  get_filename_component(name "${file}" NAME)
  list(APPEND snack_web_copies "${file}=${SNACK_WEB_SITE}/${name}")
endforeach()
foreach(file IN LISTS snack_web_scripts)
  get_filename_component(name "${file}" NAME)
  list(APPEND snack_web_copies "${file}=${SNACK_WEB_SITE}/js/${name}")
endforeach()
foreach(file IN LISTS snack_web_fonts)
  get_filename_component(name "${file}" NAME)
  list(APPEND snack_web_copies "${file}=${SNACK_WEB_SITE}/fonts/${name}")
endforeach()
set(snack_web_outputs "")
foreach(copy IN LISTS snack_web_copies)
  string(REPLACE "=" ";" pair "${copy}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT "${to}" COMMAND "${CMAKE_COMMAND}" -E copy "${from}" "${to}" DEPENDS "${from}" VERBATIM)
  list(APPEND snack_web_outputs "${to}")
endforeach()
add_custom_target(snack_web_page ALL DEPENDS ${snack_web_outputs})

include(cmake/Layering.cmake)
