// PastedIntoBash: what bash makes of a text pasted after a command, as one word: the bytes
// `printf %s` then gets. For checking shell-quoted texts against the bytes they stand for.
#pragma once

#include <string>

std::string PastedIntoBash(const std::string& text);
