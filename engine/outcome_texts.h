// The texts of match handling: the question, its caption and the two outcome texts.
#pragma once

inline constexpr char kAskBefore[]   = "Deleting ";                  // question, before the path
inline constexpr char kAskAfter[]    = "\n Are you sure?";           // question, after the path
inline constexpr char kAskCaption[]  = "Confirm";                    // caption of the question
inline constexpr char kDeletedText[] = " - deleted";                 // outcome, flag 1
inline constexpr char kFailedText[]  = " - I/O error; not deleted";  // outcome, flag 0
