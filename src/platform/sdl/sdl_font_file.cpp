/*
 * On Linux outside Emscripten, serves a read-only file through SDL_RWops callbacks; elsewhere
 * SDL's own file reader does it. OpenFontFile hangs a FontFile on the stream, and the callbacks
 * fetch it from there. Seek only moves the stored position, and Read turns that position into
 * bytes from the held block or from the file. Both change this state without a lock, so calls on
 * one stream must not overlap.
 */
#include "platform/sdl/sdl_font_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define ZEL_FONT_FILE_PREAD 1
#endif

namespace zel {

#ifdef ZEL_FONT_FILE_PREAD
namespace {

constexpr Sint64 kBlock = 16 * 1024;  // a glyph's outline and its neighbours' come in one read

struct FontFile {
  int fd = -1;
  Sint64 size = 0, pos = 0;
  Sint64 blockAt = -1;  // file offset of the block held
  std::vector<unsigned char> block;
};

FontFile& Of(SDL_RWops* rw) { return *static_cast<FontFile*>(rw->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* rw) { return Of(rw).size; }

Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  FontFile& f = Of(rw);
  const Sint64 to = whence == RW_SEEK_SET ? offset : whence == RW_SEEK_CUR ? f.pos + offset : f.size + offset;
  if (to < 0) return SDL_SetError("font file: seek before the start");
  // A position past the end is accepted; Read then returns 0.
  f.pos = to;
  return to;
}

size_t Read(SDL_RWops* rw, void* out, size_t size, size_t count) {
  FontFile& f = Of(rw);
  if (size == 0 || count == 0 || f.pos >= f.size) return 0;
  Sint64 want = std::min<Sint64>(static_cast<Sint64>(size * count), f.size - f.pos);
  unsigned char* dst = static_cast<unsigned char*>(out);
  Sint64 done = 0;
  while (done < want) {
    const Sint64 at = f.pos + done;
    // The block can be shorter than kBlock near the end of the file, so its real size sets the
    // bound.
    if (f.blockAt < 0 || at < f.blockAt || at >= f.blockAt + static_cast<Sint64>(f.block.size())) {
      // With bytes 0 to 16383 held, reading 20000 at 16000 copies 384 from the block, then reads
      // the other 19616 directly and leaves the block as it was.
      if (want - done >= kBlock) {  // a large read goes straight through
        const ssize_t n = pread(f.fd, dst + done, static_cast<size_t>(want - done), at);
        if (n <= 0) break;
        done += n;
        continue;
      }
      f.block.resize(static_cast<size_t>(kBlock));
      const ssize_t n = pread(f.fd, f.block.data(), f.block.size(), at);
      if (n <= 0) {
        // The buffer was resized for this read, so the old block no longer counts as held.
        f.blockAt = -1;
        break;
      }
      f.block.resize(static_cast<size_t>(n));
      f.blockAt = at;
    }
    const Sint64 from = at - f.blockAt;
    const Sint64 n = std::min<Sint64>(want - done, static_cast<Sint64>(f.block.size()) - from);
    std::memcpy(dst + done, f.block.data() + from, static_cast<size_t>(n));
    done += n;
  }
  f.pos += done;
  // Only whole items count, though the position moves by every byte: 10 bytes of 4-byte items
  // return 2.
  return static_cast<size_t>(done) / size;
}

size_t Write(SDL_RWops*, const void*, size_t, size_t) { return 0; }

int Close(SDL_RWops* rw) {
  FontFile* f = static_cast<FontFile*>(rw->hidden.unknown.data1);
  close(f->fd);
  delete f;
  // SDL leaves freeing the SDL_RWops to its close callback.
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* OpenFontFile(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  // One null check covers a failed fstat and a failed allocation; both must close fd.
  SDL_RWops* rw = fstat(fd, &st) == 0 ? SDL_AllocRW() : nullptr;
  if (!rw) {
    close(fd);
    return nullptr;
  }
  auto* f = new FontFile;
  f->fd = fd;
  f->size = st.st_size;
  rw->size = Size;
  rw->seek = Seek;
  rw->read = Read;
  rw->write = Write;
  rw->close = Close;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = f;
  return rw;
}
#else
SDL_RWops* OpenFontFile(const char* path) { return SDL_RWFromFile(path, "rb"); }
#endif

}  // namespace zel
