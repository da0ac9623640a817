# Checks which library includes which (README: "Which library may include
# which"). Run as a script:
#   cmake -DSOURCE_DIR=<src folder> [-DSTAMP=<file>] -P CheckLayers.cmake
# Every project include ("engine/...", "game/...", "backends/...",
# "app/...") of every header and source below SOURCE_DIR must be allowed for
# the folder the file is in; otherwise each wrong include is named and the
# script fails. On success it touches STAMP, when given.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake: give -DSOURCE_DIR=<the src folder>")
endif()

# Folder (below src) | the include prefixes its files may use | those they
# may not, even so. The first folder that holds a file decides.
set(layers
  "engine/ui|engine/|"
  "engine|engine/|engine/ui/"
  "backends/raster|engine/,backends/raster/|"
  "backends/headless|engine/,backends/raster/,backends/headless/|"
  "backends/sdl|engine/,backends/raster/,backends/sdl/|"
  "backends/web|engine/,backends/web/,backends/headless/SilentAudio.h|"
  "game/autoplay|engine/,game/|"
  "game|engine/,game/|game/autoplay/"
  "app|engine/,game/,backends/,app/|"
)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(problems 0)
foreach(file IN LISTS files)
  set(layer "")
  foreach(rule IN LISTS layers)
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 folder)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${file}" 0 ${length} head)
    if(head STREQUAL "${folder}/")
      set(layer "${folder}")
      list(GET parts 1 allowed)
      list(GET parts 2 denied)
      string(REPLACE "," ";" allowed "${allowed}")
      string(REPLACE "," ";" denied "${denied}")
      break()
    endif()
  endforeach()
  if(layer STREQUAL "")
    message("src/${file}: is in no layer; add its folder to cmake/CheckLayers.cmake and the README")
    math(EXPR problems "${problems} + 1")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](engine|game|backends|app)/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" included "${line}")
    set(ok FALSE)
    foreach(prefix IN LISTS allowed)
      string(FIND "${included}" "${prefix}" at)
      if(at EQUAL 0)
        set(ok TRUE)
      endif()
    endforeach()
    foreach(prefix IN LISTS denied)
      string(FIND "${included}" "${prefix}" at)
      if(at EQUAL 0)
        set(ok FALSE)
      endif()
    endforeach()
    if(NOT ok)
      string(REPLACE ";" ", " may "${allowed}")
      set(but "")
      if(denied)
        string(REPLACE ";" ", " but " (not ${denied})")
      endif()
      message("src/${file}: includes \"${included}\", but files in src/${layer}/ may include only ${may}${but}")
      math(EXPR problems "${problems} + 1")
    endif()
  endforeach()
endforeach()

if(problems GREATER 0)
  set(places "${problems} places")
  if(problems EQUAL 1)
    set(places "one place")
  endif()
  message(FATAL_ERROR "the layering is broken in ${places} (README: \"Which library may include which\")")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
