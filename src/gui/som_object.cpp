/*
 * Gives an object its readable class name by demangling its dynamic type's name into a buffer that
 * the thread reuses and frees when it ends.
 */
#include "gui/som_object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace {

// One reusable buffer per thread: the demangler grows it with realloc.
struct DemangleBuffer {
  char* text = nullptr;
  size_t size = 0;
  ~DemangleBuffer() { std::free(text); }
};

thread_local DemangleBuffer demangle_buffer;

}  // namespace

SOMObject::~SOMObject() = default;

const char* SOMObject::ClassName() const {
  const char* mangled = typeid(*this).name();
  DemangleBuffer& buffer = demangle_buffer;
  int status = 0;
  size_t size = buffer.size;
  char* text = abi::__cxa_demangle(mangled, buffer.text, &size, &status);
  // The buffer keeps its old text and size here, ready for the next call.
  if (status != 0 || text == nullptr) return mangled;
  buffer.text = text;
  buffer.size = size;
  return text;
}
