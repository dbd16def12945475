// Win32 subset of the layer: kernel services (modules, command line, version, time,
// process exit, last error, code page, the old file calls).
#pragma once

#include "w32/base.h"

typedef INT_PTR(WINAPI* FARPROC)();

// --- error codes (GetLastError, registry results) ---
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_WRITE_FAULT 29L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_FILE_TOO_LARGE 223L
#define ERROR_MORE_DATA 234L
#define ERROR_BADKEY 1010L
#define ERROR_CANCELLED 1223L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_NOT_ENOUGH_QUOTA 1816L

DWORD WINAPI GetLastError();
VOID WINAPI SetLastError(DWORD error);

// --- modules ---
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
BOOL WINAPI FreeLibrary(HMODULE module);

// --- process ---
LPSTR WINAPI GetCommandLineA();
[[noreturn]] VOID WINAPI ExitProcess(UINT exitCode);
// Text for a debugger; with none, as here, one line on stderr.
VOID WINAPI OutputDebugStringA(LPCSTR text);
UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size);

// The program's entry, defined by the program and called by the layer's main().
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandTail, int showCommand);

// --- version ---
#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};
typedef OSVERSIONINFOA* LPOSVERSIONINFOA;

struct OSVERSIONINFOEXA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info);

// --- time ---
DWORD WINAPI GetTickCount();
VOID WINAPI Sleep(DWORD milliseconds);

// --- arithmetic ---
// number * numerator / denominator through 64 bits, rounded to the nearest integer (halves
// away from zero); -1 when the denominator is 0 or the result does not fit.
int WINAPI MulDiv(int number, int numerator, int denominator);

// --- strings and code page ---
int WINAPI lstrlenA(LPCSTR text);
UINT WINAPI GetACP();
BOOL WINAPI IsDBCSLeadByte(BYTE byte);

// --- the old file calls: reading regular files only ---
#define HFILE_ERROR ((HFILE)-1)
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

// Opens the file of that name (its bytes as given) for reading; only OF_READ is offered. A
// name that does not exist or cannot be read, or that names a folder, a device or a pipe,
// gives HFILE_ERROR, so that a read never waits.
HFILE WINAPI _lopen(LPCSTR pathName, int readWrite);
// The number of bytes read (0 at the end of the file), or (UINT)HFILE_ERROR.
UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT bytes);
// The new position, or HFILE_ERROR (a position before the start or past 4 GiB - 1 is refused
// and the position stays).
LONG WINAPI _llseek(HFILE file, LONG offset, int origin);
// 0, or HFILE_ERROR for a handle that is not open.
HFILE WINAPI _lclose(HFILE file);
