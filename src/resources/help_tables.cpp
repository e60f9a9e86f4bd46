#include "internal/help_tables.h"

namespace quipsy {

// Window 1002 is the "Too many JH?.REP files" box; 3000 the main window.
const HELPTABLERESENTRY kHelpTable[4] = {
    {1001, 1000, 1001},
    {1002, 1000, 1003},
    {3000, 3000, 1100},
    {0, 0, 0},
};

// Two words per entry, no entries.
const USHORT kHelpSubtableEmpty[2] = {2, 0};

// Two words per entry: control or menu item, its panel; a 0 item ends it.
const USHORT kHelpSubtableMain[2 + 2 * 37] = {
    2,
    3001, 1101,
    3002, 1102,
    3003, 1103,
    3004, 1104,
    3005, 1105,
    1001, 1200,
    1100, 1300,
    1101, 1301,
    1102, 1301,
    1103, 1301,
    1104, 1301,
    1105, 1301,
    1106, 1302,
    1107, 1302,
    1108, 1302,
    1109, 1302,
    1110, 1303,
    1111, 1303,
    1112, 1303,
    1113, 1303,
    1114, 1303,
    1115, 1303,
    1116, 1304,
    1117, 1304,
    1118, 1304,
    1119, 1304,
    1120, 1305,
    1121, 1305,
    1122, 1305,
    1123, 1305,
    1124, 1305,
    1125, 1306,
    1126, 1306,
    1127, 1306,
    1128, 1306,
    1129, 1306,
    1130, 1306,
    0,
};

}  // namespace quipsy
