# Include roots that see only the layers below.
#
# Every layer's sources include by the full path from the repository root ("engine/app/App.h",
# "game/state/GameManager.h"). Instead of putting the repository root on the include path, which
# would let any layer include any other, each layer gets its own folder in the build tree that
# holds a link to that layer's folder and nothing else. A target sees the roots of the layers it
# links, so the engine has no path by which "game/..." or "app/..." could be found and such an
# include fails to compile.

# Makes ${CMAKE_BINARY_DIR}/include-roots/<name>/<folder> a link to the source folder and sets
# <out_var> to the root that holds it.
function(yorunge_include_root name folder out_var)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${name}")
  file(MAKE_DIRECTORY "${root}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  set(link "${root}/${folder}")
  set(target "${CMAKE_SOURCE_DIR}/${folder}")
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" current)
    if(NOT current STREQUAL target)
      file(REMOVE "${link}")  # a build folder reused for another checkout
    endif()
  endif()
  if(NOT IS_SYMLINK "${link}")
    file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
  endif()
  set(${out_var} "${root}" PARENT_SCOPE)
endfunction()

# Adds ctest cases proving the roots hold: a file of the layer `target` that includes `header`
# must not compile (`expect` FAIL, the compiler naming the missing header) or must compile
# (`expect` PASS, showing the probe itself is sound). The probe compiles with the target's own
# include folders and those of the layers it sees (`roots`), the same folders its sources use.
function(yorunge_layer_probe test_name target header expect)
  set(roots ${ARGN})
  set(flags "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>")
  foreach(r IN LISTS roots)
    list(APPEND flags "-I$<JOIN:$<TARGET_PROPERTY:${r},INTERFACE_INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>")
  endforeach()
  add_test(NAME ${test_name}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only ${flags}
                   "-DYORUNGE_PROBE_HEADER=\"${header}\"" "${CMAKE_SOURCE_DIR}/cmake/LayerProbe.cpp"
           COMMAND_EXPAND_LISTS)
  if(expect STREQUAL "FAIL")
    # The output must name the header as missing; any other failure does not prove the layer.
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${header}")
    set_tests_properties(${test_name} PROPERTIES PASS_REGULAR_EXPRESSION
                         "${pattern}: No such file or directory")
  endif()
endfunction()

# Headers of the engine's backend libraries that sit on the compiler's own search path
# (/usr/include: Box2D, SQLite, curl, OpenSSL, and SDL by its SDL2/ folder), where linking the
# libraries PRIVATE cannot hide them: a folder of stand-ins that stop the compile, first on the
# include path of `target`'s own sources. (SDL's headers proper are in a folder of their own,
# on no path but the engine's.)
set(YORUNGE_BLOCKED_HEADERS box2d/box2d.h sqlite3.h curl/curl.h openssl/evp.h SDL2/SDL.h)
function(yorunge_block_backend_headers target)
  set(root "${CMAKE_BINARY_DIR}/include-roots/blocked")
  foreach(header IN LISTS YORUNGE_BLOCKED_HEADERS)
    set(file "${root}/${header}")
    if(NOT EXISTS "${file}")
      file(WRITE "${file}"
           "#error \"<${header}> is one of the engine's backends; use the engine's own calls\"\n")
    endif()
  endforeach()
  target_include_directories(${target} BEFORE PRIVATE "${root}")
endfunction()

# Adds ctest cases proving that a source of `target` cannot include `header`: it is either
# missing from every include folder of the target or stopped by a stand-in of the list above.
function(yorunge_backend_probe test_name target header)
  set(flags "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>"
            "-I$<JOIN:$<TARGET_PROPERTY:engine,INTERFACE_INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>")
  add_test(NAME ${test_name}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only ${flags}
                   "-DYORUNGE_PROBE_HEADER=<${header}>" "${CMAKE_SOURCE_DIR}/cmake/LayerProbe.cpp"
           COMMAND_EXPAND_LISTS)
  string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${header}")
  set_tests_properties(${test_name} PROPERTIES PASS_REGULAR_EXPRESSION
                       "${pattern}: No such file or directory|is one of the engine's backends")
endfunction()
