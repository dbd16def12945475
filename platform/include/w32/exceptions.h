// Win32 subset of the layer: exceptions.
#pragma once

#include "w32/base.h"
