// The text of --help: the switches, the daemon's options and every setting of the key table.
#pragma once

#include <string>

#include "host/program_description.h"

std::string UsageText(const ProgramDescription& program);
