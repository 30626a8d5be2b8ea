/*
 * Builds a PNG in memory from 0xAARRGGBB pixels and writes it out in one go. WritePng lays the
 * picture out as PNG rows, deflates them in a single zlib call and wraps the result in chunks
 * through PutChunk; the file is opened only once all of that has succeeded. SaveTexturePng checks
 * that a texture still holds its pixels, then hands them on with their alpha.
 */
#include "platform/sdl/sdl_png.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace zel {

namespace {

// Highest byte first, as PNG stores its numbers: 450 goes out as 00 00 01 C2.
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, size_t size) {
  PutU32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  // The sum starts at the type, past the length, so it covers size + 4 bytes; an empty chunk such
  // as IEND still gets one over its type.
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
  PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, int w, int h, const uint32_t* pixels, size_t pitch, bool withAlpha,
              std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (w <= 0 || h <= 0 || !pixels || pitch < static_cast<size_t>(w)) return fail("empty picture");
  const size_t channels = withAlpha ? 4 : 3;
  // An RGB row 450 pixels wide takes 1 + 450 * 3 = 1351 bytes.
  const size_t rowBytes = 1 + static_cast<size_t>(w) * channels;  // each row opens with its filter (none)
  // zlib's uLong is 32 bits on some platforms; stopping at half its range leaves room for
  // compressBound, which returns a little more than the raw size.
  if (rowBytes * static_cast<size_t>(h) > std::numeric_limits<uLong>::max() / 2) return fail("picture too large");
  std::vector<unsigned char> raw(rowBytes * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    unsigned char* o = raw.data() + rowBytes * static_cast<size_t>(y);
    *o++ = 0;
    const uint32_t* row = pixels + pitch * static_cast<size_t>(y);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      *o++ = static_cast<unsigned char>(p >> 16);
      *o++ = static_cast<unsigned char>(p >> 8);
      *o++ = static_cast<unsigned char>(p);
      if (withAlpha) *o++ = static_cast<unsigned char>(p >> 24);
    }
  }
  // Goes into compress2 as the room available and comes back as the bytes used, so IDAT below
  // takes packedSize and not packed.size().
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    return fail("the picture could not be compressed");

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  PutU32(header, static_cast<uint32_t>(w));
  PutU32(header, static_cast<uint32_t>(h));
  header.push_back(8);                              // bits per channel
  header.push_back(withAlpha ? 6 : 2);              // RGBA or RGB
  header.insert(header.end(), {0, 0, 0});           // deflate, adaptive filtering, no interlace
  PutChunk(file, "IHDR", header.data(), header.size());
  PutChunk(file, "IDAT", packed.data(), packedSize);
  PutChunk(file, "IEND", nullptr, 0);

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return fail("cannot write " + path + ": " + std::strerror(errno));
  const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // Closing flushes what is still buffered, so a full disk may show only here; it runs after a
  // short write too, or the handle would leak.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    std::remove(path.c_str());  // no half-written file left behind
    return fail("cannot write " + path + ": " + std::strerror(errno));
  }
  return true;
}

bool SaveTexturePng(const Texture& texture, const std::string& path, std::string* error) {
  // A texture may have let its pixels go, as ScaleAhead makes some do. A negative side counts as 0
  // here instead of wrapping to a huge size, and WritePng then refuses it as empty.
  if (texture.pixels.size() < static_cast<size_t>(std::max(0, texture.width)) * std::max(0, texture.height)) {
    if (error) *error = "the picture's pixels are not there";
    return false;
  }
  return WritePng(path, texture.width, texture.height, texture.pixels.data(), static_cast<size_t>(texture.width),
                  /*withAlpha=*/true, error);
}

}  // namespace zel
