// The one header that the shell and the savers include.
// On Windows it is the system's API; elsewhere it is this layer's subset,
// with the same names, types and constant values.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <commdlg.h>
#else
#include "w32/base.h"
#include "w32/kernel.h"
#include "w32/user.h"
#include "w32/gdi.h"
#include "w32/text.h"
#include "w32/dialogs.h"
#include "w32/common_dialogs.h"
#include "w32/exceptions.h"
#include "w32/resources.h"
#include "w32/profile.h"
#include "w32/registry.h"
#endif
