// The readers wanted: doubled while the disk gives more, halved back when it does not.
#include "platform/fs/cache/reader_pool_size.h"

#include <algorithm>

int ReaderPoolSize::PeriodEnded(double rate, bool backlog) {
  if (m_doubled) {
    m_doubled = false;
    if (rate < m_rateBefore * kGain) {  // the doubling brought too little: undo it, hold
      m_wanted = std::max(kFirst, m_wanted / 2);
      m_hold = kHoldPeriods;
      return m_wanted;
    }
  }
  if (m_hold > 0) --m_hold;
  if (backlog && m_hold == 0 && m_wanted < kMost) {
    m_rateBefore = rate;
    m_wanted = std::min(kMost, m_wanted * 2);
    m_doubled = true;
  } else if (!backlog && m_wanted > kFirst) {
    --m_wanted;
  }
  return m_wanted;
}
