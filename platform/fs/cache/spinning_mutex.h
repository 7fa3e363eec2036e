// A mutex for locks held over a few lookups, which the walk and the readers take at each
// directory (reader_copies.h): a thread that finds it held spins a while (the C library's
// adaptive kind) before it sleeps, sparing the sleep and the wake its holder would pay for.
// Lockable: std::lock_guard takes it.
#pragma once

#include <pthread.h>

class SpinningMutex {
 public:
  SpinningMutex() {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ADAPTIVE_NP);
    pthread_mutex_init(&m_mutex, &attr);
    pthread_mutexattr_destroy(&attr);
  }
  ~SpinningMutex() { pthread_mutex_destroy(&m_mutex); }
  SpinningMutex(const SpinningMutex&) = delete;
  SpinningMutex& operator=(const SpinningMutex&) = delete;
  void lock() { pthread_mutex_lock(&m_mutex); }
  void unlock() { pthread_mutex_unlock(&m_mutex); }
 private:
  pthread_mutex_t m_mutex;  // PTHREAD_MUTEX_ADAPTIVE_NP
};
