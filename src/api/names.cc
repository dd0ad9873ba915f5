// The one spelling of every outcome and category the library reports.
#include "api/names.h"

#include "lumo/lumo.h"

namespace lumo {

std::string_view name_of(LookupProblemKind kind) {
  return name_in(LookupProblemNames, kind);
}

std::string_view name_of(ReferenceStatus status) {
  return name_in(ReferenceStatusNames, status);
}

std::string_view name_of(Testament testament) {
  return name_in(TestamentNames, testament);
}

}  // namespace lumo
