#pragma once
// How a multi-line entry field is drawn (Look::Mle()): its border, runs of
// text in a colour pair, and the cursor. The field lays the text out itself
// (window units, one run per stretch of equal colours on a line).
#include <string_view>

#include "platform/pm/look/look.h"

namespace pmlook {

class MleLook {
 public:
  virtual ~MleLook() = default;
  virtual LONG BorderWidth() = 0;
  virtual LONG LineHeight(HPS hps) = 0;
  virtual void DrawMleFrame(HPS hps, const RECTL& rect, bool border, bool focused,
                            LONG background) = 0;
  // A run of text whose box is [x, x + width) x [yBottom, yBottom + height).
  virtual void DrawMleText(HPS hps, LONG x, LONG yBottom, LONG width, LONG height,
                           const char* text, LONG length, LONG foreground, LONG background) = 0;
  // The cursor before the character `under` (its bytes; a blank at a line end).
  virtual void DrawMleCursor(HPS hps, LONG x, LONG yBottom, LONG height, std::string_view under,
                             LONG foreground, LONG background) = 0;
};

}  // namespace pmlook
