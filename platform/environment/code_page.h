// The ANSI code page that SAVER_CODEPAGE names, read once at the area's init: the
// string calls step through text by it byte by byte, too often to parse the variable.
#pragma once

namespace plat::environment {

constexpr unsigned kDefaultCodePage = 1252;

// 1252 unless SAVER_CODEPAGE held a number from 1 to 65535 at the area's init.
unsigned AnsiCodePage();

void ReadCodePage();
void ForgetCodePage();

}  // namespace plat::environment
