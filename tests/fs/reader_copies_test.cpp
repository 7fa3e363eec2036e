// The store of the readers' copies, taken by the walk: a copy still being read when the
// walk asks is given up for good (the walk reads that directory itself, and the reader's
// late copy is not kept), and a finished copy goes with its own stamp alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/fs/cache/reader_copies.h"
#include "platform/fs/read/listing_copy.h"

namespace {

DirectoryStamp StampOf(std::uint64_t inode) {
  DirectoryStamp stamp;
  stamp.mountId = 7;
  stamp.inode = inode;
  stamp.ctimeSec = 100;
  stamp.mtimeSec = 100;
  return stamp;
}

std::unique_ptr<ListingCopy> CopyOf(const char* name) {
  auto copy = std::make_unique<ListingCopy>();
  DirectoryEntry entry;
  entry.name = name;
  entry.length = std::char_traits<char>::length(name);
  entry.directory = false;
  EXPECT_TRUE(copy->Add(entry));
  return copy;
}

// A copy's first entry's name.
std::string FirstName(ListingCopy* copy) {
  DirectoryEntry entry;
  return copy && copy->Next(&entry) ? std::string(entry.name, entry.length) : std::string();
}

TEST(ReaderCopiesTest, AFinishedCopyGoesWithItsOwnStampAlone) {
  ReaderCopies copies;
  const DirectoryStamp one = StampOf(1), three = StampOf(3);
  copies.Begin("a");
  copies.Finish("a", std::string("\0\0\0\1", 4), &one, ReadMoment(), CopyOf("plan.txt"));
  EXPECT_EQ(copies.TakeReaderCopy("a", StampOf(2), nullptr), nullptr);  // another stamp
  copies.Begin("b");
  copies.Finish("b", std::string("\0\0\0\2", 4), &three, ReadMoment(), CopyOf("b.txt"));
  std::unique_ptr<ListingCopy> copy = copies.TakeReaderCopy("b", StampOf(3), nullptr);
  EXPECT_EQ(FirstName(copy.get()), "b.txt");
  EXPECT_EQ(copies.TakeReaderCopy("b", StampOf(3), nullptr), nullptr);  // taken once
}

TEST(ReaderCopiesTest, ACopyAskedForWhileBeingReadIsGivenUpForGood) {
  ReaderCopies copies;
  const DirectoryStamp one = StampOf(1);
  copies.Begin("a");
  EXPECT_EQ(copies.TakeReaderCopy("a", StampOf(1), nullptr), nullptr);  // the walk reads it
  copies.Finish("a", std::string("\0\0\0\1", 4), &one, ReadMoment(), CopyOf("late.txt"));
  EXPECT_EQ(copies.TakeReaderCopy("a", StampOf(1), nullptr), nullptr);  // not kept late
}

TEST(ReaderCopiesTest, AFinishWithoutAStampOrAWholeCopyKeepsNothing) {
  ReaderCopies copies;
  copies.Begin("a");
  copies.Finish("a");
  EXPECT_EQ(copies.TakeReaderCopy("a", StampOf(1), nullptr), nullptr);
  copies.Begin("b");
  copies.Finish("b", std::string("\0\0\0\2", 4), nullptr, ReadMoment(), CopyOf("b.txt"));
  EXPECT_EQ(copies.TakeReaderCopy("b", DirectoryStamp(), nullptr), nullptr);
}

}  // namespace
