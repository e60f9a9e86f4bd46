/*
 * Checks the table that maps module, type and id to resource bytes. Lookups compare addresses,
 * which shows that the table hands back the registered pointer and not a copy, so the data must
 * stay alive as long as it can be found.
 */
#include "platform/base/resource_module.h"

#include <gtest/gtest.h>

namespace {

struct FakeDialog {
  int items;
  const char* title;
};

const FakeDialog kDialog = {3, "Quipsy"};
const char kMenu[] = "menu bytes";

// Registered before main runs, as the program's resources are.
const bool dialog_registered = RegisterResource(kExecutableModule, RT_DIALOG, 3000, &kDialog, sizeof kDialog);
// Registered under NULLHANDLE and later looked up under kExecutableModule, so the two handles are
// checked as equal in both directions.
const bool menu_registered = RegisterResource(NULLHANDLE, RT_MENU, 3000, kMenu, sizeof kMenu);

TEST(ResourceModule, FindsByModuleTypeAndId) {
  ASSERT_TRUE(dialog_registered);
  ASSERT_TRUE(menu_registered);

  ResourceData dialog = FindResource(kExecutableModule, RT_DIALOG, 3000);
  EXPECT_EQ(dialog.data, &kDialog);
  EXPECT_EQ(dialog.size, sizeof kDialog);
  EXPECT_EQ(FindResource(NULLHANDLE, RT_DIALOG, 3000).data, &kDialog) << "NULLHANDLE is the executable";
  EXPECT_EQ(FindResource(kExecutableModule, RT_MENU, 3000).data, kMenu);

  struct Miss {
    HMODULE module;
    ULONG type;
    ULONG id;
  };
  // Each entry differs from the registered dialog in one part of the key: type, id, then module.
  for (const Miss& m : {Miss{kExecutableModule, RT_ACCELTABLE, 3000}, Miss{kExecutableModule, RT_DIALOG, 3001},
                        Miss{kExecutableModule + 1, RT_DIALOG, 3000}}) {
    ResourceData r = FindResource(m.module, m.type, m.id);
    EXPECT_EQ(r.data, nullptr) << m.module << " " << m.type << " " << m.id;
    EXPECT_EQ(r.size, 0u);
  }
}

TEST(ResourceModule, FirstRegistrationStays) {
  static const char first[] = "first";
  static const char second[] = "second";
  // Module 7 keeps these entries apart from the executable's resources registered above.
  EXPECT_TRUE(RegisterResource(7, RT_HELPTABLE, 1000, first, sizeof first));
  EXPECT_FALSE(RegisterResource(7, RT_HELPTABLE, 1000, second, sizeof second));
  EXPECT_EQ(FindResource(7, RT_HELPTABLE, 1000).data, first);
  EXPECT_TRUE(RegisterResource(7, RT_HELPSUBTABLE, 1000, second, sizeof second)) << "another type, same id";
  // Null data is refused and leaves no entry behind.
  EXPECT_FALSE(RegisterResource(7, RT_POINTER, 1, nullptr, 0));
  EXPECT_EQ(FindResource(7, RT_POINTER, 1).data, nullptr);
}

}  // namespace
