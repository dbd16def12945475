// The manual page's list of the settings as options, in roff: a tagged paragraph per key of
// the table with its option, what it takes and its default, so that the page lists the same
// options as the program takes.
#pragma once

#include <string>

#include "host/program_description.h"

std::string SettingsManualSection(const ProgramDescription& program);
