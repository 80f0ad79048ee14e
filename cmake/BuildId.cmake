# Writes OUTPUT, the definition of engine::BuildId(): a digest of every file under engine/,
# game/, tools/game/ (the replay reader and the bot), app/ and assets/ (names and contents), so that any change to what a run plays changes
# the id. Run at every build (cmake -P); the file is replaced only when the id changed, so an
# unchanged tree rebuilds nothing.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/engine/*" "${SOURCE_DIR}/game/*" "${SOURCE_DIR}/tools/game/*"
     "${SOURCE_DIR}/app/*" "${SOURCE_DIR}/assets/*")
list(SORT files)
set(listing "")
foreach(f IN LISTS files)
  file(SHA256 "${SOURCE_DIR}/${f}" digest)
  string(APPEND listing "${f} ${digest}\n")
endforeach()
string(SHA256 id "${listing}")
string(SUBSTRING "${id}" 0 16 id)
set(text "// Made by cmake/BuildId.cmake at build time.
#include \"engine/app/BuildId.h\"

namespace engine {

const char* BuildId() {
#ifdef __EMSCRIPTEN__
    return \"${id}-web\";
#else
    return \"${id}\";
#endif
}

}  // namespace engine
")
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
