// The RMF parser and the verification and query calls built on it.
#include "internal/rendering_formats.h"

#include <cstring>
#include <new>

#include "platform/pm/pm_drag.h"

namespace pmdrag {
namespace {

// A cursor over an RMF string. The string is only viewed, so it must outlive the reader. A failed
// call may leave the position past what it had already read, and ParseRmf then gives up on the
// whole string.
class RmfReader {
 public:
  explicit RmfReader(std::string_view rmf) : s(rmf) {}

  void SkipBlanks() {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos >= s.size();
  }
  // On a mismatch only blanks have been passed, so the caller can try another character at the
  // same place, as ParseEntry does with '<' and then '('.
  bool Take(char c) {
    SkipBlanks();
    if (pos < s.size() && s[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  // A name runs to the next punctuation; inner blanks stay, outer ones go.
  bool Name(std::string& out) {
    SkipBlanks();
    // strchr also finds the terminator of its own list, so a zero byte ends a name just as
    // punctuation does.
    const size_t start = pos;
    while (pos < s.size() && !std::strchr("<>(),", s[pos])) ++pos;
    std::string_view name = s.substr(start, pos - start);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    // An empty name makes the entry malformed, as in "<,F>" or "(A,)x(F)".
    if (name.empty()) return false;
    out.assign(name);
    return true;
  }
  bool NameList(std::vector<std::string>& out) {
    if (!Take('(')) return false;
    do {
      std::string name;
      if (!Name(name)) return false;
      out.push_back(std::move(name));
    } while (Take(','));
    return Take(')');
  }

 private:
  std::string_view s;
  size_t pos = 0;
};

// Appends the pairs of one entry, mechanisms in the outer loop: "(A,B)x(C,D)" gives A,C then A,D
// then B,C then B,D. The order matters because the first pair of the string is the native one.
bool ParseEntry(RmfReader& r, std::vector<RenderingPair>& pairs) {
  if (r.Take('<')) {
    RenderingPair pair;
    if (!r.Name(pair.first) || !r.Take(',') || !r.Name(pair.second) || !r.Take('>')) return false;
    pairs.push_back(std::move(pair));
    return true;
  }
  std::vector<std::string> mechanisms, formats;
  if (!r.NameList(mechanisms)) return false;
  if (!r.Take('x') && !r.Take('X')) return false;
  if (!r.NameList(formats)) return false;
  for (const std::string& m : mechanisms)
    for (const std::string& f : formats) pairs.emplace_back(m, f);
  return true;
}

// The buffer has one byte more than the reported length for the terminator, and the count returned
// by the second call decides how much is kept. Running out of memory throws, so the exported
// functions call this inside a try.
std::string StringOf(HSTR h) {
  std::string s(DrgQueryStrNameLen(h), '\0');
  if (!s.empty()) {
    std::vector<char> buf(s.size() + 1);
    const ULONG n = DrgQueryStrName(h, static_cast<ULONG>(buf.size()), buf.data());
    s.assign(buf.data(), n);
  }
  return s;
}

// True means there is at least one pair, since ParseRmf needs one entry and an entry yields one
// pair or more. Callers rely on this when they read element 0.
bool ItemPairs(PDRAGITEM item, std::vector<RenderingPair>& pairs) {
  return item && ParseRmf(StringOf(item->hstrRMF), pairs);
}

bool ListHas(const std::vector<std::string>& list, std::string_view name) {
  for (const std::string& s : list)
    if (s == name) return true;
  return false;
}

// The text is rebuilt from the parsed pair, so blanks and the cross form are gone: "( A , B ) x (
// C )" gives "<A,C>". An empty result means no item or a malformed string.
std::string NativeRmfText(PDRAGITEM item) {
  std::vector<RenderingPair> pairs;
  if (!ItemPairs(item, pairs)) return {};
  return "<" + pairs[0].first + "," + pairs[0].second + ">";
}

}  // namespace

// All or nothing: pairs found before an error are dropped. A comma demands another entry, so
// "<A,B>," fails in ParseEntry, while "<A,B> z" fails at the end check.
bool ParseRmf(std::string_view rmf, std::vector<RenderingPair>& pairs) {
  pairs.clear();
  try {
    RmfReader r(rmf);
    do {
      if (!ParseEntry(r, pairs)) {
        pairs.clear();
        return false;
      }
    } while (r.Take(','));
    if (!r.AtEnd()) {
      pairs.clear();
      return false;
    }
    return true;
  } catch (const std::bad_alloc&) {
    pairs.clear();
    return false;
  }
}

// Empty names are dropped, so "A,,B" gives A and B. The loop ends because start becomes size + 1
// after the last name.
std::vector<std::string> SplitTypes(std::string_view types) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= types.size()) {
    size_t end = types.find(',', start);
    if (end == std::string_view::npos) end = types.size();
    std::string_view t = types.substr(start, end - start);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (!t.empty()) out.emplace_back(t);
    start = end + 1;
  }
  return out;
}

}  // namespace pmdrag

using namespace pmdrag;

// A null mechanism or format matches anything. Both must match within one pair, so "<A,B>,<C,D>"
// does not verify A with D.
BOOL DrgVerifyRMF(PDRAGITEM pditem, PCSZ pszMech, PCSZ pszFmt) {
  try {
    std::vector<RenderingPair> pairs;
    if (!ItemPairs(pditem, pairs)) return FALSE;
    for (const RenderingPair& p : pairs)
      if ((!pszMech || p.first == pszMech) && (!pszFmt || p.second == pszFmt)) return TRUE;
  } catch (const std::bad_alloc&) {
  }
  return FALSE;
}

// pszRMF may list several pairs; it is enough that one of them equals the item's native pair.
BOOL DrgVerifyNativeRMF(PDRAGITEM pditem, PCSZ pszRMF) {
  if (!pszRMF) return FALSE;
  try {
    std::vector<RenderingPair> native, wanted;
    if (!ItemPairs(pditem, native) || !ParseRmf(pszRMF, wanted)) return FALSE;
    for (const RenderingPair& p : wanted)
      if (p == native[0]) return TRUE;
  } catch (const std::bad_alloc&) {
  }
  return FALSE;
}

// The terminator is not counted, so DrgQueryNativeRMF needs a buffer one byte larger than this.
ULONG DrgQueryNativeRMFLen(PDRAGITEM pditem) {
  try {
    return static_cast<ULONG>(NativeRmfText(pditem).size());
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

BOOL DrgQueryNativeRMF(PDRAGITEM pditem, ULONG cbBuffer, PCHAR pBuffer) {
  if (!pBuffer || cbBuffer == 0) return FALSE;
  pBuffer[0] = '\0';
  try {
    std::string text = NativeRmfText(pditem);
    if (text.empty()) return FALSE;
    // Text that does not fit is cut and the answer is FALSE: "<A,B>" in a 4-byte buffer leaves
    // "<A,"; 6 bytes hold it whole.
    const size_t n = std::min<size_t>(text.size(), cbBuffer - 1);
    std::memcpy(pBuffer, text.data(), n);
    pBuffer[n] = '\0';
    return n == text.size();
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

BOOL DrgVerifyTrueType(PDRAGITEM pditem, PCSZ pszType) {
  if (!pditem || !pszType) return FALSE;
  try {
    std::vector<std::string> types = SplitTypes(StringOf(pditem->hstrType));
    std::vector<std::string> wanted = SplitTypes(pszType);
    // The wanted string must hold exactly one name; a list is refused even when it contains the
    // true type.
    return !types.empty() && wanted.size() == 1 && types[0] == wanted[0];
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

BOOL DrgVerifyType(PDRAGITEM pditem, PCSZ pszType) {
  if (!pditem || !pszType) return FALSE;
  try {
    std::vector<std::string> types = SplitTypes(StringOf(pditem->hstrType));
    for (const std::string& w : SplitTypes(pszType))
      if (ListHas(types, w)) return TRUE;
  } catch (const std::bad_alloc&) {
  }
  return FALSE;
}

BOOL DrgVerifyTypeSet(PDRAGITEM pditem, PCSZ pszType, ULONG cbMatch, PSZ pszMatch) {
  if (pszMatch && cbMatch) pszMatch[0] = '\0';
  if (!pditem || !pszType) return FALSE;
  try {
    std::vector<std::string> wanted = SplitTypes(pszType);
    // The item's own order decides, so its true type wins when it is in the set.
    for (const std::string& t : SplitTypes(StringOf(pditem->hstrType))) {
      if (!ListHas(wanted, t)) continue;
      if (pszMatch && cbMatch) {
        // A match that is cut to fit the buffer still counts as TRUE, unlike in DrgQueryNativeRMF.
        const size_t n = std::min<size_t>(t.size(), cbMatch - 1);
        std::memcpy(pszMatch, t.data(), n);
        pszMatch[n] = '\0';
      }
      return TRUE;
    }
  } catch (const std::bad_alloc&) {
  }
  return FALSE;
}
