// The help manager: help instances, their association with application
// windows, the HM_* messages an instance answers, and help requests (F1,
// help buttons, the help system commands) for associated windows.
//
// A help request for an application window goes through the help table:
// the active window's id selects its entry; the id of the focus window, or
// of one of its parents up to the active window, selects a panel in the
// entry's subtable (a menu item's id for help from a menu). When there is
// none, the window is told (HM_HELPSUBITEM_NOT_FOUND); unless it answers
// TRUE, the entry's extended-help panel is shown.
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string_view>

#include "platform/pm/core/help_hook.h"
#include "internal/help_library_path.h"
#include "internal/help_window.h"

namespace pmhelp {
namespace {

constexpr char kInstanceClass[] = "HelpManagerInstance";
constexpr ULONG kHelpInitSize32 = 44;

// The lock guards all three maps. It is not recursive, so calling FindHelpInstance or
// AssociatedInstance while holding it would deadlock. The instances are owned here; lookups hand
// out plain pointers that end with ForgetInstance.
struct Registry {
  std::mutex lock;
  std::map<HWND, std::unique_ptr<HelpInstance>> instances;
  std::map<HWND, HWND> associations;  // application window -> instance
  // A null procedure marks a window whose subclassing has begun but whose earlier procedure is not
  // yet recorded.
  std::map<HWND, PFNWP> subclassed;   // application window -> its procedure before ours
};

Registry& Reg() {
  // Never deleted, so window procedures that still run while the process exits find a live
  // registry.
  static Registry* r = new Registry;
  return *r;
}

HWND AssociatedInstance(HWND app) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.associations.find(app);
  return it == r.associations.end() ? 0 : it->second;
}

// Help-manager notifications go to the window; a frame that leaves them
// unanswered hands them to its client, where the application's code is.
MRESULT Notify(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (!hwnd) return nullptr;
  // Any zero reply counts as unanswered, so a frame that answers zero on purpose still has its
  // client asked.
  MRESULT r = WinSendMsg(hwnd, msg, mp1, mp2);
  if (!r) {
    if (HWND client = WinWindowFromID(hwnd, FID_CLIENT)) r = WinSendMsg(client, msg, mp1, mp2);
  }
  return r;
}

// Passes the error through so that callers can return it in one step. Zero sends nothing, and
// without an application window the error is only returned.
ULONG Report(HelpInstance& instance, ULONG error) {
  if (error) Notify(ActiveAppWindow(instance), HM_ERROR, MPFROMLONG(error), nullptr);
  return error;
}

// Libraries are read in full on the first page shown, so a file that passed the earlier probe can
// still fail here.
ULONG Display(HelpInstance& instance, const HelpPage& page) {
  if (!EnsureHelpLibrariesLoaded(instance)) return Report(instance, HMERR_OPEN_LIB_FILE);
  return Report(instance, ShowHelpPage(instance, page));
}

USHORT WindowId(HWND hwnd) { return WinQueryWindowUShort(hwnd, QWS_ID); }

// The item highlighted in a menu that has the focus (F1 in menu mode), or 0.
USHORT SelectedMenuItem(HWND hwnd) {
  char name[8];
  if (!hwnd || WinQueryClassName(hwnd, sizeof name, name) <= 0 || std::strcmp(name, "#4") != 0) return 0;
  // The reply stays signed until it has been compared with MIT_NONE, because a negative value
  // would no longer compare equal after the cast to USHORT.
  const SHORT id = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(hwnd, MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE), nullptr)));
  return id == MIT_NONE ? 0 : static_cast<USHORT>(id);
}

// ContextHelp passes the window it has already chosen, so that both steps use the same help table
// entry. Other callers leave it 0 and have it looked up.
ULONG ExtendedHelp(HelpInstance& instance, HWND active = 0) {
  if (!active) active = ActiveAppWindow(instance);
  if (!active) return Report(instance, HMERR_NO_FRAME_WND_IN_CHAIN);
  const HelpTableWindow* entry = instance.table.ForWindow(WindowId(active));
  if (!entry || entry->extendedPanel == 0) {
    // A missing extended panel is told with its own message instead of HM_ERROR, so this return
    // does not go through Report.
    Notify(active, HM_EXT_HELP_UNDEFINED, nullptr, nullptr);
    return HMERR_HELPITEM_NOT_FOUND;
  }
  return Display(instance, HelpPage{HelpPageKind::kPanel, entry->extendedPanel});
}

