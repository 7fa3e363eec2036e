// Lowering and restoring the thread's effective capabilities with capget and capset.
#include "tests/support/without_overrides.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

namespace {

// Reads and writes the calling thread's capability sets, which pid 0 in the header selects. The
// constructor saves both words of the effective set and then clears three bits; the destructor
// rereads the sets and puts the saved words back, but only if the constructor's change took hold.
bool Get(__user_cap_data_struct* data) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &header, data) == 0;
}

bool Set(__user_cap_data_struct* data) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

WithoutOverrides::WithoutOverrides() : m_effective{0, 0}, m_changed(false) {
  __user_cap_data_struct data[2] = {};
  if (!Get(data)) return;
  m_effective[0] = data[0].effective;
  m_effective[1] = data[1].effective;
  // CAP_FOWNER is 3, so 3 / 32 picks word 0 and 1u << 3 is the bit cleared. The permitted set is
  // left alone, which is what lets the destructor raise the bits again.
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
    data[cap / 32].effective &= ~(1u << (cap % 32));
  m_changed = Set(data);
}

WithoutOverrides::~WithoutOverrides() {
  __user_cap_data_struct data[2] = {};
  if (!m_changed || !Get(data)) return;
  data[0].effective = m_effective[0];
  data[1].effective = m_effective[1];
  Set(data);
}
