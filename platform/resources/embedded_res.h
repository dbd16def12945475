// The .res image that the build embeds in a program (see cmake/resources.cmake).
// A program without resources gets the empty default of empty_res.cpp.
#pragma once

#include <cstdint>

extern "C" const unsigned char plat_res_data[];
extern "C" const std::uint32_t plat_res_size;
