#include <gtest/gtest.h>

#include "platform/display/driver.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/look/look.h"
#include "platform/pm/pm.h"

namespace {

// A device-free display of either kind that counts how often it is asked.
class KindDriver : public display::DisplayDriver {
 public:
  explicit KindDriver(bool cellDevice) : cells(cellDevice) {}
  bool IsCellUnit() const override {
    ++asked;
    return cells;
  }
  int Asked() const { return asked; }

 private:
  bool cells;
  mutable int asked = 0;
};

// Each display gets the look of its kind, decided when the look is first
// asked for and not again while the display stays open; the next display,
// of the other kind or the same, is asked afresh.
TEST(LookChoice, ChosenOncePerDisplay) {
  const struct {
    bool cells;
    pmlook::Look* expected;
  } displays[] = {{true, &pmlook::TheCellLook()},
                  {false, &pmlook::ThePixelLook()},
                  {false, &pmlook::ThePixelLook()},
                  {true, &pmlook::TheCellLook()}};
  for (const auto& d : displays) {
    SCOPED_TRACE(d.cells ? "cells" : "pixels");
    KindDriver driver(d.cells);
    pmcore::InstallDisplayDriver(&driver);
    HAB hab = WinInitialize(0);
    ASSERT_NE(hab, 0u);
    EXPECT_EQ(&pmlook::CurrentLook(), d.expected);
    const int asked = driver.Asked();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(&pmlook::CurrentLook(), d.expected);
    EXPECT_EQ(driver.Asked(), asked) << "the kind was asked again on an open display";
    WinTerminate(hab);
    pmcore::InstallDisplayDriver(nullptr);
  }
}

}  // namespace