ULONG KeysHelp(HelpInstance& instance) {
  HWND active = ActiveAppWindow(instance);
  if (!active) return Report(instance, HMERR_NO_FRAME_WND_IN_CHAIN);
  // The application names the panel in the low 16 bits of its reply; 0 means it has none.
  const USHORT panel = SHORT1FROMMR(Notify(active, HM_QUERY_KEYS_HELP, nullptr, nullptr));
  if (panel == 0) return Report(instance, HMERR_PANEL_NOT_FOUND);
  return Display(instance, HelpPage{HelpPageKind::kPanel, panel});
}

// Help for what has the focus (or for a menu item) in the active window.
ULONG ContextHelp(HelpInstance& instance, USHORT command, USHORT source, HWND requester) {
  HWND active = ActiveAppWindow(instance, requester);
  if (!active) return Report(instance, HMERR_NO_FRAME_WND_IN_CHAIN);
  const USHORT activeId = WindowId(active);
  const HelpTableWindow* entry = instance.table.ForWindow(activeId);
  // Extended help is no fallback here, since its panel is named by the very entry that is missing.
  if (!entry) return Report(instance, HMERR_HELPITEM_NOT_FOUND);
  USHORT item = 0, panel = 0;
  ULONG context = HLPM_WINDOW;
  const HWND focus = WinQueryFocus(HWND_DESKTOP);
  // Help asked for from a menu carries the item's id as the command. Otherwise a menu that has the
  // focus is asked for its selected item.
  const USHORT menuItem = source == CMDSRC_MENU ? command : SelectedMenuItem(focus);
  if (menuItem) {
    context = HLPM_MENU;
    item = menuItem;
    panel = HelpTable::PanelOf(*entry, item);
  } else {
    if (focus && WinIsChild(focus, active)) {
      // Climbs from the focus window and stops below the active window or at the first panel. The
      // item keeps the first id that is not 0. With focus on button 5 inside group 20, and only 20
      // in the subtable, the panel is that of 20 while the item stays 5, which the message below
      // would report.
      for (HWND w = focus; w && w != active && w != HWND_DESKTOP && !panel; w = WinQueryWindow(w, QW_PARENT)) {
        if (!item) item = WindowId(w);
        panel = HelpTable::PanelOf(*entry, WindowId(w));
      }
    }
  }
  if (panel) return Display(instance, HelpPage{HelpPageKind::kPanel, panel});
  if (LONGFROMMR(Notify(active, HM_HELPSUBITEM_NOT_FOUND, MPFROMLONG(context), MPFROM2SHORT(activeId, item))))
    return 0;  // the application gave help itself
  return ExtendedHelp(instance, active);
}

// WM_HELP that climbed to the top of its window chain.
MRESULT OnHelpRequest(HWND hwndTop, MPARAM mp1, MPARAM mp2) {
  if (HelpInstance* own = HelpInstanceOfHelpWindow(hwndTop)) {
    // The request came from the help window itself, and panel 0 leads HelpContent::Find to the
    // panel on using help.
    Display(*own, HelpPage{HelpPageKind::kPanel, 0});
    return nullptr;
  }
  HWND hwndInstance = WinQueryHelpInstance(hwndTop);
  // A window whose own chain leads to no instance borrows the one of the active window.
  if (!hwndInstance) hwndInstance = WinQueryHelpInstance(WinQueryActiveWindow(HWND_DESKTOP));
  if (HelpInstance* instance = FindHelpInstance(hwndInstance))
    ContextHelp(*instance, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), hwndTop);
  return nullptr;
}

