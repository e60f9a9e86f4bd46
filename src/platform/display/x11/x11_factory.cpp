// The x11 driver joins the driver selection by name.
#include <new>

#include "platform/display/driver_registry.h"
#include "internal/x11_driver.h"

namespace x11 {
namespace {

std::unique_ptr<display::DisplayDriver> MakeX11Driver() {
  return std::unique_ptr<display::DisplayDriver>(new (std::nothrow) X11Driver());
}

const display::DisplayDriverRegistration kRegistration("x11", MakeX11Driver);

}  // namespace

void RegisterX11DisplayDriver() { display::RegisterDisplayDriver("x11", MakeX11Driver); }

}  // namespace x11
