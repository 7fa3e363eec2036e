// The name comparison's table of cases, shared by the comparison's test and the probe
// that runs the same table in a child process (another locale, no locale files).
#pragma once

#include <string>

struct NameCase {
  const char* label;   // row name
  std::string name;    // entry name (zero-terminated when passed)
  std::string target;  // typed text
  bool        equal;   // expected result
};

// Every case, by kind of name. The expected results are those of a normal machine's
// C.UTF-8 case mapping (glibc 2.36's towupper_l and ICU 72's u_toupper agree on every
// code point above U+007F); they must not change with the process's locale.
inline const NameCase kNameCases[] = {
    // ascii
    {"same", "Plan.txt", "Plan.txt", true},
    {"upper typed", "plan.txt", "PLAN.TXT", true},
    {"mixed both", "PlAn.TxT", "pLaN.tXt", true},
    {"all letters", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", true},
    {"name longer", "Plan.txt~", "Plan.txt", false},
    {"target longer", "Plan.tx", "Plan.txt", false},
    {"empty target", "a", "", false},
    {"other letter", "plan.txu", "plan.txt", false},
    {"at and backtick", "@[", "`{", false},  // bytes next to A-Z and a-z do not fold
    {"wildcard literal", "Plan.txt", "*.txt", false},
    {"wildcard named", "*.TXT", "*.txt", true},
    {"question mark", "Plan.txt", "Plan?txt", false},
    {"blanks", "   ", "   ", true},
    {"fewer blanks", "   ", "  ", false},
    {"backslash", "Plan.txt", "Work\\Plan.txt", false},
    {"newline", "a\nB", "A\nb", true},
    {"leading dash", "-RF", "-rf", true},
    {"embedded zero in target", "ab", std::string("ab\0", 3), false},
    // multibyte
    {"umlaut cases", "\xC3\x84" "BC.txt", "\xC3\xA4" "bc.txt", true},      // ÄBC / äbc
    {"greek cases", "\xCE\xB1\xCE\xB2", "\xCE\x91\xCE\x92", true},         // αβ / ΑΒ
    {"different letters", "\xC3\xA4", "\xC3\xB6", false},                  // ä / ö
    {"lengths differ", "\xE2\xB1\xA5", "\xC8\xBA", true},                  // ⱥ (3) / Ⱥ (2)
    {"four bytes", "\xF0\x9F\x98\x80" "a", "\xF0\x9F\x98\x80" "A", true},  // emoji + a / A
    {"no fold to ascii", "\xC5\xBF", "s", false},                          // ſ never meets s
    {"dotless i vs I", "\xC4\xB1", "I", false},                            // ı never meets I
    {"accent vs ascii", "\xC3\xA4", "a", false},
    // scripts
    {"cyrillic upper and lower", "\xD0\x9F\xD0\x9B\xD0\x90\xD0\x9D.txt",          // ПЛАН.txt
     "\xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD.txt", true},                          // план.txt
    {"cyrillic mixed", "\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD.txt",                    // План.txt
     "\xD0\xBF\xD0\x9B\xD0\x90\xD0\xBD.TXT", true},                          // пЛАн.TXT
    {"cyrillic other letter", "\xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD",                 // план
     "\xD0\xBF\xD0\xBB\xD0\xBE\xD0\xBD", false},                             // плон
    {"cyrillic vs latin look-alike", "\xD0\xB0", "a", false},                       // а / a
    {"greek final sigma", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3",                     // ΟΔΟΣ
     "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", true},                              // οδος
    {"greek final and medial sigma", "\xCF\x82", "\xCF\x83", true},              // ς / σ
    {"accented latin", "R\xC3\xA9sum\xC3\xA9.txt", "R\xC3\x89SUM\xC3\x89.TXT", true},  // Résumé
    {"accented latin lower", "r\xC3\xA9sum\xC3\xA9.txt", "R\xC3\xA9sum\xC3\xA9.txt", true},
    {"accent dropped", "R\xC3\xA9sum\xC3\xA9.txt", "Resume.txt", false},
    {"turkish dotted capital vs i", "\xC4\xB0", "i", false},                        // İ / i
    {"turkish dotted capital vs dotless", "\xC4\xB0", "\xC4\xB1", false},         // İ / ı
    {"turkish dotless same", "\xC4\xB1", "\xC4\xB1", true},                       // ı / ı
    {"turkish i folds as ascii", "I", "i", true},
    {"sharp s vs capital sharp s", "\xC3\x9F", "\xE1\xBA\x9E", false},           // ß / ẞ
    {"sharp s vs ss", "stra\xC3\x9F" "e", "STRASSE", false},                        // straße
    {"sharp s same", "stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", true},
    // malformed
    {"stray byte same", "\xFF.txt", "\xFF.TXT", true},
    {"stray byte differs", "\xFF.txt", "\xFE.txt", false},
    {"lone lead same", "\xC3x", "\xC3X", true},
    {"lone lead vs char", "\xC3x", "\xC3\x84", false},
    {"truncated at end", "ab\xC3", "AB\xC3", true},
    {"truncated vs whole", "ab\xC3", "ab\xC3\x84", false},
    {"overlong exact", "\xC1\x81", "\xC1\x81", true},
    {"overlong not folded", "\xC1\x81", "\xC1\xA1", false},  // no 'A'/'a' under a disguise
    {"overlong vs ascii", "\xC1\x81", "A", false},
    {"surrogate exact", "\xED\xA0\x80", "\xED\xA0\x80", true},
    {"trail byte alone", "\x84", "\xA4", false},
    {"high bytes never fold", "x\xC1", "x\xE1", false},  // 0xC1 / 0xE1 are not 'A' / 'a'
  // trail bytes 0x84 / 0xA4 never fold
    {"trail after ascii", "A\xA4", "a\x84", false},
};
