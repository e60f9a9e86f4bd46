#pragma once
// The basic types shared by the base services and the window system.
// 32-bit values are exactly 32 bits; handles are 32-bit; message parameters
// and results are pointer-sized so that a parameter can carry a pointer.
#include <cstdint>

using ULONG = uint32_t;
using LONG = int32_t;
using USHORT = uint16_t;
using SHORT = int16_t;
using UCHAR = unsigned char;
using CHAR = char;
using BYTE = uint8_t;
using BOOL = uint32_t;
using BOOL32 = uint32_t;
using APIRET = uint32_t;
using PSZ = char*;
using PCSZ = const char*;
using PVOID = void*;
using LHANDLE = uint32_t;
using HMODULE = uint32_t;
using PULONG = ULONG*;
using PCHAR = char*;
using PHMODULE = HMODULE*;
using PID = ULONG;
using TID = ULONG;

constexpr LHANDLE NULLHANDLE = 0;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Base-service return codes used by the program.
constexpr APIRET NO_ERROR = 0;
constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
constexpr APIRET ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr APIRET ERROR_ACCESS_DENIED = 5;
constexpr APIRET ERROR_INVALID_HANDLE = 6;
constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr APIRET ERROR_BAD_LENGTH = 24;
constexpr APIRET ERROR_INVALID_PARAMETER = 87;
constexpr APIRET ERROR_BUFFER_OVERFLOW = 111;
constexpr APIRET ERROR_INVALID_NAME = 123;
constexpr APIRET ERROR_INVALID_LEVEL = 124;
constexpr APIRET ERROR_FILENAME_EXCED_RANGE = 206;
constexpr APIRET ERROR_NOT_OWNER = 288;
constexpr APIRET ERROR_TOO_MANY_SEM_REQUESTS = 298;
constexpr APIRET ERROR_SEM_BUSY = 301;
constexpr APIRET ERROR_INVALID_FREQUENCY = 395;
constexpr APIRET ERROR_SEM_OWNER_DIED = 105;
constexpr APIRET ERROR_INVALID_HANDLE_SEM = ERROR_INVALID_HANDLE;
constexpr APIRET ERROR_TIMEOUT = 640;
