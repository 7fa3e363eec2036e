// The results list's Linux paths, built from a drive table: each lettered drive's root
// is its mount path, so "C:\home\ann\Plan.txt" on C: mounted at "/" is
// "/home/ann/Plan.txt" and "D:\photos\x" on D: mounted at "/media/data" is
// "/media/data/photos/x". The translator keeps its own copy of the table.
#pragma once

#include "platform/fs/drives/drive_table.h"
#include "results/linux_path.h"

LinuxPathTranslator MakeLinuxPathTranslator(const DriveTable& drives);
