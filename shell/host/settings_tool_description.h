// The program's description for the settings tool of the XScreenSaver daemon, in the XML
// form that the tool reads from its configuration folder (<name>.xml): the label, a control
// for every setting of the key table with its range and default, the option that each
// control writes into the program's line, the --root that the line starts with, and the
// description. The build writes it from the same record as the program's options, so the
// two cannot drift.
#pragma once

#include <string>

#include "host/program_description.h"

std::string SettingsToolDescription(const ProgramDescription& program);
