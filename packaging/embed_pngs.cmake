# Writes OUTPUT, a C++ source that holds the bytes of the PNG files listed in PNGS (separated by |).
string(REPLACE "|" ";" files "${PNGS}")
set(arrays "")
set(spans "")
set(index 0)
foreach(file IN LISTS files)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char png${index}[] = {${bytes}};\n")
  string(APPEND spans "    std::span<const unsigned char>(png${index}),\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}" "// Made by the build from packaging/pitaro.svg.
#include \"ui/icons.h\"

namespace {

${arrays}
const std::span<const unsigned char> pngs[] = {
${spans}};

}  // namespace

const std::span<const std::span<const unsigned char>> LargeIconPngs(pngs);
")
