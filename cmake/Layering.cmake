# Which library may include which (README: "Which library may include
# which"), checked before any library compiles: an include against the
# layers fails the build, naming the file and the include. The rules are in
# CheckLayers.cmake.
file(GLOB_RECURSE snack_layered_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.h" "${CMAKE_SOURCE_DIR}/src/*.cpp")
set(snack_layering_stamp "${CMAKE_BINARY_DIR}/layering.checked")
add_custom_command(
  OUTPUT "${snack_layering_stamp}"
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src" "-DSTAMP=${snack_layering_stamp}"
          -P "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake"
  DEPENDS ${snack_layered_sources} "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake"
  COMMENT "Checking which library includes which"
  VERBATIM)
add_custom_target(snack_layering DEPENDS "${snack_layering_stamp}")
foreach(library snack_engine snack_raster snack_headless snack_sdl snack_web snack_game snack_app)
  if(TARGET ${library})
    add_dependencies(${library} snack_layering)
  endif()
endforeach()

# The check itself: a tree with includes against the layers is refused, with
# each one named.
if(SNACK_BUILD_TESTS)
  add_test(NAME LayeringCheck.RefusesIncludesAgainstTheLayers
           COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}/tests/app/layering/src"
                   -P "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake")
  set_tests_properties(LayeringCheck.RefusesIncludesAgainstTheLayers PROPERTIES
    PASS_REGULAR_EXPRESSION "src/backends/sdl/Window.h: includes \"app/App.h\".*src/engine/Core.h: includes \"engine/ui/Button.h\".*src/game/Shop.h: includes \"backends/sdl/SdlBackend.h\".*the layering is broken in 3 places"
    FAIL_REGULAR_EXPRESSION "Fine")
endif()
