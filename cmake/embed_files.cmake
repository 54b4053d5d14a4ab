# Turns files into a C++ source of byte arrays, so that the program carries
# them and needs nothing installed beside it. Run in script mode:
#   cmake -DOUTPUT=FILE.cpp -DNAMES="a|b" -DFILES="/path/a|/path/b" -P embed_files.cmake
# The source defines varokin::EmbeddedFiles(): one {name, bytes} per file, in
# the order given. Bytes, not string literals: the files may hold any byte.
string(REPLACE "|" ";" NAMES "${NAMES}")
string(REPLACE "|" ";" FILES "${FILES}")
list(LENGTH NAMES count)
set(arrays "")
set(entries "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET NAMES ${i} name)
    list(GET FILES ${i} file)
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
    string(APPEND arrays "constexpr unsigned char kFile${i}[] = {\n${bytes}0x00};\n")
    string(APPEND entries "    EmbeddedFile{\"${name}\", std::string_view(reinterpret_cast<const char*>(kFile${i}), ${size})},\n")
  endforeach()
endif()
# A name of its own for the file being written, so that two builds of the
# source at once cannot mix their bytes.
string(RANDOM LENGTH 12 partial)
set(partial "${OUTPUT}.${partial}.new")
file(WRITE "${partial}" "// Made by cmake/embed_files.cmake from files of the build's inputs.\n"
  "#include \"report/embedded_files.h\"\n\n#include <array>\n\nnamespace varokin {\n\nnamespace {\n\n"
  "${arrays}\n"
  "const std::array<EmbeddedFile, ${count}> kFiles = {\n${entries}};\n\n}  // namespace\n\n"
  "std::span<const EmbeddedFile> EmbeddedFiles() { return kFiles; }\n\n}  // namespace varokin\n")
file(COPY_FILE "${partial}" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${partial}")
