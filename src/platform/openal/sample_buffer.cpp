// Sample buffers on anonymous mappings: grown with mremap (no copy), given back with munmap.
#include "platform/openal/sample_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace platform {
namespace {

// Keeps a run of 16-bit samples in a mapping of whole pages. resize() asks reserve() for room,
// which rounds the request up through bytesFor() and maps or remaps, and shrinkToFit() unmaps the
// tail again. capacityBytes_ must stay the mapping's exact length, because munmap and mremap are
// given it. touched_ bounds the samples that may hold old values, so growth clears no more than it
// must.
std::size_t pageBytes() {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

// Bytes for `count` samples in whole pages; 0 when the count cannot be represented.
std::size_t bytesFor(std::size_t count) {
  const std::size_t page = pageBytes();
  if (count > (std::numeric_limits<std::size_t>::max() - page) / sizeof(std::int16_t)) return 0;
  // With 4096-byte pages, 3000 samples take 6000 bytes and round up to 8192.
  return (count * sizeof(std::int16_t) + page - 1) / page * page;
}

}  // namespace

SampleBuffer::~SampleBuffer() {
  if (samples_) munmap(samples_, capacityBytes_);
}

SampleBuffer::SampleBuffer(SampleBuffer&& other) noexcept
    : samples_(std::exchange(other.samples_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacityBytes_(std::exchange(other.capacityBytes_, 0)),
      touched_(std::exchange(other.touched_, 0)) {}

SampleBuffer& SampleBuffer::operator=(SampleBuffer&& other) noexcept {
  if (this != &other) {
    if (samples_) munmap(samples_, capacityBytes_);
    samples_ = std::exchange(other.samples_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacityBytes_ = std::exchange(other.capacityBytes_, 0);
    touched_ = std::exchange(other.touched_, 0);
  }
  return *this;
}

bool SampleBuffer::reserve(std::size_t count, bool filling) {
  const std::size_t bytes = bytesFor(count);
  // bytesFor() also gives 0 for a count of 0, which is no failure.
  if (count > 0 && bytes == 0) return false;
  if (bytes <= capacityBytes_) return true;
  // filling matters only for a first mapping; growth through mremap ignores it.
  void* room = samples_ ? mremap(samples_, capacityBytes_, bytes, MREMAP_MAYMOVE)
                        : mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | (filling ? MAP_POPULATE : 0), -1, 0);
  // A failed mremap leaves the old mapping in place, so the members still describe it.
  if (room == MAP_FAILED) return false;
  samples_ = static_cast<std::int16_t*>(room);
  capacityBytes_ = bytes;
  return true;
}

bool SampleBuffer::resize(std::size_t count) {
  if (count * sizeof(std::int16_t) > capacityBytes_) {
    const std::size_t grown = capacityBytes_ / sizeof(std::int16_t) * 3 / 2;
    if (!reserve(std::max(count, grown))) return false;
  }
  // Fresh pages are zero already: only samples cut off by an earlier resize need clearing.
  const std::size_t dirtyEnd = std::min(count, touched_);
  // After sizes 500 then 100, growing to 300 clears samples 100 to 299; touched_ stays 500, so the
  // rest are cleared if reached later.
  if (dirtyEnd > size_) std::memset(samples_ + size_, 0, (dirtyEnd - size_) * sizeof(std::int16_t));
  size_ = count;
  touched_ = std::max(touched_, count);
  return true;
}

void SampleBuffer::shrinkToFit() {
  const std::size_t bytes = bytesFor(size_);
  if (bytes >= capacityBytes_) return;
  if (bytes == 0) {
    munmap(samples_, capacityBytes_);
    samples_ = nullptr;
    capacityBytes_ = 0;
    touched_ = 0;
    return;
  }
  // bytes is a multiple of the page size, as munmap needs for its start address.
  munmap(reinterpret_cast<char*>(samples_) + bytes, capacityBytes_ - bytes);
  capacityBytes_ = bytes;
  // Not size_: the last kept page may still hold old samples past it.
  touched_ = std::min(touched_, bytes / sizeof(std::int16_t));
}

}  // namespace platform
