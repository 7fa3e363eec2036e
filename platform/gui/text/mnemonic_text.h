// Mnemonics in control texts: '&' marks the next character as the control's key, "&&"
// stands for one '&'.
#pragma once

#include <QString>

#include "platform/gui/text/cstring.h"

QString DisplayWithoutMnemonic(const CString& text);  // '&' markers removed, "&&" -> "&"
char MnemonicOf(const CString& text);   // the marked character, upper-cased ASCII, or 0
CString AmpersandsDoubled(const CString& text);  // every '&' as "&&": shown as itself, no mark
