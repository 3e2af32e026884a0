# Turns module image files into one constant byte array, each image starting on a 4-byte boundary,
# and a table of where each lies. Run as a script:
#   cmake -DOUTPUT=file.cpp -DSYMBOL=name -DIMAGES="a.xm|b.xm" -P embed_images.cmake
# The generated file defines
#   extern const std::uint8_t SYMBOL_data[];          all images, one after another
#   extern const tarvolin::EmbeddedImage SYMBOL_images[]; offset and length of each
#   extern const int SYMBOL_count;
set(body "")
set(table "")
set(offset 0)
set(count 0)
string(REPLACE "|" ";" image_list "${IMAGES}")
foreach(image IN LISTS image_list)
  file(READ "${image}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR length "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Pad to the next 4-byte boundary so the next image starts aligned.
  math(EXPR padding "(4 - ${length} % 4) % 4")
  string(REPEAT "0," ${padding} pad)
  string(APPEND body "${bytes}${pad}\n")
  string(APPEND table "    {${offset}, ${length}},\n")
  math(EXPR offset "${offset} + ${length} + ${padding}")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from the module images; do not edit.
#include \"embedded_image.h\"

alignas(4) extern const std::uint8_t ${SYMBOL}_data[] = {
${body}};
extern const tarvolin::EmbeddedImage ${SYMBOL}_images[] = {
${table}};
extern const int ${SYMBOL}_count = ${count};
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
