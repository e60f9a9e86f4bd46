#pragma once
// Process and thread information blocks. The process block is one record for
// the process; each thread has its own thread block.
//
// Thread ids are small ordinals: 1, 2, ... in the order in which threads
// first ask for their block (or first use a semaphore). The main thread is
// 1. An id is never given to a second thread, so ids are unique among the
// live threads of the process.
#include "platform/base/os2_types.h"

struct TIB2 {
  TID tib2_ultid;   // the thread id
  ULONG tib2_ulpri; // priority class and level; always 0 here
};
using PTIB2 = TIB2*;

struct TIB {
  ULONG tib_ordinal;  // the same value as tib2_ultid
  PTIB2 tib_ptib2;
};
using PTIB = TIB*;

struct PIB {
  PID pib_ulpid;
  PID pib_ulppid;
  HMODULE pib_hmte;  // the executable's module handle: kExecutableModule
};
using PPIB = PIB*;

// Either pointer may be null when that block is not wanted. The blocks stay
// valid for the life of the thread (TIB) and of the process (PIB).
APIRET DosGetInfoBlocks(PTIB* pptib, PPIB* pppib);
