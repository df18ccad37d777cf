// The build's DLL (in the 32-bit build, the shipping DLL itself) loaded as a host loads it:
// entry points found by ordinal; the texts, menus and setup dialog that come from its own
// resources through the module handle it keeps; and, as 32-bit code, every entry point and
// routine called as the host calls it.
#include "host/contract.h"
#include "tests/editor/edit_block.h"
#include "tests/editor/setup_dialog_driver.h"
#include "tests/host/export_table.h"
#include "tests/windows/dll_under_test.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace morvex::tests {
namespace {

class LoadedDll : public LoadedDllTest {
protected:
  template <class Function>
  static Function entry(int ordinal) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void *>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
  }
};

// (That no other ordinal has an entry point, the shipping DLL's export table shows.)
TEST_F(LoadedDll, EveryEntryPointIsFoundByItsOrdinal) {
  std::set<FARPROC> distinct;
  for (const Export &entry : kExports) {
    const FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(entry.ordinal));
    EXPECT_NE(byOrdinal, nullptr) << entry.ordinal;
    EXPECT_EQ(byOrdinal, GetProcAddress(module, std::string(entry.name).c_str())) << entry.name;
    distinct.insert(byOrdinal);
  }
  EXPECT_EQ(distinct.size(), kExports.size()); // no two ordinals share an entry point
}

TEST_F(LoadedDll, InformationMenusAndTextsComeFromTheDllsResources) {
  char name[256] = {}, author[256] = {}, copyright[256] = {}, comment[1025] = {}, web[256] = {};
  entry<host::GetObjInfosFn>(36)(&context, nullptr, name, author, copyright, comment, web);
  EXPECT_STREQ(name, "Morvex Object");
  EXPECT_STREQ(comment, "Create your own objects within Zeltra.");

  auto menu = static_cast<HMENU>(entry<host::GetMenuFn>(61)(&context, 0, 0)); // GetActionMenu
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 11);
  HMENU miscellaneous = GetSubMenu(menu, 10);
  char text[80] = {};
  GetMenuStringA(miscellaneous, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Count Selected Objects");
  EXPECT_EQ(GetMenuItemID(miscellaneous, 0), 25270u);
  EXPECT_TRUE(DestroyMenu(menu));

  entry<host::GetStringFn>(67)(&context, 9, text, sizeof text); // GetActionString
  EXPECT_STREQ(text, "Destroy Instance %0");
}

TEST_F(LoadedDll, TheSetupDialogStoresWhatTheAuthorEntered) {
  EditBlock block(host::kMaxEditStructureSize);
  block.putU32(kSizeOffset, 68);
  block.putU32(kVersionOffset, 2);
  const auto createObject = entry<host::CreateObjectFn>(14);
  EXPECT_EQ(driveSetupDialog(
                window.handle(),
                [](SetupDialogDriver &dialog) {
                  dialog.play("new f Jump; new m Speed; toggle loop; ok");
                },
                [&] { return createObject(&context, 0, &block.edit()); }),
            0);
  EXPECT_EQ(block.functionNames(), (std::vector<std::string>{"jump"}));
  EXPECT_EQ(block.memberNames(), (std::vector<std::string>{"speed"}));
  EXPECT_EQ(block.bytes()[kLoopOffset], 1);
  EXPECT_EQ(block.u32(kSizeOffset), host::editStructureSize(1, 1));
}

} // namespace
} // namespace morvex::tests
