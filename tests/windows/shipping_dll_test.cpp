// The shipping DLL mapped for reading, not run: its export and import tables, and its
// resources through Windows' own services (that it is a 32-bit DLL, the release check shows).
#include "tests/host/loaded_library.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace morvex::tests {
namespace {

// A DLL named by the environment variable `variable`, mapped as an image for reading (a
// 32-bit one in a 64-bit program too). Owned by the object, freed with it.
class MappedDll {
public:
  explicit MappedDll(const char *variable)
      : path(dllFromEnvironment(variable)),
        module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {
    EXPECT_NE(module, nullptr) << variable << ": error " << GetLastError();
  }
  ~MappedDll() { FreeLibrary(module); }

  // The image at an address relative to its start; the handle's low bits mark the mapping.
  const char *at(DWORD address) const {
    return reinterpret_cast<const char *>(reinterpret_cast<ULONG_PTR>(module) & ~ULONG_PTR{3}) +
           address;
  }
  // The table of data directory `entry`, read through 32-bit headers.
  template <class Table>
  const Table &table(int entry) const {
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(at(0));
    const auto *headers = reinterpret_cast<const IMAGE_NT_HEADERS32 *>(at(dos->e_lfanew));
    return *reinterpret_cast<const Table *>(
        at(headers->OptionalHeader.DataDirectory[entry].VirtualAddress));
  }

  std::string path;
  HMODULE module;
};

TEST(ShippingDll, ExportsEveryEntryPointUnderItsOrdinalAndNothingElse) {
  const MappedDll dll("MORVEX_SHIPPING_DLL");
  ASSERT_NE(dll.module, nullptr);
  const auto &exports = dll.table<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
  EXPECT_STREQ(dll.at(exports.Name), "morvex.dll");
  const auto *names = reinterpret_cast<const DWORD *>(dll.at(exports.AddressOfNames));
  const auto *indices = reinterpret_cast<const WORD *>(dll.at(exports.AddressOfNameOrdinals));
  const auto *addresses = reinterpret_cast<const DWORD *>(dll.at(exports.AddressOfFunctions));
  std::map<DWORD, std::string> exported, expected;
  for (DWORD index = 0; index < exports.NumberOfNames; ++index) {
    exported[exports.Base + indices[index]] = dll.at(names[index]);
  }
  for (const Export &entry : kExports) {
    expected[entry.ordinal] = entry.name; // undecorated: no "_" before it, no "@8" after
  }
  EXPECT_EQ(exported, expected);
  EXPECT_EQ(std::count_if(addresses, addresses + exports.NumberOfFunctions,
                          [](DWORD address) { return address != 0; }),
            static_cast<std::ptrdiff_t>(expected.size())); // no entry point without its name

  // The C and C++ runtimes are linked in; msvcrt.dll is the C library every Windows has.
  std::set<std::string> imported;
  for (auto *import = &dll.table<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT);
       import->Name != 0; ++import) {
    imported.insert(dll.at(import->Name));
  }
  EXPECT_EQ(imported, (std::set<std::string>{"KERNEL32.dll", "USER32.dll", "msvcrt.dll"}));
}

// The bytes of a resource; none when it is missing.
std::vector<unsigned char> resource(HMODULE module, LPCSTR type, int id) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
  const auto *bytes = static_cast<const unsigned char *>(LockResource(LoadResource(module, found)));
  return bytes ? std::vector<unsigned char>(bytes, bytes + SizeofResource(module, found))
               : std::vector<unsigned char>{};
}

TEST(ShippingDll, VersionDataAndBitmaps) {
  const MappedDll dll("MORVEX_SHIPPING_DLL");
  DWORD unused = 0;
  std::vector<char> version(GetFileVersionInfoSizeA(dll.path.c_str(), &unused));
  ASSERT_TRUE(
      GetFileVersionInfoA(dll.path.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
  WORD *translation = nullptr; // (the fixed version the release check matches to these)
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(version.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void **>(&translation), &length));
  for (const auto &[name, expected] : {std::pair{"FileVersion", "1.06"},
                                       {"FileDescription", "Morvex Object"},
                                       {"SpecialBuild", "00000001"}}) {
    char key[64];
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1],
                  name);
    char *value = nullptr;
    EXPECT_TRUE(VerQueryValueA(version.data(), key, reinterpret_cast<void **>(&value), &length));
    EXPECT_STREQ(value, expected) << name;
  }

  EXPECT_EQ(resource(dll.module, RT_RCDATA, 200),
            (std::vector<unsigned char>{0xEB, 0xF7, 0xF7, 0x00}));
  for (const int id : {400, 401}) { // 32 by 32 in 16 colours
    const std::vector<unsigned char> bytes = resource(dll.module, RT_BITMAP, id);
    BITMAPINFOHEADER header{};
    std::memcpy(&header, bytes.data(), std::min(sizeof header, bytes.size()));
    EXPECT_EQ(std::vector<long>({header.biWidth, header.biHeight, header.biBitCount,
                                 static_cast<long>(header.biCompression)}),
              std::vector<long>({32, 32, 4, BI_RGB}))
        << "bitmap " << id;
    // The header, 16 palette entries and 32 rows of 16 bytes.
    EXPECT_GE(bytes.size(), header.biSize + 16 * sizeof(RGBQUAD) + 32 * 16) << "bitmap " << id;
  }
}

} // namespace
} // namespace morvex::tests
