// Drops, for one scope, the capabilities that let root ignore file permissions
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER) from the thread's effective set, so a
// test run as root meets the permission rules an ordinary user meets; restored at the end.
#pragma once

class WithoutOverrides {
 public:
  WithoutOverrides();
  ~WithoutOverrides();
  WithoutOverrides(const WithoutOverrides&) = delete;
  WithoutOverrides& operator=(const WithoutOverrides&) = delete;

 private:
  unsigned m_effective[2];  // the effective set before, restored at the end
  bool     m_changed;       // the set was read and changed
};
