// What the tests' FUSE servers share: a mounted connection, the INIT answer, replies, and
// the request log a server keeps in a memfd the test reads.
#pragma once

#include <linux/fuse.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Mounts a FUSE file system named `name` at `mountPath` (a directory, or a regular file,
// which then becomes the file system's root file) over a fresh /dev/fuse connection owned
// by the caller, kept above the low descriptor numbers; its descriptor, or -1 with `why`
// told. `type` is the mount's type ("fuse.<name>" when empty), `owner` its owner options
// ("user_id=...,group_id=..." of the caller when empty).
int MountFuse(const std::string& mountPath, const std::string& name, std::string* why,
              const std::string& type = std::string(), const std::string& owner = std::string());

// Answers request `unique` with `error` (0 or a negated errno) and `size` bytes of `body`.
void FuseReply(int fuse, std::uint64_t unique, int error, const void* body, std::size_t size);

// Answers the kernel's INIT (`in` and its `body`), granting the `flags` it offered of these.
void AnswerFuseInit(int fuse, const fuse_in_header& in, const char* body, std::uint32_t flags);

// Logs one request as "<name> node <id>" (an unnamed one as "OPCODE <n>").
void LogFuseRequest(int log, const fuse_in_header& in, const char* name);

// The log's lines, in order.
std::vector<std::string> FuseLogLines(int log);
