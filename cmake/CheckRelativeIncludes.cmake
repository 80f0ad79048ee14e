# Run with cmake -DSOURCE_DIR=... -P: fails when a source of engine/, game/, tools/game/, app/
# or server/ includes a path with "..". Such an include is found next to the including file,
# not on the include roots, so it could reach a layer above without the roots noticing.
set(bad "")
foreach(layer engine game tools/game app server)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
      string(APPEND bad "  ${rel}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "includes must name the path from the repository root, without '..':\n${bad}")
endif()
