# The fonts of the languages Comfortaa cannot write, cut at build time to the characters their
# string files use (tools/fonts/cut_font.py, fontTools from Debian) into ${YORUNGE_FONT_OUT}.
# Each language's file names its font ("font" in assets/lang/<code>.json); the game opens it
# from YORUNGE_FONT_DIR only when that language is chosen.
set(YORUNGE_FONT_OUT "${CMAKE_BINARY_DIR}/fonts")
file(MAKE_DIRECTORY "${YORUNGE_FONT_OUT}")
find_program(YORUNGE_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT YORUNGE_SYSTEM_PYTHON)
  find_program(YORUNGE_SYSTEM_PYTHON python3 REQUIRED)
endif()
execute_process(COMMAND ${YORUNGE_SYSTEM_PYTHON} -c "import fontTools.subset"
                RESULT_VARIABLE fonttools_missing OUTPUT_QUIET ERROR_QUIET)
if(fonttools_missing)
  message(FATAL_ERROR "fontTools is missing (python3-fonttools): run scripts/setup")
endif()

# code, source font, face in a collection, output name
set(yorunge_language_fonts
    "ar|/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf|0|NotoSansArabic-Bold-cut.ttf"
    "ja|/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc|0|NotoSansCJKjp-Bold-cut.otf"
    "zh-Hans|/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc|2|NotoSansCJKsc-Bold-cut.otf")
set(YORUNGE_LANGUAGE_FONT_FILES)
foreach(entry ${yorunge_language_fonts})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 code)
  list(GET parts 1 source)
  list(GET parts 2 face)
  list(GET parts 3 name)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${source} is missing (fonts-noto-core, fonts-noto-cjk): run scripts/setup")
  endif()
  set(out "${YORUNGE_FONT_OUT}/${name}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${YORUNGE_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/fonts/cut_font.py
            ${CMAKE_SOURCE_DIR}/assets/lang/${code}.json ${source} ${face} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/fonts/cut_font.py ${CMAKE_SOURCE_DIR}/assets/lang/${code}.json
            ${source}
    COMMENT "Cutting the ${code} font" VERBATIM)
  list(APPEND YORUNGE_LANGUAGE_FONT_FILES "${out}")
endforeach()
add_custom_target(yorunge_language_fonts ALL DEPENDS ${YORUNGE_LANGUAGE_FONT_FILES})
