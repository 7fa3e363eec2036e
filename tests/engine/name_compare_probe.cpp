// The name comparison's table run in a process of its own, under whatever locale its
// environment names: one line saying whether the C.UTF-8 locale files are there, then
// one line per case of name_cases.h, 1 for equal and 0 for not, in the table's order.
#include <clocale>
#include <cstdio>

#include <locale.h>

#include "engine/name_compare.h"
#include "name_cases.h"

int main() {
  std::setlocale(LC_ALL, "");
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  std::printf("C.UTF-8 %s\n", utf8 != locale_t{} ? "present" : "absent");
  if (utf8 != locale_t{}) freelocale(utf8);
  for (const NameCase& c : kNameCases) std::printf("%d\n", NamesMatch(c.name.c_str(), c.target) ? 1 : 0);
  return 0;
}
