# Writes OUTPUT, a C++ source whose NAMESPACE::embeddedResources() (declared in HEADER)
# answers a module handle on the bytes of INPUT, a compiled resource script (.res).
# Run with cmake -P by morvex_embed_resources (cmake/resources.cmake).
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "std::byte{0x\\1}," bytes "${hex}")
string(REGEX REPLACE "((std::byte{0x..},){8})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}.new "// Generated from ${INPUT}: compiled resources.
#include \"${HEADER}\"

#include <winapi/resources.h>

namespace ${NAMESPACE} {
namespace {
alignas(4) constexpr std::byte kBytes[] = {
    ${bytes}};
HINSTANCE__ module{kBytes, sizeof kBytes};
} // namespace

HINSTANCE embeddedResources() {
  return &module;
}

} // namespace ${NAMESPACE}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
