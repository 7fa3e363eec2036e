// The readers wanted: doubled while the disk gives more, halved back when it does not, and
// past the cores only while the disk makes them wait.
#include "platform/fs/cache/reader_pool_size.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>

ReaderPoolSize::ReaderPoolSize(int cores)
    : m_cores(std::max(1, cores)), m_least(std::min(kFirst, m_cores)), m_wanted(m_least) {}

int ReaderPoolSize::PeriodEnded(double rate, bool backlog, bool diskBound) {
  const int most = diskBound ? kMost : m_cores;
  if (m_doubled) {
    m_doubled = false;
    if (rate < m_rateBefore * kGain) {  // the doubling brought too little: undo it, hold
      m_wanted = std::min(most, std::max(m_least, m_wanted / 2));
      m_hold = kHoldPeriods;
      return m_wanted;
    }
  }
  if (m_hold > 0) --m_hold;
  if (backlog && m_hold == 0 && m_wanted < most) {
    m_rateBefore = rate;
    m_wanted = std::min(most, m_wanted * 2);
    m_doubled = true;
  } else if (!backlog && m_wanted > m_least) {
    --m_wanted;
  }
  m_wanted = std::min(m_wanted, most);  // reads that no longer wait: back to the cores
  return m_wanted;
}

int ReaderPoolSize::MachineCores() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
}

bool ReaderPoolPeriod::DirectoryRead(int sampled) {
  if (sampled != kNotSampled) {
    ++m_sampled;
    if (sampled > 0) ++m_blocked;
  }
  return ++m_read >= m_length;
}

ReaderPoolPeriod::Figures ReaderPoolPeriod::End(Clock::time_point now, bool workLeft,
                                                int readersWaiting) {
  Figures figures;
  const double seconds = std::chrono::duration<double>(now - m_start).count();
  figures.rate = seconds > 0 ? m_read / seconds : 0;
  figures.backlog = m_waits == 0 && readersWaiting == 0 && workLeft;
  figures.diskBound = m_sampled > 0 && 2 * m_blocked > m_sampled;
  figures.waiting = readersWaiting;
  *this = ReaderPoolPeriod(now, m_length);
  return figures;
}
