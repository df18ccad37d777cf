// The resources built into the DLLs, read through Windows' own resource and version
// services: the shipping 32-bit DLL opened as a data file, and in the 64-bit build its own
// DLL too.
#include "tests/windows/test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace morvex::tests {
namespace {

// One row of the parameter table: `label` names the test instance and `variable` is the
// environment variable from which SetUp takes the DLL's path.
struct DllFile {
  const char *label;
  const char *variable; // the environment variable naming it
};

// Google Test prints a parameter through this overload in failure messages, so a failing case
// shows the label rather than the struct's raw bytes.
void PrintTo(const DllFile &file, std::ostream *out) {
  *out << file.label;
}

class DllResources : public ::testing::TestWithParam<DllFile> {
protected:
  void SetUp() override {
    path = fileFromEnvironment(GetParam().variable);
    ASSERT_FALSE(path.empty());
    // Loading as a data file maps the resources without running the DLL's code, which also lets a
    // 64-bit program open the 32-bit shipping DLL.
    module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << path << ": error " << GetLastError();
  }
  // TearDown still runs after an ASSERT in SetUp fails, so `module` may be null here.
  void TearDown() override {
    if (module != nullptr) {
      FreeLibrary(module);
    }
  }

  // The bytes of a resource; none when it is missing.
  std::vector<unsigned char> resource(LPCSTR type, int id) const {
    // The resource is looked up by integer id; a missing id gives null, and the empty vector then
    // fails the caller's comparison.
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (found == nullptr) {
      return {};
    }
    // The pointer refers to memory inside the mapped module, so the bytes are copied out before
    // the module can be freed.
    const auto *bytes =
        static_cast<const unsigned char *>(LockResource(LoadResource(module, found)));
    return std::vector<unsigned char>(bytes, bytes + SizeofResource(module, found));
  }

  // A value of the version resource's string table, in its first translation.
  std::string versionString(const std::vector<char> &info, const char *name) const {
    WORD *translation = nullptr;
    UINT length = 0;
    // The translation value is an array of (language, code page) WORD pairs, and `length` is in
    // bytes, so at least 4 bytes means at least one pair.
    if (!VerQueryValueA(info.data(), "\\VarFileInfo\\Translation",
                        reinterpret_cast<void **>(&translation), &length) ||
        length < 2 * sizeof(WORD)) {
      // Returning a marker string rather than asserting lets each EXPECT_EQ report which value was
      // wrong.
      return "<no translation>";
    }
    char key[64];
    // For a translation of 0x0409 and 0x04b0, the key becomes
    // "\StringFileInfo\040904b0\FileVersion".
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1],
                  name);
    char *value = nullptr;
    if (!VerQueryValueA(info.data(), key, reinterpret_cast<void **>(&value), &length)) {
      return "<missing>";
    }
    // `value` points into `info`, so it is copied into the returned string while `info` is still
    // alive.
    return value;
  }

  // The version functions read the file by this path, not through `module`.
  std::string path;
  HMODULE module = nullptr;
};

TEST_P(DllResources, VersionIs1060AndReads106) {
  DWORD unused = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &unused);
  ASSERT_GT(size, 0u) << "no version resource";
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));

  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT length = 0;
  // The root path "\" yields the VS_FIXEDFILEINFO block.
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void **>(&fixed), &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // The high word of the most-significant DWORD is the major number and the low word the minor:
  // 0x0001'0000 reads as 1.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x0001'0000u); // 1.0
  EXPECT_EQ(fixed->dwFileVersionLS, 0x0006'0000u); // .6.0
  EXPECT_EQ(versionString(info, "FileVersion"), "1.06");
  EXPECT_EQ(versionString(info, "FileDescription"), "Morvex Object");
  EXPECT_EQ(versionString(info, "SpecialBuild"), "00000001");
}

TEST_P(DllResources, DataResource200HoldsFourBytesOf0x00F7F7EB) {
  EXPECT_EQ(resource(RT_RCDATA, 200), (std::vector<unsigned char>{0xEB, 0xF7, 0xF7, 0x00}));
}

// With 4 bits per pixel, a 32-pixel row takes 128 bits, or 16 bytes, which is already a multiple
// of 4, so rows carry no padding.
TEST_P(DllResources, TheTwoBitmapsAre32By32In16Colours) {
  for (const int id : {400, 401}) {
    const std::vector<unsigned char> bytes = resource(RT_BITMAP, id);
    ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER)) << "bitmap " << id;
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes.data(), sizeof header);
    EXPECT_EQ(header.biWidth, 32) << "bitmap " << id;
    EXPECT_EQ(header.biHeight, 32) << "bitmap " << id;
    EXPECT_EQ(header.biBitCount, 4) << "bitmap " << id;
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB)) << "bitmap " << id;
    // The header, 16 palette entries and 32 rows of 16 bytes.
    EXPECT_GE(bytes.size(), header.biSize + 16 * sizeof(RGBQUAD) + 32 * 16) << "bitmap " << id;
  }
}

TEST_P(DllResources, ObjectNameAndDescriptionAreStringResources) {
  char text[256] = {};
  // LoadStringA returns the number of characters copied, and 0 when the string is missing; `text`
  // is reused, and the second call overwrites it.
  EXPECT_GT(LoadStringA(module, 128, text, sizeof text), 0);
  EXPECT_STREQ(text, "Morvex Object");
  EXPECT_GT(LoadStringA(module, 131, text, sizeof text), 0);
  EXPECT_STREQ(text, "Create your own objects within Zeltra.");
}

// The 32-bit build's own DLL is the shipping one; the 64-bit build checks its own as well.
#if INTPTR_MAX == INT32_MAX
INSTANTIATE_TEST_SUITE_P(Dlls, DllResources,
                         ::testing::Values(DllFile{"Shipping32Bit", "MORVEX_SHIPPING_DLL"}),
                         [](const auto &info) { return std::string(info.param.label); });
#else
// The name generator's result becomes the test name, so each label must stay a valid Google Test
// identifier.
INSTANTIATE_TEST_SUITE_P(Dlls, DllResources,
                         ::testing::Values(DllFile{"Shipping32Bit", "MORVEX_SHIPPING_DLL"},
                                           DllFile{"Built64Bit", "MORVEX_DLL"}),
                         [](const auto &info) { return std::string(info.param.label); });
#endif

} // namespace
} // namespace morvex::tests
