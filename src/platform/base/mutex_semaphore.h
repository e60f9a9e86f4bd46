#pragma once
// Mutual-exclusion semaphores: private to the process, unnamed, recursive for
// the owning thread (each request needs its own release).
#include "platform/base/os2_types.h"

using HMTX = LHANDLE;
using PHMTX = HMTX*;

constexpr ULONG DC_SEM_SHARED = 0x01;
constexpr ULONG SEM_INDEFINITE_WAIT = 0xFFFFFFFFu;
constexpr ULONG SEM_IMMEDIATE_RETURN = 0;

// name must be null: named and shared semaphores are not offered
// (ERROR_INVALID_NAME, ERROR_INVALID_PARAMETER). With state TRUE the calling
// thread owns the new semaphore once.
APIRET DosCreateMutexSem(PCSZ name, PHMTX phmtx, ULONG attr, BOOL32 state);

// timeout in milliseconds, or SEM_INDEFINITE_WAIT / SEM_IMMEDIATE_RETURN;
// ERROR_TIMEOUT when the semaphore stayed owned by another thread.
// ERROR_TOO_MANY_SEM_REQUESTS when the owner's count would pass 65535.
APIRET DosRequestMutexSem(HMTX hmtx, ULONG timeout);

// ERROR_NOT_OWNER unless the calling thread owns the semaphore.
APIRET DosReleaseMutexSem(HMTX hmtx);

// ERROR_SEM_BUSY while any thread owns or waits for the semaphore.
APIRET DosCloseMutexSem(HMTX hmtx);
