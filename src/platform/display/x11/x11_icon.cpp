/*
 * Unpacks the embedded PAM images into a single array that holds width, height and ARGB pixels for
 * each image in turn, the layout of the _NET_WM_ICON property. ReadHeader parses the text header
 * and finds where the pixels start, AppendPamIcon checks and converts one image, and ProgramIcon
 * joins the three sizes on its first call and keeps the result.
 */
#include "internal/x11_icon.h"

#include <charconv>
#include <string>

// The embedded images (cmake/QuipsyEmbed.cmake).
extern const unsigned char kQuipsyIcon16[], kQuipsyIcon32[], kQuipsyIcon48[];
extern const size_t kQuipsyIcon16_size, kQuipsyIcon32_size, kQuipsyIcon48_size;

namespace x11 {
namespace {

// Reads "NAME VALUE" header lines up to ENDHDR.
struct PamHeader {
  long width = 0, height = 0, depth = 0, maxval = 0;
  std::string_view tupltype;
  size_t dataOffset = 0;
};

bool ReadHeader(std::string_view pam, PamHeader& h) {
  if (!pam.starts_with("P7\n")) return false;
  size_t pos = 3;
  while (pos < pam.size()) {
    const size_t end = pam.find('\n', pos);
    if (end == std::string_view::npos) return false;
    std::string_view line = pam.substr(pos, end - pos);
    pos = end + 1;
    if (line == "ENDHDR") {
      h.dataOffset = pos;
      return true;
    }
    if (line.empty() || line.front() == '#') continue;
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return false;
    const std::string_view name = line.substr(0, blank), value = line.substr(blank + 1);
    if (name == "TUPLTYPE") {
      // This is a view into pam, so the header must not outlive the image bytes.
      h.tupltype = value;
      continue;
    }
    long number = 0;
    auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value has to be a positive number: "0" and "32x" both fail.
    if (error != std::errc() || rest != value.data() + value.size() || number <= 0) return false;
    if (name == "WIDTH") h.width = number;
    else if (name == "HEIGHT") h.height = number;
    else if (name == "DEPTH") h.depth = number;
    else if (name == "MAXVAL") h.maxval = number;
    else return false;
  }
  return false;
}

}  // namespace

// The checks come before the first push_back, so a refused image leaves out unchanged.
bool AppendPamIcon(std::string_view pam, std::vector<unsigned long>& out) {
  PamHeader h;
  if (!ReadHeader(pam, h) || h.depth != 4 || h.maxval != 255 || h.tupltype != "RGB_ALPHA" ||
      h.width > 1024 || h.height > 1024)
    return false;
  const size_t pixels = static_cast<size_t>(h.width) * static_cast<size_t>(h.height);
  // dataOffset is at most pam.size(), so the subtraction cannot wrap. Bytes after the last pixel
  // are ignored.
  if (pam.size() - h.dataOffset < pixels * 4) return false;
  out.reserve(out.size() + 2 + pixels);
  out.push_back(static_cast<unsigned long>(h.width));
  out.push_back(static_cast<unsigned long>(h.height));
  const auto* p = reinterpret_cast<const unsigned char*>(pam.data() + h.dataOffset);
  for (size_t i = 0; i < pixels; ++i, p += 4) {
    // The file stores R, G, B, A and the result puts alpha on top: opaque red, FF 00 00 FF,
    // becomes 0xFFFF0000.
    out.push_back(static_cast<unsigned long>(p[3]) << 24 | static_cast<unsigned long>(p[0]) << 16 |
                  static_cast<unsigned long>(p[1]) << 8 | p[2]);
  }
  return true;
}

const std::vector<unsigned long>& ProgramIcon() {
  static const std::vector<unsigned long> icon = [] {
    std::vector<unsigned long> data;
    // The result is ignored, so a refused image is left out and the others still count.
    auto add = [&](const unsigned char* bytes, size_t size) {
      AppendPamIcon(std::string_view(reinterpret_cast<const char*>(bytes), size), data);
    };
    add(kQuipsyIcon16, kQuipsyIcon16_size);
    add(kQuipsyIcon32, kQuipsyIcon32_size);
    add(kQuipsyIcon48, kQuipsyIcon48_size);
    return data;
  }();
  return icon;
}

}  // namespace x11
