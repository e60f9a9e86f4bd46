#pragma once
// Presentation spaces as the look sees them: which surface a space draws on,
// where the window's origin lies on it and what it may touch. The look uses
// these to draw through the core (never through the driver), with the
// drawing calls of platform/pm/pm_gpi.h or the helpers below.
#include <string>

#include "platform/pm/pm_types.h"

namespace pmcore {

struct PresentationSpaceInfo {
  HWND hwnd = 0;
  ULONG surface = 0;
  POINTL origin{0, 0};  // the window's origin in top-level coordinates
  RECTL clip{0, 0, 0, 0};  // in window coordinates
  std::string font;
  bool rgb = false;
};
bool QueryPresentationSpace(HPS hps, PresentationSpaceInfo* info);

// RGB value of a colour as the space reads it (an index, or RGB in RGB mode).
LONG ResolveColor(HPS hps, LONG color);

}  // namespace pmcore
