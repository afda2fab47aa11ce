# Writes the icon and the completion sound as byte arrays of the program (the
# Windows program has them as resources instead: resources/CMakeLists.txt).
# Called at build time with RESOURCE_DIR and OUTPUT.
set(text "// Generated from the resources folder at build time; do not edit.\n")
string(APPEND text "#include \"resources.h\"\n\n")
foreach(pair "logo.png;LogoPng" "winner.wav;WinnerWav")
  list(GET pair 0 file)
  list(GET pair 1 name)
  set(bytes "")
  set(size 0)
  if(EXISTS ${RESOURCE_DIR}/${file})
    file(READ ${RESOURCE_DIR}/${file} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
  endif()
  # An array needs one element; the size says how many belong to the file.
  string(APPEND text "const unsigned char ${name}[] = {\n${bytes}0};\n")
  string(APPEND text "const std::size_t ${name}Size = ${size};\n\n")
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
