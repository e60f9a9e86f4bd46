/*
 * Turns font requests into what fontconfig needs: a family and weight from a face name, a
 * resolution from the X resources or the monitor size, and pixels from points. XftDpiFromResources
 * returns 0 when it finds no usable setting, which makes ScreenDpi try the monitor's measurements
 * and then fall back to 96.
 */
#include "internal/x11_fonts.h"
#include "text/case_fold.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace x11 {
namespace {


std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

constexpr double kFallbackDpi = 96.0;
// Beyond this a value is a misconfigured monitor size, not a resolution.
constexpr double kMinDpi = 48.0;
constexpr double kMaxDpi = 480.0;

}  // namespace

FontChoice ChooseFont(std::string_view face, bool bold) {
  FontChoice choice;
  face = Trim(face);
  constexpr std::string_view kBold = " bold";
  // "Courier Bold" becomes "Courier" with bold set; a bold argument that is already true stays
  // true.
  if (face.size() > kBold.size() &&
      text::EqualIgnoringAsciiCase(face.substr(face.size() - kBold.size()), kBold)) {
    bold = true;
    face = Trim(face.substr(0, face.size() - kBold.size()));
  }
  choice.bold = bold;
  static constexpr std::string_view kMonospaced[] = {
      "System Monospaced", "System VIO", "Courier", "Courier New", "monospace", "Mono"};
  static constexpr std::string_view kSerif[] = {"Tms Rmn", "Times New Roman", "Times", "serif"};
  // A face in neither list keeps the default family of FontChoice.
  for (std::string_view m : kMonospaced)
    if (text::EqualIgnoringAsciiCase(face, m)) choice.family = "monospace";
  for (std::string_view s : kSerif)
    if (text::EqualIgnoringAsciiCase(face, s)) choice.family = "serif";
  return choice;
}

double XftDpiFromResources(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi:";
  while (!resources.empty()) {
    size_t end = resources.find('\n');
    std::string_view line = resources.substr(0, end);
    resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
    line = Trim(line);
    if (line.size() < kName.size() || line.substr(0, kName.size()) != kName) continue;
    std::string value(Trim(line.substr(kName.size())));
    char* stop = nullptr;
    double dpi = std::strtod(value.c_str(), &stop);
    // The first Xft.dpi line decides: "96dpi", 20 or NaN gives 0 without reading further.
    if (stop == value.c_str() || *stop != '\0' || !(dpi >= kMinDpi && dpi <= kMaxDpi)) return 0;
    return dpi;
  }
  return 0;
}

double ScreenDpi(double xft_dpi, int width_px, int width_mm) {
  if (xft_dpi >= kMinDpi && xft_dpi <= kMaxDpi) return xft_dpi;
  if (width_px > 0 && width_mm > 0) {
    // There are 25.4 mm to the inch: 1920 pixels over 508 mm is 96 dpi.
    double dpi = width_px * 25.4 / width_mm;
    if (dpi >= kMinDpi && dpi <= kMaxDpi) return dpi;
  }
  return kFallbackDpi;
}

int32_t PointsToPixels(double points, double dpi) {
  // A point is 1/72 inch: 10 points at 96 dpi is 13.33, so 13 pixels.
  long px = std::lround(points * dpi / 72.0);
  return px < 1 ? 1 : static_cast<int32_t>(px);
}

}  // namespace x11