// Associated windows are subclassed for the help system commands, which
// their frame would otherwise drop.
MRESULT AppWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Copied out under the lock and called after its release, since the earlier procedure can send
  // messages that come back here. The copy also outlives the erase on WM_DESTROY. While it is
  // null, the default procedure handles the message.
  PFNWP previous;
  {
    Registry& r = Reg();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.subclassed.find(hwnd);
    previous = it == r.subclassed.end() ? nullptr : it->second;
  }
  if (msg == WM_SYSCOMMAND) {
    const USHORT command = SHORT1FROMMP(mp1);
    if (command == SC_HELPKEYS || command == SC_HELPINDEX || command == SC_HELPEXTENDED) {
      // The command is swallowed only when an instance is found; otherwise the earlier procedure
      // gets it.
      if (HelpInstance* instance = FindHelpInstance(WinQueryHelpInstance(hwnd))) {
        if (command == SC_HELPKEYS) KeysHelp(*instance);
        else if (command == SC_HELPINDEX) Display(*instance, HelpPage{HelpPageKind::kIndex, 0});
        else ExtendedHelp(*instance);
        return nullptr;
      }
    }
  }
  if (msg == WM_DESTROY) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> guard(r.lock);
    // Both entries go before the earlier procedure sees WM_DESTROY, so a later window with the
    // same handle starts unassociated and can be subclassed anew.
    r.associations.erase(hwnd);
    r.subclassed.erase(hwnd);
  }
  return previous ? previous(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A second call for the same window finds nothing and returns. The subclassed entries stay,
// because those windows still run AppWindowProc and need their earlier procedure.
void ForgetInstance(HWND hwndInstance) {
  std::unique_ptr<HelpInstance> gone;
  {
    Registry& r = Reg();
    std::lock_guard<std::mutex> guard(r.lock);
    for (auto it = r.associations.begin(); it != r.associations.end();)
      it = it->second == hwndInstance ? r.associations.erase(it) : std::next(it);
    auto it = r.instances.find(hwndInstance);
    if (it == r.instances.end()) return;
    // Ownership moves out of the map so that the help window is closed and the instance deleted
    // after the lock is released. By then FindHelpInstance no longer returns it.
    gone = std::move(it->second);
    r.instances.erase(it);
  }
  CloseHelpWindow(*gone);
}

ULONG LoadTable(HelpInstance& instance, MPARAM table, MPARAM module) {
  // Loaded into a separate table first, so a failure leaves the instance's present table in use.
  HelpTable loaded;
  if (!loaded.Load(table, static_cast<HMODULE>(LONGFROMMP(module)))) return HMERR_HELPTABLE_UNDEFINE;
  instance.table = std::move(loaded);
  return 0;
}

MRESULT InstanceWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HelpInstance* instance = FindHelpInstance(hwnd);
  // Messages sent while the window is being created, or after the instance is forgotten, have no
  // instance and get default handling.
  if (!instance) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  HelpInstance& in = *instance;
  switch (msg) {
    case HM_DISPLAY_HELP: {
      if (LONGFROMMP(mp2) == HM_PANELNAME) {
        // Names are searched in the loaded panels, so loading comes first. FindByName takes a name
        // of digits alone, such as "12", as a panel id.
        if (!EnsureHelpLibrariesLoaded(in)) return MRFROMLONG(Report(in, HMERR_OPEN_LIB_FILE));
        const HelpPanel* panel = nullptr;
        for (const auto& library : in.libraries)
          if ((panel = library->FindByName(static_cast<const char*>(PVOIDFROMMP(mp1))))) break;
        if (!panel) return MRFROMLONG(Report(in, HMERR_PANEL_NOT_FOUND));
        return MRFROMLONG(Display(in, HelpPage{HelpPageKind::kPanel, panel->id}));
      }
      return MRFROMLONG(Display(in, HelpPage{HelpPageKind::kPanel, SHORT1FROMMP(mp1)}));
    }
    case HM_EXT_HELP:
      return MRFROMLONG(ExtendedHelp(in));
    case HM_KEYS_HELP:
      return MRFROMLONG(KeysHelp(in));
    case HM_HELP_INDEX:
      return MRFROMLONG(Display(in, HelpPage{HelpPageKind::kIndex, 0}));
    case HM_HELP_CONTENTS:
      return MRFROMLONG(Display(in, HelpPage{HelpPageKind::kContents, 0}));
    case HM_SET_ACTIVE_WINDOW:
      // While this window exists, ActiveAppWindow prefers it to every other choice; 0 returns to
      // the search.
      in.active = HWNDFROMMP(mp1);
      in.relative = HWNDFROMMP(mp2);
      return MRFROMLONG(TRUE);
    case HM_LOAD_HELP_TABLE:
      return MRFROMLONG(LoadTable(in, mp1, mp2));
    case HM_SET_HELP_WINDOW_TITLE: {
      const char* title = static_cast<const char*>(PVOIDFROMMP(mp1));
      try {
        in.title = title ? title : "";
      } catch (const std::bad_alloc&) {
        return MRFROMLONG(HMERR_NO_MEMORY);
      }
      RefreshHelpWindow(in);
      return nullptr;
    }
    case HM_SET_SHOW_PANEL_ID: {
      const ULONG how = LONGFROMMP(mp1);
      // A value other than the three known ones changes nothing and answers FALSE.
      if (how == CMIC_TOGGLE_PANEL_ID) in.showPanelIds = !in.showPanelIds;
      else if (how == CMIC_SHOW_PANEL_ID || how == CMIC_HIDE_PANEL_ID) in.showPanelIds = how == CMIC_SHOW_PANEL_ID;
      else return MRFROMLONG(FALSE);
      RefreshHelpWindow(in);
      return MRFROMLONG(TRUE);
    }
    case HM_REPLACE_USING_HELP:
      // Only the id is kept. Content looks it up each time, so it also applies to libraries set
      // later.
      in.usingHelpReplaced = true;
      in.usingHelpPanel = SHORT1FROMMP(mp1);
      RefreshHelpWindow(in);
      return nullptr;
    case HM_SET_HELP_LIBRARY_NAME:
      // On failure here the present libraries stay. On success the old ones are already dropped
      // and the new ones merely probed; without a help window, reading them waits for the next
      // display.
      if (!LoadHelpLibraries(in, static_cast<const char*>(PVOIDFROMMP(mp1)))) return MRFROMLONG(HMERR_OPEN_LIB_FILE);
      // A help window on the screen shows the new libraries at once.
      if (in.frame && !EnsureHelpLibrariesLoaded(in)) return MRFROMLONG(HMERR_OPEN_LIB_FILE);
      RefreshHelpWindow(in);
      return nullptr;
    case HM_DISMISS_WINDOW:
      CloseHelpWindow(in);
      return MRFROMLONG(TRUE);
    case WM_DESTROY:
      // Deletes the instance that in refers to, so nothing may use it after this call.
      ForgetInstance(hwnd);
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// Excluding the desktop and the object window also ends the climb in WinQueryHelpInstance at the
// top of a chain.
bool IsUsable(HWND hwnd) { return hwnd && hwnd != HWND_DESKTOP && hwnd != HWND_OBJECT && WinIsWindow(0, hwnd); }

}  // namespace

// The content borrows the libraries and panels, so it must not be kept past a change of libraries.
// Their order in the list is the search order of HelpContent::Find.
HelpContent HelpInstance::Content() const {
  HelpContent content;
  for (const auto& library : libraries) content.libraries.push_back(library.get());
  content.showPanelIds = showPanelIds;
  content.usingHelp = &BuiltInUsingHelpPanel();
  if (usingHelpReplaced) {
    // When no library has the replacement panel, the built-in one set above remains.
    for (const HelpLibrary* library : content.libraries)
      if (const HelpPanel* p = library->Find(usingHelpPanel)) {
        content.usingHelp = p;
        break;
      }
  }
  return content;
}

HelpInstance* FindHelpInstance(HWND hwndInstance) {
  if (!hwndInstance) return nullptr;
  Registry& r = Reg();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.instances.find(hwndInstance);
  // The lock covers only the lookup, so the pointer is good until the instance window is
  // destroyed.
  return it == r.instances.end() ? nullptr : it->second.get();
}

HelpInstance* HelpInstanceOfHelpWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  Registry& r = Reg();
  std::lock_guard<std::mutex> guard(r.lock);
  // The controls inside a help window count as that window; instances without an open one are
  // passed over.
  for (auto& [h, instance] : r.instances)
    if (instance->frame && (instance->frame == hwnd || WinIsChild(hwnd, instance->frame))) return instance.get();
  return nullptr;
}

