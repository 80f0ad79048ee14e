# The browser build on Emscripten. scripts/web builds SDL2 (with SDL2_image, SDL2_mixer,
# SDL2_ttf on freetype and HarfBuzz, FriBidi), Box2D, OpenSSL's libcrypto and SQLite from Debian's sources into
# YORUNGE_WEB_PREFIX, and copies nlohmann-json and stb_rect_pack there; this file turns that
# prefix into the engine's libraries and the executable into a page.
set(YORUNGE_WEB_PREFIX "" CACHE PATH "Prefix holding the libraries built for the browser")
if(NOT YORUNGE_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DYORUNGE_WEB_PREFIX (scripts/web sets it)")
endif()

# The game throws and catches (data files, the save); Emscripten's default aborts on a throw.
add_compile_options(-fexceptions)
# engine/routine/Coroutine.h maps the older std::experimental coroutine names on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The libraries are passed by path: emcc reads "-lSDL2_mixer" as its own download-only port.
set(web_libs)
foreach(lib SDL2_ttf harfbuzz freetype fribidi SDL2_image SDL2_mixer SDL2 box2d crypto sqlite3)
  set(file "${YORUNGE_WEB_PREFIX}/lib/lib${lib}.a")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing; scripts/web builds it")
  endif()
  list(APPEND web_libs "${file}")
endforeach()
add_library(yorunge_web_libs INTERFACE)
target_include_directories(yorunge_web_libs INTERFACE "${YORUNGE_WEB_PREFIX}/include"
                                                      "${YORUNGE_WEB_PREFIX}/include/SDL2"
                                                      "${YORUNGE_WEB_PREFIX}/include/fribidi")
target_link_libraries(yorunge_web_libs INTERFACE ${web_libs})
set(YORUNGE_ENGINE_PRIVATE_LIBS yorunge_web_libs)
# nlohmann-json, which the game uses too, sits in the prefix's include folder.
add_library(yorunge_web_json INTERFACE)
target_include_directories(yorunge_web_json INTERFACE "${YORUNGE_WEB_PREFIX}/include")
set(YORUNGE_ENGINE_PUBLIC_LIBS yorunge_web_json)
set(STB_INCLUDE_DIR "${YORUNGE_WEB_PREFIX}/include/stb")
# Inside the page's file system: the assets are preloaded there; a language's font is fetched
# into /fonts when that language is chosen (engine/i18n/LanguageFonts.cpp).
set(YORUNGE_ASSET_DIR "/assets")
set(YORUNGE_FONT_DIR "/fonts")

# The font the game draws with, at the same path as on the desktop; nothing else of the host.
set(YORUNGE_WEB_FONT /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)

# Makes `target` a page: yorunge.js, .wasm and .data (assets and the font), and index.html.
function(yorunge_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    # SDL's audio calls these at start; without them it fails with a missing function. (Read
    # from a file: a "$" in a link option does not survive CMake's and Ninja's escaping.)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','addRunDependency','removeRunDependency']"
    "-sEXPORTED_FUNCTIONS=['_main','_yorunge_report']"
    # SHELL: keeps the two --preload-file flags (options are otherwise de-duplicated).
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${YORUNGE_WEB_FONT}@${YORUNGE_WEB_FONT}")
  # A changed asset relinks, so the .data file is packed again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${YORUNGE_WEB_FONT}" ${assets})
  configure_file("${CMAKE_SOURCE_DIR}/app/web/index.html" "${CMAKE_BINARY_DIR}/index.html" COPYONLY)
endfunction()
