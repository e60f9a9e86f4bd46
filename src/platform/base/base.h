#pragma once
// The base services: everything a caller above this layer may use.
#include "platform/base/beep.h"
#include "platform/base/error_text.h"
#include "platform/base/info_blocks.h"
#include "platform/base/module_name.h"
#include "platform/base/mutex_semaphore.h"
#include "platform/base/os2_types.h"
#include "platform/base/path_info.h"
#include "platform/base/process_code_page.h"
#include "platform/base/resource_module.h"
#include "platform/base/system_info.h"