HWND ActiveAppWindow(HelpInstance& instance, HWND requester) {
  // The choices run from the most explicit to the least: the window set by message, the active
  // window if it leads to this instance, the requester, then any associated window still alive. A
  // window set earlier but since destroyed is ignored.
  if (instance.active && WinIsWindow(0, instance.active)) return instance.active;
  const HWND active = WinQueryActiveWindow(HWND_DESKTOP);
  // The help window's own frame is excluded, so it is not taken for the application's.
  // WinQueryHelpInstance takes the registry lock, which is why these checks come before the guard
  // below.
  if (active && active != instance.frame && WinQueryHelpInstance(active) == instance.hwnd) return active;
  if (requester && WinQueryHelpInstance(requester) == instance.hwnd) return requester;
  Registry& r = Reg();
  std::lock_guard<std::mutex> guard(r.lock);
  for (const auto& [app, hwndInstance] : r.associations)
    if (hwndInstance == instance.hwnd && WinIsWindow(0, app)) return app;
  return 0;
}

// Checks every name before it changes the instance, so with "A.HLP B.HLP" a missing B.HLP leaves
// the former libraries in place. A null or empty list succeeds with no libraries.
bool LoadHelpLibraries(HelpInstance& instance, const char* names) {
  try {
    std::vector<std::string> paths;
    std::string_view list = names ? names : "";
    size_t pos = 0;
    while (pos < list.size()) {
      while (pos < list.size() && list[pos] == ' ') ++pos;
      const size_t start = pos;
      while (pos < list.size() && list[pos] != ' ') ++pos;
      // Reached with nothing left but trailing blanks.
      if (pos == start) break;
      const std::string name(list.substr(start, pos - start));
      std::string path = FindHelpLibraryFile(name.c_str());
      if (path.empty() || !HelpLibrary::Probe(path.c_str())) return false;
      paths.push_back(std::move(path));
    }
    // The copy that can run out of memory comes first; the steps after it cannot fail, so the
    // names and paths stay in step.
    instance.libraryNames.assign(list);
    instance.libraryPaths = std::move(paths);
    // Ends the life of every panel of the old libraries, and with it any pointer to one.
    instance.libraries.clear();
    instance.librariesLoaded = false;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool EnsureHelpLibrariesLoaded(HelpInstance& instance) {
  if (instance.librariesLoaded) return true;
  try {
    // Gathered aside and moved in only when every file has loaded. After a failure librariesLoaded
    // stays false, so the next request tries again.
    std::vector<std::unique_ptr<HelpLibrary>> libraries;
    for (const std::string& path : instance.libraryPaths) {
      auto library = std::make_unique<HelpLibrary>();
      if (!library->Load(path.c_str())) return false;
      libraries.push_back(std::move(library));
    }
    instance.libraries = std::move(libraries);
    instance.librariesLoaded = true;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace pmhelp

using namespace pmhelp;

// Errors are given in ulReturnCode with a result of 0. Title, libraries and table are checked
// before the window exists, so until then a failure only has to let the unique_ptr free the
// instance.
HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinit) {
  if (!phinit) return 0;
  // The size is the record's here, or 44 where a caller keeps the 32-bit
  // record's size; anything smaller is no initialisation record.
  if (phinit->cb < kHelpInitSize32) {
    phinit->ulReturnCode = HMERR_INVALID_HELP_INSTANCE_HDL;
    return 0;
  }
  auto instance = std::unique_ptr<HelpInstance>(new (std::nothrow) HelpInstance);
  if (!instance) {
    phinit->ulReturnCode = HMERR_NO_MEMORY;
    return 0;
  }
  try {
    if (phinit->pszHelpWindowTitle) instance->title = phinit->pszHelpWindowTitle;
  } catch (const std::bad_alloc&) {
    phinit->ulReturnCode = HMERR_NO_MEMORY;
    return 0;
  }
  instance->showPanelIds = phinit->fShowPanelId == CMIC_SHOW_PANEL_ID;
  if (!LoadHelpLibraries(*instance, phinit->pszHelpLibraryName)) {
    phinit->ulReturnCode = HMERR_OPEN_LIB_FILE;
    return 0;
  }
  if (phinit->phtHelpTable && !instance->table.Load(phinit->phtHelpTable, phinit->hmodHelpTableModule)) {
    phinit->ulReturnCode = HMERR_HELPTABLE_UNDEFINE;
    return 0;
  }
  if (!WinRegisterClass(hab, kInstanceClass, InstanceWindowProc, 0, 0)) {
    phinit->ulReturnCode = HMERR_NO_MEMORY;
    return 0;
  }
  // A child of HWND_OBJECT is never shown; this window exists to receive the HM_* messages and to
  // serve as the instance's handle.
  HWND hwnd = WinCreateWindow(HWND_OBJECT, kInstanceClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  if (!hwnd) {
    phinit->ulReturnCode = HMERR_NO_MEMORY;
    return 0;
  }
  instance->hwnd = hwnd;
  {
    Registry& r = Reg();
    std::lock_guard<std::mutex> guard(r.lock);
    try {
      r.instances.emplace(hwnd, std::move(instance));
    } catch (const std::bad_alloc&) {
      phinit->ulReturnCode = HMERR_NO_MEMORY;
      WinDestroyWindow(hwnd);
      return 0;
    }
  }
  // From here on a WM_HELP that reaches the top of its window chain arrives in OnHelpRequest.
  pmcore::SetHelpHook(OnHelpRequest);
  phinit->ulReturnCode = 0;
  return hwnd;
}

BOOL WinDestroyHelpInstance(HWND hwndHelpInstance) {
  if (!FindHelpInstance(hwndHelpInstance)) return FALSE;
  WinDestroyWindow(hwndHelpInstance);  // WM_DESTROY forgets the instance
  // Does nothing when WM_DESTROY has already removed the instance.
  ForgetInstance(hwndHelpInstance);
  return TRUE;
}

BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp) {
  if (!IsUsable(hwndApp)) return FALSE;
  if (hwndHelpInstance && !FindHelpInstance(hwndHelpInstance)) return FALSE;
  bool subclass = false;
  {
    Registry& r = Reg();
    std::lock_guard<std::mutex> guard(r.lock);
    try {
      if (!hwndHelpInstance) {
        // The window stays subclassed; with no instance to be found, AppWindowProc passes its
        // messages on to the earlier procedure.
        r.associations.erase(hwndApp);
        return TRUE;
      }
      r.associations[hwndApp] = hwndHelpInstance;
      // A window is subclassed once, even when it is associated again. A second time would record
      // AppWindowProc as its own earlier procedure, and each message would then call itself
      // without end.
      subclass = r.subclassed.count(hwndApp) == 0;
      // Claims the window before the lock is released, so that another thread does not subclass it
      // too.
      if (subclass) r.subclassed[hwndApp] = nullptr;
    } catch (const std::bad_alloc&) {
      return FALSE;
    }
  }
  if (subclass) {
    // Done without the lock, because AppWindowProc takes it for every message it gets.
    PFNWP previous = WinSubclassWindow(hwndApp, AppWindowProc);
    Registry& r = Reg();
    std::lock_guard<std::mutex> guard(r.lock);
    r.subclassed[hwndApp] = previous;
  }
  return TRUE;
}

HWND WinQueryHelpInstance(HWND hwndApp) {
  // The window, then its owners (parents where there is no owner).
  HWND w = hwndApp;
  // The bound of 256 steps ends the climb even if the owners form a ring. A dialog with no
  // association of its own thus finds the instance of the frame that owns it.
  for (int depth = 0; IsUsable(w) && depth < 256; ++depth) {
    if (HWND instance = AssociatedInstance(w)) {
      // An instance that has gone in the meantime does not end the search; the climb goes on to
      // the next owner.
      if (FindHelpInstance(instance)) return instance;
    }
    HWND up = WinQueryWindow(w, QW_OWNER);
    if (!up) up = WinQueryWindow(w, QW_PARENT);
    w = up;
  }
  return 0;
}
