// The resources of a program that embeds none. Weak, so that a program's own
// embedded image takes their place.
#include "resources/embedded_res.h"

extern "C" __attribute__((weak)) const unsigned char plat_res_data[1] = {0};
extern "C" __attribute__((weak)) const std::uint32_t plat_res_size = 0;
