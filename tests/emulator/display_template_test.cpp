// Filling a display template: a hole with no parameter behind it, or a lone "%", stays as
// it is written.
#include "emulator/display_template.h"

#include <gtest/gtest.h>

namespace morvex::tests {
namespace {

TEST(DisplayTemplate, FillsOnlyTheHolesItHasParametersFor) {
  EXPECT_EQ(emulator::fillTemplate("%o: Show %0, %1 and %9 at 5%", "F", {"1"}),
            "F: Show 1, %1 and %9 at 5%");
}

} // namespace
} // namespace morvex::tests
