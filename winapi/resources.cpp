// Finding one resource in a module's .res bytes: a sequence of entries, each a header
// (data size, header size, type, name, language...) followed by the data, on 4-byte bounds.
#include "winapi/resources.h"

#include "winapi/byte_reader.h"

namespace morvex::winapi {

std::span<const std::byte> findResource(HINSTANCE module, LPCSTR type, WORD id) {
  if (module == nullptr || module->bytes == nullptr || !IS_INTRESOURCE(type)) {
    return {};
  }
  const auto wantedType = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(type));
  const std::span<const std::byte> all(module->bytes, module->size);
  ByteReader reader(all);
  while (reader.ok() && !reader.atEnd()) {
    const std::size_t start = reader.position();
    const DWORD dataSize = reader.dword();
    const DWORD headerSize = reader.dword();
    const NameOrNumber entryType = reader.nameOrNumber();
    const NameOrNumber entryName = reader.nameOrNumber();
    // The header must hold what was read of it, and the data must lie within the bytes.
    if (!reader.ok() || headerSize < reader.position() - start || headerSize > all.size() - start ||
        dataSize > all.size() - start - headerSize) {
      return {};
    }
    const std::span<const std::byte> data = all.subspan(start + headerSize, dataSize);
    if (entryType.isNumber && entryType.number == wantedType && entryName.isNumber &&
        entryName.number == id) {
      return data;
    }
    reader.moveTo(start + headerSize + dataSize);
    if (!reader.atEnd()) {
      reader.alignTo(4);
    }
  }
  return {};
}

} // namespace morvex::winapi
