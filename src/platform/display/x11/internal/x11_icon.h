#pragma once
// The program's icon for _NET_WM_ICON: the pictures of data/icons, embedded
// at build time as PAM images (RGB_ALPHA), as the property wants them:
// for each size its width, its height and then one 0xAARRGGBB per pixel,
// row by row from the top.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace x11 {

// Appends one PAM image (P7, DEPTH 4, MAXVAL 255, RGB_ALPHA) in the
// property's form; false, appending nothing, when it is not such an image.
bool AppendPamIcon(std::string_view pam, std::vector<unsigned long>& out);

// Every embedded size, 16, 32 and 48 pixels; built once.
const std::vector<unsigned long>& ProgramIcon();

}  // namespace x11
