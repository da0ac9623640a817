# Run by cpack once the packages are made: finishes the debug symbols'
# package (snackshift-dbgsym_*.ddeb) the way Debian's own are made. CPack
# leaves it with an md5sums file that names the files by their path in the
# build folder, with no documentation and with the symbols uncompressed;
# here it gets md5sums of its own files, a documentation folder that is a
# link to the game's (whose copyright and changelog cover it, as the
# package depends on that very version of the game) and compressed debug
# sections, and is packed again.

foreach(ddeb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT ddeb MATCHES "-dbgsym_.*\\.ddeb$")
    continue()
  endif()
  get_filename_component(work "${ddeb}.tree" ABSOLUTE)
  file(REMOVE_RECURSE "${work}")
  macro(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "the debug package: '${ARGN}' failed")
    endif()
  endmacro()
  run(dpkg-deb --raw-extract "${ddeb}" "${work}")
  file(GLOB_RECURSE symbols "${work}/usr/lib/debug/*.debug")
  foreach(file IN LISTS symbols)
    run(objcopy --compress-debug-sections "${file}")
    file(CHMOD "${file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
  file(MAKE_DIRECTORY "${work}/usr/share/doc")
  file(CREATE_LINK "${CPACK_PACKAGE_NAME}" "${work}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym" SYMBOLIC)

  set(sums "")
  foreach(file IN LISTS symbols)
    file(MD5 "${file}" sum)
    file(RELATIVE_PATH name "${work}" "${file}")
    string(APPEND sums "${sum}  ${name}\n")
  endforeach()
  file(WRITE "${work}/DEBIAN/md5sums" "${sums}")

  # The size the files take once installed, in KiB.
  set(kib 0)
  foreach(file IN LISTS symbols)
    file(SIZE "${file}" bytes)
    math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
  endforeach()
  file(READ "${work}/DEBIAN/control" control)
  string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${kib}" control "${control}")
  file(WRITE "${work}/DEBIAN/control" "${control}")

  file(REMOVE "${ddeb}")
  run(dpkg-deb --root-owner-group -Zxz --build "${work}" "${ddeb}")
  file(REMOVE_RECURSE "${work}")
endforeach()
